#include "server/steamcmd_unpacking.h"

#include "platform/native_path.h"
#include "platform/unzip.h"
#include "server/steamcmd_command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every unpacked file of SteamCMD's name is checked, in whatever folder or
// letter case, so that no path to the program escapes the check.
bool isSteamCmdProgram(const QString &path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("steamcmd.exe"), Qt::CaseInsensitive) == 0;
}

QString removedLine(const QString &path)
{
    return QCoreApplication::translate("SteamcmdUnpacking",
                                       "Removed the unpacked %1: it failed the signature check, so it is not run.")
        .arg(path);
}

QString exception(const QString &message)
{
    return QCoreApplication::translate("SteamcmdUnpacking", "Exception: ") + message;
}

}  // namespace

Result<Done> unpackSteamCmd(const std::string &directory, const SignatureCheck &checkSignature,
                            const std::function<void(const QString &line)> &addLine)
{
    const QString archive = nativePath(steamCmdArchive(directory));
    const QString executable = nativePath(steamCmdExecutable(directory));
    // A freshly fetched program takes its place only with Valve's valid
    // signature, so that no later install finds and runs one that failed.
    bool executableChecked = false;
    const UnpackedFileCheck checkPrograms =
        [&checkSignature, &executableChecked](const QString &destination, const QString &unpacked) -> Result<Done> {
        if (!isSteamCmdProgram(destination))
            return Done{};
        executableChecked = true;
        const Result<Done> checked = checkSignature(unpacked);
        if (checked)
            return checked;
        return Failure{QString(checked.failure().reason).replace(unpacked, QDir::toNativeSeparators(destination))};
    };
    if (QFileInfo(archive).isFile()) {
        const UnzipResult unpacked = unzip(archive, nativePath(directory), checkPrograms);
        for (const QString &entry : unpacked ? unpacked.value().skippedEntries : unpacked.failure().skippedEntries)
            addLine(QCoreApplication::translate("SteamcmdUnpacking",
                                                "Skipped archive entry outside the SteamCMD directory: ") +
                    entry);
        if (!unpacked && !unpacked.failure().refusedDestination.isEmpty()) {
            addLine(removedLine(QDir::toNativeSeparators(unpacked.failure().refusedDestination)));
            return Failure{exception(unpacked.failure().reason)};
        }
        if (!unpacked)
            return Failure{unpacked.failure().reason};
    }
    if (!QFileInfo(executable).isFile())
        return Failure{exception(QCoreApplication::translate("SteamcmdUnpacking", "steamcmd.exe notfound."))};
    if (!executableChecked) {
        if (const Result<Done> checked = checkSignature(executable); !checked) {
            QFile::remove(executable);
            addLine(removedLine(executable));
            return Failure{exception(checked.failure().reason)};
        }
    }
    return Done{};
}

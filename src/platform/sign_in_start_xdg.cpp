// The desktop's autostart entry (the XDG autostart folder), read at each sign-in of this user.
#include "platform/sign_in_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QLatin1String kExecKey("Exec=");

// Empty when Qt knows no configuration folder; each caller tests for that before it touches the
// disk.
QString entryPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : QDir(config).filePath(QStringLiteral("autostart/harbrix.desktop"));
}

Failure notWritten(const QString &path)
{
    return Failure{QCoreApplication::translate("SignInStart", "the autostart entry %1 could not be written")
                       .arg(QDir::toNativeSeparators(path))};
}

}  // namespace

std::optional<QString> storedSignInStart()
{
    QFile entry(entryPath());
    if (entryPath().isEmpty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // The first line that begins with "Exec=" decides, and the rest of it is returned as it
    // stands, quotes and "--tray" included, so it can be compared with what signInStartCommand
    // gives.
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(kExecKey))
            return line.mid(kExecKey.size());
    }
    return std::nullopt;
}

Result<Done> startAtSignIn(const QString &executable)
{
    const QString path = entryPath();
    // A path that the entry's Exec line would have to escape is refused
    // rather than written in a form the desktop might run differently.
    for (const QChar c : executable) {
        // Within the quotes that signInStartCommand adds, the first four would need a backslash;
        // "%" begins a field code, and a line break would end the Exec line early. So /opt/my
        // apps/Harbrix passes, while /opt/50%/Harbrix is refused.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\') ||
            c == QLatin1Char('%') || c < QLatin1Char(' '))
            return Failure{
                QCoreApplication::translate("SignInStart", "the path %1 cannot be named in an autostart entry")
                    .arg(executable)};
    }
    // The autostart folder may not exist yet, and QSaveFile does not create it.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return notWritten(path);
    // The text goes to a temporary file that replaces the entry only at commit(), so a failure
    // before then leaves an earlier entry whole.
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly | QIODevice::Text))
        return notWritten(path);
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Harbrix\n") + kExecKey +
                         signInStartCommand(executable) + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    entry.write(text.toUtf8());
    // Fails as well when the write before it failed, which is why that result is not tested
    // separately.
    if (!entry.commit())
        return notWritten(path);
    return Done{};
}

Result<Done> stopStartingAtSignIn()
{
    const QString path = entryPath();
    // The order matters: removal is tried only once a file is known to be there, so its failure
    // means that the entry remains.
    if (path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path))
        return Done{};
    return Failure{QCoreApplication::translate("SignInStart", "the autostart entry %1 could not be removed")
                       .arg(QDir::toNativeSeparators(path))};
}

/*
 * Reads and writes one key of a server's settings file. Reading happens on the spot and gives
 * nothing for whatever goes wrong. Writing makes sure that the file exists, then loads it, sets
 * the key and saves it, each step begun from the callback of the one before, with the first
 * failure ending the chain.
 */
#include "hosting/session_name.h"

#include "hosting/seed_settings.h"
#include "ini_file/file_text_encoding.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_document.h"
#include "ini_file/ini_error.h"
#include "ini_file/ini_handler.h"
#include "platform/native_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A GameUserSettings.ini is a few kilobytes; a larger file is not read on the spot.
constexpr qint64 kLargestReadAtOnce = 1 << 20;

std::string settingsFilePathOf(const std::string &installDir)
{
    return serverSettingsFilePath(serverConfigFolderPath(installDir));
}

QString settingsFileOf(const std::string &installDir) { return nativePath(settingsFilePathOf(installDir)); }

}  // namespace

std::optional<std::string> sessionNameOf(const std::string &installDir)
{
    QFile file(settingsFileOf(installDir));
    // The size is tested before the file is opened, so a file over 1048576 bytes costs no read. A
    // missing file has size 0 and is caught by the open.
    if (file.size() > kLargestReadAtOnce || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const std::optional<DecodedFileText> text = decodeFileText(std::string_view(bytes.constData(), bytes.size()));
    if (!text)
        return std::nullopt;
    try {
        std::optional<std::string> name = IniDocument::parse(text->utf8).valueOf("SessionSettings", "SessionName");
        // An empty name counts as no name, so a caller has one case to handle, not two.
        if (name && name->empty())
            return std::nullopt;
        return name;
    } catch (const IniError &) {
        return std::nullopt;
    }
}

void writeSessionName(const std::string &installDir, const HostPorts &ports, const std::string &name, QObject *context,
                      std::function<void(const Result<Done> &written)> done)
{
    const QString target = settingsFileOf(installDir);
    if (!QFileInfo::exists(target)) {
        const QString folder = QFileInfo(target).absolutePath();
        const Result<Done> seeded =
            QDir().mkpath(folder)
                ? writeSeededServerSettings(target, seedRconPort(ports))
                : Failure{QCoreApplication::translate("SessionName", "the folder \"%1\" could not be created")
                              .arg(QDir::toNativeSeparators(folder))};
        // Here the outcome comes before this function returns, unlike one that waits for the load
        // or the save.
        if (!seeded)
            return done(seeded);
    }
    auto *file = new IniHandler(settingsFilePathOf(installDir), context);
    file->load({}, context, [file, context, name, done = std::move(done)](const Result<Done> &loaded) {
        if (!loaded) {
            // The handler is still calling this callback, so it is deleted from the event loop and
            // not here. Both the failed load and the end of the save have to do this.
            file->deleteLater();
            return done(loaded);
        }
        file->config().setValue("SessionSettings", "SessionName", name);
        file->saveGuarded({}, context, [file, done](const Result<Done, IniHandler::SaveWhy> &saved) {
            file->deleteLater();
            // The caller's result has no place for the kind of failure, so only its reason is
            // passed on.
            if (!saved)
                return done(Failure{saved.failure().reason});
            done(Done{});
        });
    });
}

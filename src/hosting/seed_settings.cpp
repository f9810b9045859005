/*
 * Builds a new server's settings file from the copy in the application's resources. The copy is
 * parsed once and shared; each server's text starts from a duplicate of it, gets its port and a
 * generated password, and is then written whole.
 */
#include "hosting/seed_settings.h"

#include "platform/file_writing.h"
#include "server/admin_password.h"
#include "server/rcon_settings.h"

#include <QCoreApplication>
#include <QFile>

#include <string>

namespace {

constexpr const char *kServerSection = "ServerSettings";

}  // namespace

const IniDocument &seedSettings()
{
    // A function's static is initialised once even when several threads arrive together, so
    // background callers can share it.
    static const IniDocument document = [] {
        QFile resource(kSeedSettingsResource);
        if (!resource.open(QIODevice::ReadOnly))
            return IniDocument();
        try {
            return IniDocument::parse(resource.readAll().toStdString());
        } catch (const IniError &) {
            return IniDocument();
        }
    }();
    return document;
}

QByteArray seededServerSettings(std::uint16_t rconPort)
{
    IniDocument document = seedSettings();
    // An unreadable copy is an empty document, which ends here as empty text and becomes a Failure
    // in writeSeededServerSettings.
    if (!document.containsSection(kServerSection))
        return {};
    // The copy's own port is the game's default; the one chosen for this server wins.
    document.setValue(kServerSection, "RCONPort", std::to_string(rconPort));
    // Must follow setValue: enableRcon keeps a valid port it finds, which would otherwise be the
    // copy's.
    enableRcon(document, rconPort, generatedAdminPassword());
    return QByteArray::fromStdString(document.toText());
}

Result<Done> writeSeededServerSettings(const QString &target, std::uint16_t rconPort)
{
    const QByteArray text = seededServerSettings(rconPort);
    if (text.isEmpty())
        return Failure{QCoreApplication::translate("SeedSettings", "the application's copy cannot be read")};
    return writeWholeFile(target, text);
}

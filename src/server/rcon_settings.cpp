/*
 * Finds the remote console's three keys in an INI document, judges whether they let a stop go
 * through the console, and fills in those that are lacking. Reading and writing share one lookup:
 * section and keys are matched in any letter case, and the spelling found is then used to address
 * the document. rconSettingsOf keeps the raw texts beside the values derived from them, because
 * problemOf needs both to tell a missing key from a wrong one and to quote the latter. enableRcon
 * repeats the lookups on the document it changes, so what is already usable there stays as it is.
 */
#include "server/rcon_settings.h"

#include "ini_file/ini_document.h"
#include "ini_file/ini_failure_line.h"
#include "server/translatable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

constexpr const char *kSection = "ServerSettings";
constexpr const char *kEnabledKey = "RCONEnabled";
constexpr const char *kPortKey = "RCONPort";
constexpr const char *kPasswordKey = "ServerAdminPassword";

// The sizes are compared first because std::equal takes its length from `a` alone and would read
// past the end of a shorter `b`. The characters are taken as unsigned char since std::tolower is
// undefined for negative values.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The section's name as the file spells it.
std::optional<std::string> sectionOf(const IniDocument &document)
{
    for (std::size_t i = 0; i < document.sectionCount(); ++i) {
        if (sameIgnoringCase(document.sectionNameAt(i), kSection))
            return document.sectionNameAt(i);
    }
    return std::nullopt;
}

// The key's name as the file spells it.
std::optional<std::string> keyOf(const IniDocument &document, const std::string &section, std::string_view key)
{
    // A section without a key list is treated as an empty one. value_or returns a list of its own,
    // which the loop keeps alive. The first matching name wins.
    for (const std::string &name : document.keysOf(section).value_or(std::vector<std::string>{})) {
        if (sameIgnoringCase(name, key))
            return name;
    }
    return std::nullopt;
}

// Takes the optional result of sectionOf as it is, so a missing section and a missing key both
// come out as nothing and callers need not tell them apart.
std::optional<std::string> valueOf(const IniDocument &document, const std::optional<std::string> &section,
                                   std::string_view key)
{
    if (!section)
        return std::nullopt;
    const std::optional<std::string> name = keyOf(document, *section, key);
    return name ? document.valueOf(*section, *name) : std::nullopt;
}

// As the game's engine reads a boolean: the words, else a number other than 0.
bool gameBoolean(const std::string &text)
{
    const std::string word = lower(text);
    if (word == "true" || word == "yes" || word == "on")
        return true;
    // atoi reads the leading number and gives 0 when there is none: "1" and "-1" are true, "0",
    // "off" and the empty text false.
    return std::atoi(text.c_str()) != 0;
}

std::optional<std::uint16_t> portOf(const std::string &text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "27020x" stops early and " 27020" does not begin with a
    // digit, so both are refused. "70000" fits an unsigned but no port, which has to be found
    // before the cast cuts it to 16 bits.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::string quoted(const std::string &value)
{
    // Appended piece by piece: GCC 12 warns falsely about "\"" + a temporary string.
    std::string text(1, '"');
    text += shortenedForDisplay(value);
    text += '"';
    return text;
}

// Why the settings cannot serve a stop, as a text to translate with the file's
// value in place of "%1", and that value; nothing when they can.
std::pair<std::string, std::string> problemOf(const RconSettings &settings, const std::optional<std::string> &enabled,
                                              const std::optional<std::string> &port)
{
    // The checks go from the switch to the port to the password, and the first that fails is the
    // one reported. QT_TRANSLATE_NOOP marks a text for translation but leaves it untranslated
    // here.
    if (!enabled)
        return {QT_TRANSLATE_NOOP("RconSettings", "The remote console (RCON) is not enabled: GameUserSettings.ini sets "
                                                  "no RCONEnabled in [ServerSettings]."),
                {}};
    if (!settings.enabled)
        return {QT_TRANSLATE_NOOP("RconSettings", "The remote console (RCON) is not enabled: RCONEnabled is %1 in "
                                                  "[ServerSettings] of GameUserSettings.ini."),
                quoted(*enabled)};
    // A file without the key has been given the default port by then, so an empty `settings.port`
    // means that `port` holds a text, and it can be dereferenced below.
    if (!settings.port)
        return {QT_TRANSLATE_NOOP("RconSettings", "The remote console (RCON) has no usable port: RCONPort %1 in "
                                                  "[ServerSettings] of GameUserSettings.ini is not a number from 1 to "
                                                  "65535."),
                quoted(*port)};
    if (settings.adminPassword.empty())
        return {QT_TRANSLATE_NOOP("RconSettings", "The remote console (RCON) accepts no login: ServerAdminPassword is "
                                                  "not set in [ServerSettings] of GameUserSettings.ini."),
                {}};
    return {};
}

}  // namespace

std::uint16_t rconPortAvoiding(const std::vector<std::uint16_t> &taken)
{
    // With 27020 and 27021 taken the result is 27022. The count of tries ends the loop even if
    // `taken` holds every port from 1024 up; the result is then one of the taken ones.
    std::uint16_t port = kDefaultRconPort;
    // Past the last port, counting starts again at the first one above the privileged ones.
    for (int tried = 0; tried < 65536 && std::find(taken.begin(), taken.end(), port) != taken.end(); ++tried)
        port = port == 65535 ? 1024 : static_cast<std::uint16_t>(port + 1);
    return port;
}

RconSettings rconSettingsOf(const IniDocument &document)
{
    const std::optional<std::string> section = sectionOf(document);
    const std::optional<std::string> enabled = valueOf(document, section, kEnabledKey);
    const std::optional<std::string> port = valueOf(document, section, kPortKey);
    RconSettings settings;
    settings.enabled = enabled && gameBoolean(*enabled);
    // A missing key means the default, but a key with an unusable value leaves the port empty, so
    // that problemOf reports it instead of the default hiding it.
    settings.port = port ? portOf(*port) : kDefaultRconPort;
    settings.adminPassword = valueOf(document, section, kPasswordKey).value_or("");
    // Comes last because problemOf reads the enabled, port and password fields set above.
    std::tie(settings.problem, settings.problemValue) = problemOf(settings, enabled, port);
    return settings;
}

std::uint16_t enableRcon(IniDocument &document, std::uint16_t port, const std::string &adminPassword)
{
    std::optional<std::string> section = sectionOf(document);
    if (!section) {
        document.insertSection(kSection);
        section = kSection;
    }
    // Writes under the spelling already in the file: with "rconport" there, that key is changed
    // and no second "RCONPort" is added beside it.
    const auto set = [&](const char *key, const std::string &value) {
        document.setValue(*section, keyOf(document, *section, key).value_or(key), value);
    };
    const std::optional<std::string> portText = valueOf(document, section, kPortKey);
    // Unlike in rconSettingsOf, a missing port counts as none here rather than as the default, so
    // the caller's `port` is written out.
    const std::optional<std::uint16_t> existingPort = portText ? portOf(*portText) : std::nullopt;
    set(kEnabledKey, "True");
    if (!existingPort)
        set(kPortKey, std::to_string(port));
    // A password key that is present but empty counts as missing, matching the check in problemOf.
    if (valueOf(document, section, kPasswordKey).value_or("").empty())
        set(kPasswordKey, adminPassword);
    return existingPort.value_or(port);
}

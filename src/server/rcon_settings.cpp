#include "server/rcon_settings.h"

#include "game_config/ini_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr const char *kSection = "ServerSettings";

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::optional<std::uint16_t> portOf(const std::string &text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

RconSettings rconSettingsOf(const IniDocument &document)
{
    RconSettings settings;
    settings.enabled = lower(document.valueOf(kSection, "RCONEnabled").value_or("")) == "true";
    const std::optional<std::string> port = document.valueOf(kSection, "RCONPort");
    settings.port = port ? portOf(*port) : kDefaultRconPort;
    settings.adminPassword = document.valueOf(kSection, "ServerAdminPassword").value_or("");
    return settings;
}

void enableRcon(IniDocument &document, std::uint16_t port, const std::string &adminPassword)
{
    if (!document.containsSection(kSection))
        document.insertSection(kSection);
    document.setValue(kSection, "RCONEnabled", "True");
    document.setValue(kSection, "RCONPort", std::to_string(port));
    if (document.valueOf(kSection, "ServerAdminPassword").value_or("").empty())
        document.setValue(kSection, "ServerAdminPassword", adminPassword);
}

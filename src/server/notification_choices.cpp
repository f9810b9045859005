/*
 * Builds the default choices and converts a set of enabled kinds to and from the list of those
 * left off. Both conversions start from kAllNotableKinds, so a full set gives an empty text, and
 * an empty text gives the full set back.
 */
#include "server/notification_choices.h"

NotificationChoices NotificationChoices::defaults()
{
    NotificationChoices choices;
    for (NotableKind kind : kAllNotableKinds) {
        choices.discord.insert(kind);
        if (notableKindOnDesktopByDefault(kind))
            choices.desktop.insert(kind);
    }
    return choices;
}

std::string offKindsText(const std::set<NotableKind> &on)
{
    std::string text;
    for (NotableKind kind : kAllNotableKinds) {
        if (on.contains(kind))
            continue;
        if (!text.empty())
            text += ',';
        text += notableKindKey(kind);
    }
    return text;
}

std::set<NotableKind> kindsOnExcept(std::string_view offText)
{
    std::set<NotableKind> on(kAllNotableKinds.begin(), kAllNotableKinds.end());
    // "playerJoined,playerLeft" is cut at index 12; the rest has no comma and is looked up whole.
    // Names are not trimmed, so " playerLeft" with a leading space is unknown.
    while (!offText.empty()) {
        const std::size_t comma = offText.find(',');
        if (const auto kind = notableKindOfKey(offText.substr(0, comma)))
            on.erase(*kind);
        offText = comma == std::string_view::npos ? std::string_view() : offText.substr(comma + 1);
    }
    return on;
}

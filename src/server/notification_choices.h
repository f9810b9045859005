#pragma once

#include "server/notable_event.h"

#include <set>
#include <string>
#include <string_view>

// Which kinds of news go where.
struct NotificationChoices {
    std::set<NotableKind> discord;
    std::set<NotableKind> desktop;

    // Every kind in Discord; every kind but players coming and going on the desktop.
    static NotificationChoices defaults();

    bool operator==(const NotificationChoices &) const = default;
};

// The kinds a setting leaves off, as it is stored ("playerJoined,playerLeft"):
// off, not on, so that a kind added later is on until the host turns it off.
std::string offKindsText(const std::set<NotableKind> &on);
// Every kind but those `offText` names; names it does not know are passed over.
std::set<NotableKind> kindsOnExcept(std::string_view offText);

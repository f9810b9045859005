#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// What happens to a server that the host may want to hear of while away from
// the window: each kind can be told in Discord and on the desktop, or not.
enum class NotableKind {
    ServerReady,
    StoppedByHost,
    Crashed,
    RestartedAfterCrash,
    CrashRestartsGivenUp,
    RestartWarning,
    UpdateFound,
    UpdateInstalled,
    UpdateFailed,
    BackupFailed,
    RestoreDone,
    ConnectionCheckFailed,
    PlayerJoined,
    PlayerLeft,
    UsageWarning,
};

inline constexpr std::array kAllNotableKinds{
    NotableKind::ServerReady,         NotableKind::StoppedByHost,        NotableKind::Crashed,
    NotableKind::RestartedAfterCrash, NotableKind::CrashRestartsGivenUp, NotableKind::RestartWarning,
    NotableKind::UpdateFound,         NotableKind::UpdateInstalled,      NotableKind::UpdateFailed,
    NotableKind::BackupFailed,        NotableKind::RestoreDone,          NotableKind::ConnectionCheckFailed,
    NotableKind::PlayerJoined,        NotableKind::PlayerLeft,           NotableKind::UsageWarning,
};

// The name a kind is stored under in the settings ("crashed"); it never changes once released.
std::string_view notableKindKey(NotableKind kind);
std::optional<NotableKind> notableKindOfKey(std::string_view key);
// The colour of its message's stripe, as 0xRRGGBB: red for what went wrong,
// amber for what needs a look, green for what went well, blue for players.
std::uint32_t notableKindColour(NotableKind kind);
// Players come and go all evening: on the desktop they are off unless the host turns them on.
bool notableKindOnDesktopByDefault(NotableKind kind);

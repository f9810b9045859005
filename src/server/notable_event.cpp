/*
 * Keeps one table row per kind, holding its stored key and message colour, and answers lookups
 * from either side. Going from kind to row is expected to succeed, while going from key to kind
 * may find nothing and says so with nullopt. The desktop default stands apart from the table, as a
 * plain test on the kind.
 */
#include "server/notable_event.h"

#include <algorithm>

namespace {

struct KindRow {
    NotableKind kind;
    std::string_view key;
    std::uint32_t colour;
};

constexpr std::uint32_t kRed = 0xE74C3C;
constexpr std::uint32_t kAmber = 0xF39C12;
constexpr std::uint32_t kGreen = 0x2ECC71;
constexpr std::uint32_t kBlue = 0x3498DB;
constexpr std::uint32_t kGrey = 0x95A5A6;

constexpr std::array kKinds{
    KindRow{NotableKind::ServerReady, "serverReady", kGreen},
    KindRow{NotableKind::StoppedByHost, "stoppedByHost", kGrey},
    KindRow{NotableKind::Crashed, "crashed", kRed},
    KindRow{NotableKind::RestartedAfterCrash, "restartedAfterCrash", kAmber},
    KindRow{NotableKind::CrashRestartsGivenUp, "crashRestartsGivenUp", kRed},
    KindRow{NotableKind::RestartWarning, "restartWarning", kAmber},
    KindRow{NotableKind::UpdateFound, "updateFound", kBlue},
    KindRow{NotableKind::UpdateInstalled, "updateInstalled", kGreen},
    KindRow{NotableKind::UpdateFailed, "updateFailed", kRed},
    KindRow{NotableKind::BackupFailed, "backupFailed", kRed},
    KindRow{NotableKind::RestoreDone, "restoreDone", kGreen},
    KindRow{NotableKind::ConnectionCheckFailed, "connectionCheckFailed", kRed},
    KindRow{NotableKind::PlayerJoined, "playerJoined", kBlue},
    KindRow{NotableKind::PlayerLeft, "playerLeft", kGrey},
    KindRow{NotableKind::UsageWarning, "usageWarning", kAmber},
};

// The search result is not compared with end(), so this relies on each enumerator having its row
// in kKinds: a new NotableKind needs a row added along with it.
const KindRow &rowOf(NotableKind kind)
{
    return *std::find_if(kKinds.begin(), kKinds.end(), [kind](const KindRow &row) { return row.kind == kind; });
}

}  // namespace

std::string_view notableKindKey(NotableKind kind) { return rowOf(kind).key; }

// The match is exact and case-sensitive: "crashed" gives Crashed, "Crashed" gives nullopt.
std::optional<NotableKind> notableKindOfKey(std::string_view key)
{
    const auto found = std::find_if(kKinds.begin(), kKinds.end(), [key](const KindRow &row) { return row.key == key; });
    if (found == kKinds.end())
        return std::nullopt;
    return found->kind;
}

std::uint32_t notableKindColour(NotableKind kind) { return rowOf(kind).colour; }

bool notableKindOnDesktopByDefault(NotableKind kind)
{
    return kind != NotableKind::PlayerJoined && kind != NotableKind::PlayerLeft;
}

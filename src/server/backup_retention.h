#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How many world backups of a server are kept, and how much space they may
// take together. Beside the newest `keep`, the newest backup of each of the
// latest `hourly` hours, `daily` days and `weekly` weeks that have one stays,
// so that a burst of backups (a server that crashes and restarts again and
// again) cannot push out yesterday's world. The newest backup is kept
// whatever its size: a world that has outgrown the limit still has one copy.
struct BackupLimits {
    int keep = 20;
    std::uint64_t maxBytes = std::uint64_t(20) << 30;
    int hourly = 24;
    int daily = 7;
    int weekly = 4;
};

// When a backup was made, as its name says: local time, to the second, and a
// number that tells apart two made within the same second (0 for the first).
struct BackupStamp {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int sequence = 0;

    auto operator<=>(const BackupStamp &) const = default;
};

// The name of the archive made at `stamp`: "SavedArks 2026-12-15 04-00-00.zip",
// or "SavedArks 2026-12-15 04-00-00 (2).zip" for the second in that second.
// Names sort as their times do.
std::string backupArchiveName(const BackupStamp &stamp);

// The stamp in a name that backupArchiveName() could have written, or nothing
// for any other. A name alone does not make a file the application's: a host
// may well name a copy of their own so.
std::optional<BackupStamp> backupStampOf(std::string_view fileName);

// One of the archives the application recorded as its own.
struct BackupArchive {
    std::string name;
    std::uint64_t size = 0;
    // The order the archives were made in, larger for newer. It comes from
    // the application's record, not from a clock, so a clock set back does
    // not make the newest archive the oldest.
    std::uint64_t sequence = 0;
    // The local time its name says: which hour, day and week it belongs to.
    BackupStamp made;
    // Never deleted: the archive just written, and the world a restore replaced.
    bool pinned = false;
};

// The names among `archives` to delete, newest first. An archive is kept when
// it is pinned, among the newest `limits.keep`, or the newest of one of the
// newest `limits.hourly` hours (`daily` days, `weekly` weeks from Monday) that
// hold an archive, hours ranked by the newest archive in each. Then, while the
// kept ones add up to more than `limits.maxBytes`, the oldest kept one that is
// neither pinned nor the newest goes.
std::vector<std::string> backupsToDelete(const std::vector<BackupArchive> &archives, const BackupLimits &limits);

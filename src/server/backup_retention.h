#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How many world backups of a server are kept, and how much space they may
// take together. The newest backup is kept whatever its size: a world that
// has outgrown the limit still has one copy.
struct BackupLimits {
    int keep = 20;
    std::uint64_t maxBytes = std::uint64_t(20) << 30;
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

// The stamp of an archive the application made, or nothing for any other
// file: only those are ever deleted.
std::optional<BackupStamp> backupStampOf(std::string_view fileName);

struct BackupArchive {
    std::string name;
    std::uint64_t size = 0;
};

// The names among `archives` to delete so that at most `limits.keep` remain
// and their sizes add up to at most `limits.maxBytes`, keeping the newest.
// Files that are not the application's archives are never named.
std::vector<std::string> backupsToDelete(const std::vector<BackupArchive> &archives, const BackupLimits &limits);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why an archive was made: a regular backup, or the world a restore was about
// to replace, which is then the only copy of that world.
enum class BackupKind { Regular, BeforeRestore };

struct RecordedBackup {
    std::string name;
    std::uint64_t sequence = 0;
    BackupKind kind = BackupKind::Regular;

    bool operator==(const RecordedBackup &) const = default;
};

// The archives in a backups folder that the application wrote, kept as a
// small text file beside them. Only these are ever deleted: a file named as
// the application names its archives may be the host's own. `nextSequence`
// only grows, so the order archives were made in survives a clock set back.
struct BackupRecord {
    std::uint64_t nextSequence = 1;
    std::vector<RecordedBackup> backups;

    bool operator==(const BackupRecord &) const = default;

    const RecordedBackup *find(std::string_view name) const;
    // Records `name` as the newest archive.
    void add(std::string name, BackupKind kind);
    void remove(std::string_view name);
};

// The text of the record file: a first line that says what the file is and
// the next sequence number, then a line for each archive:
// "<sequence>\t<regular|before-restore>\t<file name>".
std::string backupRecordText(const BackupRecord &record);

// The record `text` holds, or nothing for a text that is not one. A line that
// cannot be read is left out: its archive is then only kept, never deleted.
std::optional<BackupRecord> parseBackupRecord(std::string_view text);

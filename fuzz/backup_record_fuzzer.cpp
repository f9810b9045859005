// Feeds arbitrary text to the reader of the world backups' record, which a
// host may edit by hand. It must never crash, must name no path outside the
// folder, must give every archive a sequence below the next one, and every
// record it reads must come back from its own text.
#include "server/backup_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<BackupRecord> record = parseBackupRecord(text);
    if (!record)
        return 0;
    for (const RecordedBackup &backup : record->backups) {
        require(backup.sequence < record->nextSequence);
        require(!backup.name.empty() && backup.name.find_first_of("/\\\r\n") == std::string::npos);
    }
    require(parseBackupRecord(backupRecordText(*record)) == record);
    return 0;
}

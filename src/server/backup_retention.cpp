/*
 * Turns a backup's stamp into an archive name and back, and uses the way back to choose what to
 * delete. backupsToDelete() passes each name through backupStampOf(), drops those that give no
 * stamp, sorts the rest by stamp and walks them from the newest while adding up sizes. The stamp
 * comes from the name alone, so the writer and the parser must change together.
 */
#include "server/backup_retention.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kPrefix = "SavedArks ";
constexpr std::string_view kExtension = ".zip";
// "2026-12-15 04-00-00": where each digit and each separator stands.
constexpr std::string_view kStampShape = "dddd-dd-dd dd-dd-dd";

std::optional<int> number(std::string_view digits)
{
    // At most six digits keeps the value at or below 999999, so the sum below cannot overflow an
    // int.
    if (digits.empty() || digits.size() > 6)
        return std::nullopt;
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace

std::string backupArchiveName(const BackupStamp &stamp)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", stamp.year, stamp.month, stamp.day, stamp.hour,
                  stamp.minute, stamp.second);
    std::string name = std::string(kPrefix) + text;
    // A sequence of 0 adds nothing and 1 gives " (2)"; backupStampOf() takes the one off again.
    if (stamp.sequence > 0)
        name += " (" + std::to_string(stamp.sequence + 1) + ")";
    return name + std::string(kExtension);
}

std::optional<BackupStamp> backupStampOf(std::string_view fileName)
{
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kExtension))
        return std::nullopt;
    // The prefix and the extension cannot overlap in a name, so this length never wraps below
    // zero.
    std::string_view rest = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kExtension.size());
    if (rest.size() < kStampShape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kStampShape.size(); ++i) {
        const bool digit = rest[i] >= '0' && rest[i] <= '9';
        if (kStampShape[i] == 'd' ? !digit : rest[i] != kStampShape[i])
            return std::nullopt;
    }
    BackupStamp stamp;
    // The shape check above has found digits in all these places, so number() has a value to give.
    // Ranges are not checked: a month of 13 passes.
    stamp.year = *number(rest.substr(0, 4));
    stamp.month = *number(rest.substr(5, 2));
    stamp.day = *number(rest.substr(8, 2));
    stamp.hour = *number(rest.substr(11, 2));
    stamp.minute = *number(rest.substr(14, 2));
    stamp.second = *number(rest.substr(17, 2));
    rest.remove_prefix(kStampShape.size());
    if (!rest.empty()) {
        // " (n)" with n from 2 on, as backupArchiveName() writes it.
        if (!rest.starts_with(" (") || !rest.ends_with(")"))
            return std::nullopt;
        const std::optional<int> count = number(rest.substr(2, rest.size() - 3));
        if (!count || *count < 2)
            return std::nullopt;
        stamp.sequence = *count - 1;
    }
    return stamp;
}

std::vector<std::string> backupsToDelete(const std::vector<BackupArchive> &archives, const BackupLimits &limits)
{
    std::vector<std::pair<BackupStamp, const BackupArchive *>> ours;
    for (const BackupArchive &archive : archives) {
        if (const std::optional<BackupStamp> stamp = backupStampOf(archive.name))
            ours.emplace_back(*stamp, &archive);
    }
    std::sort(ours.begin(), ours.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // The newest ones that fit stay; once one does not, it and every older one
    // go, so that what remains is an unbroken run of the latest backups.
    std::vector<std::string> doomed;
    std::uint64_t total = 0;
    bool full = false;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const BackupArchive &archive = *ours[i].second;
        const bool fits = static_cast<std::int64_t>(i) < limits.keep && total + archive.size <= limits.maxBytes;
        // The newest archive is exempt but still counts towards the total. With room for 10 and
        // sizes 4, 5, 3, 1 from the newest, 4 and 5 stay, 3 would make 12 and goes, and 1 goes
        // too, though 9 + 1 would fit.
        if (i > 0 && (full || !fits)) {
            full = true;
            doomed.push_back(archive.name);
            continue;
        }
        total += archive.size;
    }
    return doomed;
}

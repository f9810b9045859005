/*
 * Names archives after the moment they were made, reads that moment back from a name, and picks
 * which archives to delete. The choice works on a newest-first list: the count, hourly, daily and
 * weekly rules each only add to what is kept, and the size limit then takes away from the oldest
 * end. Age is judged by the sequence number, while the stamp only decides which hour, day or week
 * an archive falls in.
 */
#include "server/backup_retention.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

namespace {

constexpr std::string_view kPrefix = "SavedArks ";
constexpr std::string_view kExtension = ".zip";
// "2026-12-15 04-00-00": where each digit and each separator stands.
constexpr std::string_view kStampShape = "dddd-dd-dd dd-dd-dd";

std::optional<int> number(std::string_view digits)
{
    // Six digits at most, so that the sum below cannot overflow an int.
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

// Days from 1970-01-01 to the civil date, for dates before it too (the
// proleptic Gregorian calendar's day count, as std::chrono::sys_days has it).
std::int64_t daysSinceEpoch(const BackupStamp &stamp)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 1970-01-01 this gives year 1969, era 4, year of era 369, day of year 306
    // and day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    const std::int64_t year = stamp.year - (stamp.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t month = stamp.month;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + stamp.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Plain division rounds towards zero, which would put the days on both sides of zero in one week.
// Here -1 by 7 gives -1, not 0; `by` must be positive.
std::int64_t floorDivide(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }

using Period = std::function<std::int64_t(const BackupStamp &)>;

std::int64_t hourOf(const BackupStamp &stamp) { return daysSinceEpoch(stamp) * 24 + stamp.hour; }
std::int64_t dayOf(const BackupStamp &stamp) { return daysSinceEpoch(stamp); }
// 1970-01-01 was a Thursday: three days on, weeks start on Mondays.
std::int64_t weekOf(const BackupStamp &stamp) { return floorDivide(daysSinceEpoch(stamp) + 3, 7); }

// Keeps the newest archive of each of the newest `count` periods that hold
// one; `newestFirst` is in the order made, so a period's first archive is its
// newest, and the periods come in the order of their newest archives.
void keepNewestOfEachPeriod(const std::vector<const BackupArchive *> &newestFirst, const Period &period, int count,
                            std::vector<bool> &kept)
{
    // An archive that another rule already keeps still uses up its period, so the rules overlap
    // rather than add up. With a count of 2 by day, archives of the 15th at 05:00 and 04:00 and of
    // the 14th at 23:00 keep the first and the last. A count of zero keeps none.
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < newestFirst.size() && static_cast<std::int64_t>(seen.size()) < count; ++i) {
        if (seen.insert(period(newestFirst[i]->made)).second)
            kept[i] = true;
    }
}

}  // namespace

std::string backupArchiveName(const BackupStamp &stamp)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", stamp.year, stamp.month, stamp.day, stamp.hour,
                  stamp.minute, stamp.second);
    std::string name = std::string(kPrefix) + text;
    if (stamp.sequence > 0)
        name += " (" + std::to_string(stamp.sequence + 1) + ")";
    return name + std::string(kExtension);
}

std::optional<BackupStamp> backupStampOf(std::string_view fileName)
{
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kExtension))
        return std::nullopt;
    // The prefix ends in a space and the extension starts with a dot, so the two cannot overlap
    // and the length cannot go below zero.
    std::string_view rest = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kExtension.size());
    if (rest.size() < kStampShape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kStampShape.size(); ++i) {
        const bool digit = rest[i] >= '0' && rest[i] <= '9';
        if (kStampShape[i] == 'd' ? !digit : rest[i] != kStampShape[i])
            return std::nullopt;
    }
    BackupStamp stamp;
    // The shape check above has proved these places to be digits, so number() has a value to give.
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
        // For " (2)" this takes one character, "2", and the sequence becomes 1, the reverse of the
        // + 1 used in writing the name.
        const std::optional<int> count = number(rest.substr(2, rest.size() - 3));
        if (!count || *count < 2)
            return std::nullopt;
        stamp.sequence = *count - 1;
    }
    return stamp;
}

std::vector<std::string> backupsToDelete(const std::vector<BackupArchive> &archives, const BackupLimits &limits)
{
    std::vector<const BackupArchive *> newestFirst;
    for (const BackupArchive &archive : archives)
        newestFirst.push_back(&archive);
    std::sort(newestFirst.begin(), newestFirst.end(),
              [](const BackupArchive *a, const BackupArchive *b) { return a->sequence > b->sequence; });

    std::vector<bool> kept(newestFirst.size(), false);
    // The newest archive stays even when every limit is zero.
    for (std::size_t i = 0; i < newestFirst.size(); ++i)
        kept[i] = i == 0 || newestFirst[i]->pinned || static_cast<std::int64_t>(i) < limits.keep;
    keepNewestOfEachPeriod(newestFirst, hourOf, limits.hourly, kept);
    keepNewestOfEachPeriod(newestFirst, dayOf, limits.daily, kept);
    keepNewestOfEachPeriod(newestFirst, weekOf, limits.weekly, kept);

    std::uint64_t total = 0;
    for (std::size_t i = 0; i < newestFirst.size(); ++i)
        total += kept[i] ? newestFirst[i]->size : 0;
    // The test reads `i` before it is lowered, so the body runs from the last index down to 1 and
    // never reaches the newest. Three kept archives of 4 bytes under a limit of 10 lose only the
    // oldest, leaving 8. Pinned ones count towards the total but stay, so it may end above the
    // limit.
    for (std::size_t i = newestFirst.size(); i-- > 1 && total > limits.maxBytes;) {
        if (kept[i] && !newestFirst[i]->pinned) {
            kept[i] = false;
            total -= newestFirst[i]->size;
        }
    }

    std::vector<std::string> doomed;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        if (!kept[i])
            doomed.push_back(newestFirst[i]->name);
    }
    return doomed;
}

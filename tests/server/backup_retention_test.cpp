/*
 * Runs `backupsToDelete` on tables of archives and limits, and compares the names it returns,
 * order included: the newest deleted archive comes first. The tables cover the count and size
 * limits, a clock that was set back, and the newest archive of each hour, day and week. Small
 * helpers build the archives, whose sequence number and time stamp are set separately so that the
 * two can disagree. A last test checks that a stamp survives being turned into an archive name and
 * read back.
 */
#include "server/backup_retention.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

// The count and size limits alone, without the newest of each hour, day and week.
BackupLimits countAndSize(int keep, std::uint64_t maxBytes) { return {keep, maxBytes, 0, 0, 0}; }

// Archives here are 1 byte unless a case sizes them, so the default of 100 GiB keeps the size
// limit out of the way of the hours, days and weeks.
BackupLimits tiers(int keep, int hourly, int daily, int weekly, std::uint64_t maxBytes = 100 * kGiB)
{
    return {keep, maxBytes, hourly, daily, weekly};
}

// An archive made `sequence`-th, at the time its name says.
BackupArchive made(std::uint64_t sequence, BackupStamp stamp, std::uint64_t size = 1, bool pinned = false)
{
    // The name comes from the stamp alone and the sequence is passed on as given, so a case can
    // make a later archive with an earlier name.
    return {backupArchiveName(stamp), size, sequence, stamp, pinned};
}

BackupStamp at(int year, int month, int day, int hour, int minute = 0)
{
    // The last field tells apart archives made within the same second: 0 adds nothing to the name,
    // 1 adds " (2)".
    return {year, month, day, hour, minute, 0, 0};
}

struct RetentionCase {
    const char *name;
    std::vector<BackupArchive> archives;
    BackupLimits limits;
    // Compared as a list, so the names must be in the order they are returned: newest made first.
    std::vector<std::string> deleted;
};

void PrintTo(const RetentionCase &c, std::ostream *out) { *out << c.name; }

class BackupRetention : public ::testing::TestWithParam<RetentionCase> {};

TEST_P(BackupRetention, DeletesWhatNoLimitKeeps)
{
    EXPECT_EQ(backupsToDelete(GetParam().archives, GetParam().limits), GetParam().deleted);
}

const BackupArchive a = made(1, at(2026, 12, 13, 4));
const BackupArchive b = made(2, at(2026, 12, 14, 4));
// Same second as `b`, so only the last field gives it a name of its own.
const BackupArchive c = made(3, {2026, 12, 14, 4, 0, 0, 1});
const BackupArchive d = made(4, at(2026, 12, 15, 10));

// Works on a copy, so the shared constants stay as they are for the other cases.
BackupArchive sized(BackupArchive archive, std::uint64_t size)
{
    archive.size = size;
    return archive;
}

BackupArchive pinned(BackupArchive archive)
{
    archive.pinned = true;
    return archive;
}

// In SizeLimit four archives of 4 bytes make 16; dropping `a` leaves 12, which just fits. In
// NothingOlderThanTheFirstThatDoesNotFit, `d` (5) and `b` (9) come to 14, over 10, so `b` goes,
// and `a` goes with it although 5 + 1 would fit. The newest archive stays even with a count of 0
// or when it is larger than the size limit by itself.
INSTANTIATE_TEST_SUITE_P(
    CountAndSize, BackupRetention,
    ::testing::Values(RetentionCase{"WithinBoth", {a, b}, countAndSize(3, 10), {}},
                      RetentionCase{"CountLimit", {b, d, a, c}, countAndSize(2, 10 * kGiB), {b.name, a.name}},
                      RetentionCase{"SizeLimit",
                                    {sized(a, 4), sized(b, 4), sized(c, 4), sized(d, 4)},
                                    countAndSize(20, 12),
                                    {a.name}},
                      RetentionCase{"ExactlyAtTheSizeLimit", {sized(a, 5), sized(d, 5)}, countAndSize(20, 10), {}},
                      // The oldest go first until the rest fit: what remains is the latest, unbroken.
                      RetentionCase{"NothingOlderThanTheFirstThatDoesNotFit",
                                    {sized(a, 1), sized(b, 9), sized(d, 5)},
                                    countAndSize(20, 10),
                                    {b.name, a.name}},
                      RetentionCase{"NewestKeptAloneOverTheSizeLimit",
                                    {sized(a, 1), sized(d, 30 * kGiB)},
                                    countAndSize(20, 20 * kGiB),
                                    {a.name}},
                      RetentionCase{"NewestKeptWhenNoneMayBeKept", {a, d}, countAndSize(0, 10), {a.name}}),
    [](const auto &info) { return std::string(info.param.name); });

// A clock set back a year after `a` and `b` were made: the newer archives'
// names say they are the oldest.
const BackupArchive beforeTheReset = made(1, at(2027, 6, 1, 12));
const BackupArchive alsoBeforeTheReset = made(2, at(2027, 6, 1, 18));
const BackupArchive afterTheReset = made(3, at(2026, 6, 1, 0));
const BackupArchive justWritten = made(4, at(2026, 6, 1, 6), 1, true);

// With a count of 1, `afterTheReset` is only the second newest and stays because it is pinned.
// Under the size limit of 6 the two pinned archives take 10 together and both stay; only the
// unpinned one is deleted.
INSTANTIATE_TEST_SUITE_P(
    ClockSetBack, BackupRetention,
    ::testing::Values(RetentionCase{"TheOrderMadeDecidesNotTheName",
                                    {beforeTheReset, alsoBeforeTheReset, afterTheReset, justWritten},
                                    countAndSize(2, 100),
                                    {alsoBeforeTheReset.name, beforeTheReset.name}},
                      RetentionCase{"TheSafetyCopyOfARestoreStays",
                                    {beforeTheReset, pinned(afterTheReset), justWritten},
                                    countAndSize(1, 100),
                                    {beforeTheReset.name}},
                      RetentionCase{"PinnedArchivesStayOverTheSizeLimit",
                                    {sized(beforeTheReset, 5), sized(pinned(afterTheReset), 5), sized(justWritten, 5)},
                                    countAndSize(20, 6),
                                    {beforeTheReset.name}}),
    [](const auto &info) { return std::string(info.param.name); });

// Thirty backups within one hour, as a server that crashes on start and is
// started again makes them, after a day of backups every six hours.
std::vector<BackupArchive> crashLoopAfterADay()
{
    std::vector<BackupArchive> archives{made(1, at(2026, 12, 14, 0)), made(2, at(2026, 12, 14, 6)),
                                        made(3, at(2026, 12, 14, 12)), made(4, at(2026, 12, 14, 18))};
    // These land at indexes 4 to 33 with sequences 5 to 34, one per minute from 09:00; indexes 0
    // to 3 are the day before. The cases below pick their expected names by these indexes.
    for (int i = 0; i < 30; ++i)
        archives.push_back(made(5 + i, at(2026, 12, 15, 9, i)));
    return archives;
}

// Names of the archives from index `from` up to but not including `to`, newest first to match the
// order of deletion.
std::vector<std::string> namesOf(const std::vector<BackupArchive> &archives, std::size_t from, std::size_t to)
{
    std::vector<std::string> names;
    // The test compares before it decrements, so the body sees `to` - 1 down to `from`, and a
    // `from` of 0 ends the loop although the index is unsigned.
    for (std::size_t i = to; i-- > from;)
        names.push_back(archives[i].name);
    return names;
}

// Monday 2026-12-14, and the Sundays and weeks around it.
const BackupArchive sunday = made(1, at(2026, 12, 13, 23));
// Only two hours after `sunday`, yet in another day and another week.
const BackupArchive monday = made(2, at(2026, 12, 14, 1));
const BackupArchive mondayLater = made(3, at(2026, 12, 14, 2));

// An hour, day or week without a backup does not use up a place: with two hours to keep, 9
// December 07:30 and 5 December 03:00 stay, days apart. In WeeksAcrossTheNewYear, Monday 28
// December and Sunday 3 January share a week, so the Monday goes. In the last case the tiers would
// keep `sunday`, but three archives of 4 bytes exceed 8 and the oldest goes.
INSTANTIATE_TEST_SUITE_P(
    Tiers, BackupRetention,
    ::testing::Values(
        RetentionCase{"ACrashLoopKeepsYesterdaysWorld", crashLoopAfterADay(), tiers(5, 0, 2, 0),
                      // Yesterday's newest (18:00) stays as its day's; the loop's newest five as the newest.
                      [] {
                          const std::vector<BackupArchive> all = crashLoopAfterADay();
                          // Indexes 29 to 33 are the five newest, so 28 down to 4 are deleted.
                          std::vector<std::string> names = namesOf(all, 4, 29);
                          // Index 3 is the 18:00 backup that stays; 2 down to 0 go, after the
                          // loop's because they are older.
                          for (const std::string &name : namesOf(all, 0, 3))
                              names.push_back(name);
                          return names;
                      }()},
        RetentionCase{"EveryHourWithABackupKeepsItsNewest", crashLoopAfterADay(), tiers(1, 24, 0, 0),
                      [] {
                          // Each of the four backups of the day before is alone in its hour and
                          // stays. In the loop's hour index 33 stays and 32 down to 4 go.
                          const std::vector<BackupArchive> all = crashLoopAfterADay();
                          // The loop's hour keeps only its newest.
                          return namesOf(all, 4, 33);
                      }()},
        RetentionCase{"OnlyTheNewestHoursThatHaveBackups",
                      {made(1, at(2026, 12, 1, 0)), made(2, at(2026, 12, 5, 3)), made(3, at(2026, 12, 9, 7)),
                       made(4, at(2026, 12, 9, 7, 30))},
                      tiers(1, 2, 0, 0),
                      {backupArchiveName(at(2026, 12, 9, 7)), backupArchiveName(at(2026, 12, 1, 0))}},
        RetentionCase{"DaysEndAtMidnight", {sunday, monday, mondayLater}, tiers(1, 0, 7, 0), {monday.name}},
        RetentionCase{"WeeksStartOnMonday", {sunday, monday, mondayLater}, tiers(1, 0, 0, 4), {monday.name}},
        RetentionCase{"TheNewestWeeks",
                      {made(1, at(2026, 11, 2, 0)), made(2, at(2026, 11, 9, 0)), made(3, at(2026, 11, 16, 0)),
                       made(4, at(2026, 11, 23, 0)), made(5, at(2026, 11, 30, 0)), made(6, at(2026, 12, 7, 0))},
                      tiers(1, 0, 0, 4),
                      {backupArchiveName(at(2026, 11, 9, 0)), backupArchiveName(at(2026, 11, 2, 0))}},
        RetentionCase{"WeeksAcrossTheNewYear",
                      {made(1, at(2026, 12, 28, 0)), made(2, at(2027, 1, 3, 23)), made(3, at(2027, 1, 4, 0))},
                      tiers(1, 0, 0, 2),
                      {backupArchiveName(at(2026, 12, 28, 0))}},
        RetentionCase{"TheSizeLimitTakesTheOldestOfThoseTheTiersKeep",
                      {sized(sunday, 4), sized(monday, 4), sized(mondayLater, 4)},
                      tiers(1, 24, 7, 4, 8),
                      {sunday.name}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BackupArchiveName, ReadsBackTheStampItWasMadeFrom)
{
    // The last field covers no number, a number of one digit and a number of two digits.
    for (const BackupStamp stamp : {BackupStamp{2026, 12, 15, 4, 0, 0, 0}, BackupStamp{2027, 1, 2, 23, 59, 58, 1},
                                    BackupStamp{2027, 1, 2, 23, 59, 58, 11}}) {
        const std::string name = backupArchiveName(stamp);
        EXPECT_EQ(backupStampOf(name), stamp) << name;
    }
    // Reading back would also succeed with another format, so the exact text is checked as well,
    // with its padding zeros.
    EXPECT_EQ(backupArchiveName({2026, 12, 15, 4, 0, 0, 0}), "SavedArks 2026-12-15 04-00-00.zip");
    EXPECT_EQ(backupArchiveName({2026, 12, 15, 4, 0, 0, 1}), "SavedArks 2026-12-15 04-00-00 (2).zip");
    // Near misses that must give no stamp: a further suffix, a missing time, other letter case,
    // and " (1)", as numbering starts at " (2)".
    for (const char *other :
         {"SavedArks 2026-12-12 04-00-00.zip.partial", "notes.txt", "SavedArks 2026-12-12 04-00-00 (1).zip",
          "SavedArks 2026-12-12.zip", "savedarks 2026-12-12 04-00-00.zip"})
        EXPECT_FALSE(backupStampOf(other)) << other;
}

}  // namespace

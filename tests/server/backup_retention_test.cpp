/*
 * Checks which backup archives are picked for deletion under a count limit and a total size limit,
 * and that archive names and time stamps convert into each other. Each case lists archives as name
 * and size, the two limits, and the expected names from newest to oldest. Only names and sizes are
 * passed in, so no files are needed.
 */
#include "server/backup_retention.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

struct RetentionCase {
    const char *name;
    std::vector<BackupArchive> archives;
    BackupLimits limits;
    std::vector<std::string> deleted;
};

class BackupRetention : public ::testing::TestWithParam<RetentionCase> {};

TEST_P(BackupRetention, DeletesTheOldestBeyondTheLimits)
{
    EXPECT_EQ(backupsToDelete(GetParam().archives, GetParam().limits), GetParam().deleted);
}

const std::string a = "SavedArks 2026-12-13 04-00-00.zip";
// This one and the next share a second, and the one marked (2) is the newer. Plain text order
// would put them the other way round, as a space sorts before a dot.
const std::string b = "SavedArks 2026-12-14 04-00-00.zip";
const std::string c = "SavedArks 2026-12-14 04-00-00 (2).zip";
const std::string d = "SavedArks 2026-12-15 10-00-00.zip";

// In SizeLimit the three newest make 4 + 4 + 4 = 12 and fit exactly; the oldest would make 16 and
// goes. Foreign files count towards neither limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, BackupRetention,
    ::testing::Values(
        RetentionCase{"WithinBoth", {{a, 1}, {b, 1}}, {3, 10}, {}},
        RetentionCase{"CountLimit", {{b, 1}, {d, 1}, {a, 1}, {c, 1}}, {2, 10 * kGiB}, {b, a}},
        RetentionCase{"SizeLimit", {{a, 4}, {b, 4}, {c, 4}, {d, 4}}, {20, 12}, {a}},
        RetentionCase{"ExactlyAtTheSizeLimit", {{a, 5}, {d, 5}}, {20, 10}, {}},
        // A smaller older one is not kept once a newer one did not fit: what remains is the latest, unbroken.
        RetentionCase{"NothingOlderThanTheFirstThatDoesNotFit", {{a, 1}, {b, 9}, {d, 5}}, {20, 10}, {b, a}},
        RetentionCase{"NewestKeptAloneOverTheSizeLimit", {{a, 1}, {d, 30 * kGiB}}, {20, 20 * kGiB}, {a}},
        RetentionCase{"NewestKeptWhenNoneMayBeKept", {{a, 1}, {d, 1}}, {0, 10}, {a}},
        RetentionCase{"ForeignFilesUntouched",
                      {{"SavedArks 2026-12-12 04-00-00.zip.partial", 9},
                       {"notes.txt", 9},
                       {"SavedArks 2026-12-12 04-00-00 (1).zip", 9},
                       {"SavedArks 2026-12-12.zip", 9},
                       {"savedarks 2026-12-12 04-00-00.zip", 9},
                       {a, 1},
                       {d, 1}},
                      {1, 10},
                      {a}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BackupArchiveName, ReadsBackTheStampItWasMadeFrom)
{
    // The last number tells archives of the same second apart: 0 adds nothing, 1 gives (2) and 11
    // gives (12), which has two digits.
    for (const BackupStamp stamp : {BackupStamp{2026, 12, 15, 4, 0, 0, 0}, BackupStamp{2027, 1, 2, 23, 59, 58, 1},
                                    BackupStamp{2027, 1, 2, 23, 59, 58, 11}}) {
        const std::string name = backupArchiveName(stamp);
        EXPECT_EQ(backupStampOf(name), stamp) << name;
    }
    EXPECT_EQ(backupArchiveName({2026, 12, 15, 4, 0, 0, 0}), "SavedArks 2026-12-15 04-00-00.zip");
    EXPECT_EQ(backupArchiveName({2026, 12, 15, 4, 0, 0, 1}), "SavedArks 2026-12-15 04-00-00 (2).zip");
}

}  // namespace

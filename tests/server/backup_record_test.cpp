/*
 * Checks that a backup record survives being written as text and read back, and what the reader
 * does with text it can only partly use. One test builds a record by adding and removing archives
 * and compares the exact text; a table then feeds texts to `parseBackupRecord` and compares whole
 * records, the next number included. Text without the expected first line gives no record at all,
 * while an unusable entry line costs only that entry.
 */
#include "server/backup_record.h"

#include <gtest/gtest.h>

namespace {

TEST(BackupRecord, ReadsBackWhatItWrote)
{
    BackupRecord record;
    record.add("SavedArks 2026-12-15 04-00-00.zip", BackupKind::Regular);
    record.add("SavedArks 2020-01-01 00-00-00.zip", BackupKind::BeforeRestore);
    record.add("SavedArks 2026-12-15 04-00-00 (2).zip", BackupKind::Regular);
    // The three archives took the numbers 1 to 3. Removing the first does not free its number, so
    // the text still says next 4 and its entries begin at 2.
    record.remove("SavedArks 2026-12-15 04-00-00.zip");

    const std::string text = backupRecordText(record);

    EXPECT_EQ(text, "Harbrix world backups 1\tnext 4\n"
                    "2\tbefore-restore\tSavedArks 2020-01-01 00-00-00.zip\n"
                    "3\tregular\tSavedArks 2026-12-15 04-00-00 (2).zip\n");
    EXPECT_EQ(parseBackupRecord(text), record);
}

struct RecordCase {
    const char *name;
    std::string text;
    // `std::nullopt` means the whole text is refused, unlike a record with some lines left out.
    std::optional<BackupRecord> record;
};

void PrintTo(const RecordCase &c, std::ostream *out) { *out << c.name; }

class BackupRecordText : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BackupRecordText, ReadsWhatCanBeTrusted) { EXPECT_EQ(parseBackupRecord(GetParam().text), GetParam().record); }

// In the long case `c.zip` is listed as 7 and again as 8, and the first line wins. The line
// numbered 18446744073709551615 is left out too: it is the largest 64-bit number, so no next
// number could follow it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BackupRecordText,
    ::testing::Values(RecordCase{"NotARecord", "SavedArks 2026-12-15 04-00-00.zip\n", std::nullopt},
                      RecordCase{"Empty", "", std::nullopt},
                      RecordCase{"WindowsLineEnds", "Harbrix world backups 1\tnext 8\r\n7\tregular\ta.zip\r\n",
                                 BackupRecord{8, {{"a.zip", 7, BackupKind::Regular}}}},
                      // An unreadable line's archive is only kept; a path never names a file outside the folder.
                      RecordCase{"LinesThatCannotBeReadAreLeftOut",
                                 "Harbrix world backups 1\tnext 9\n"
                                 "x\tregular\ta.zip\n"
                                 "3\tcopied\tb.zip\n"
                                 "4\tregular\t..\\SavedArks\\TheIsland_WP.ark\n"
                                 "5\tregular\t../notes.txt\n"
                                 "6\tregular\t\n"
                                 "6\tregular\td.zip\r\r\n"
                                 "18446744073709551615\tregular\te.zip\n"
                                 "7\tregular\tc.zip\n"
                                 "8\tregular\tc.zip\n",
                                 BackupRecord{9, {{"c.zip", 7, BackupKind::Regular}}}},
                      // Edited by hand: the next archive still comes after every recorded one.
                      RecordCase{"NextIsAfterEveryRecordedOne", "Harbrix world backups 1\tnext 2\n40\tregular\ta.zip\n",
                                 BackupRecord{41, {{"a.zip", 40, BackupKind::Regular}}}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace

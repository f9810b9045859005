/*
 * Feeds SteamCMD output to the progress reader in chunks and checks the stage, percentage and
 * words it arrives at. The reader keeps state between calls: an unfinished line or terminal
 * sequence waits for the next chunk, and progress holds until a complete, recognized line replaces
 * it. The table checks the state after the last chunk, while the final test checks the result of
 * each read call.
 */
#include "server/steamcmd_progress_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Stage = InstallProgress::Stage;

struct ProgressCase {
    const char *name;
    // SteamCMD's output, in the chunks it arrives in.
    std::vector<std::string> chunks;
    // Holds the stage, then the percentage, then SteamCMD's own words, which stay empty unless the
    // stage is OtherState or Failed.
    InstallProgress expected;
};

void PrintTo(const ProgressCase &row, std::ostream *out) { *out << row.name; }

// Serves as the known starting point in many rows: if a later chunk is to be ignored, the result
// must still be Downloading at 42.17.
const std::string kDownloading42 = " Update state (0x61) downloading, progress: 42.17 (9051234567 / 21463728128)\r\n";

class SteamCmdProgressReaderTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(SteamCmdProgressReaderTest, ReadsWhereTheInstallStands)
{
    // A new reader for each row keeps a partial line from one case out of the next.
    SteamCmdProgressReader reader;
    for (const std::string &chunk : GetParam().chunks)
        reader.read(chunk);
    // Progress is looked at only after the last chunk, so a row shows where the sequence ends and
    // not the steps between.
    const InstallProgress &progress = reader.progress();
    EXPECT_EQ(progress.stage, GetParam().expected.stage);
    // This must be an ASSERT: it ends the test on a mismatch, so the expected percentage is not
    // dereferenced below when it is empty.
    ASSERT_EQ(progress.percent.has_value(), GetParam().expected.percent.has_value());
    if (progress.percent) {
        EXPECT_DOUBLE_EQ(*progress.percent, *GetParam().expected.percent);
    }
    EXPECT_EQ(progress.state, GetParam().expected.state);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SteamCmdProgressReaderTest,
    ::testing::Values(
        ProgressCase{"Downloading", {kDownloading42}, {Stage::Downloading, 42.17, {}}},
        ProgressCase{"Verifying",
                     {" Update state (0x81) verifying update, progress: 80.00 (17170982502 / 21463728128)\n"},
                     {Stage::Verifying, 80.0, {}}},
        ProgressCase{"VerifyingAnInstall",
                     {" Update state (0x5) verifying install, progress: 3.10 (665375571 / 21463728128)\n"},
                     {Stage::Verifying, 3.1, {}}},
        ProgressCase{"Committing",
                     {" Update state (0x101) committing, progress: 99.90 (21442264400 / 21463728128)\n"},
                     {Stage::Committing, 99.9, {}}},
        ProgressCase{"Preallocating",
                     {" Update state (0x11) preallocating, progress: 7.00 (1502460969 / 21463728128)\n"},
                     {Stage::Preallocating, 7.0, {}}},
        ProgressCase{"AStateWithoutAStageOfItsOwnKeepsItsWords",
                     {" Update state (0x3) reconfiguring, progress: 0.00 (0 / 0)\n"},
                     {Stage::OtherState, 0.0, "reconfiguring"}},
        ProgressCase{"Installed",
                     {kDownloading42, "Success! App '2430930' fully installed.\r\n"},
                     {Stage::Installed, 100.0, {}}},
        ProgressCase{"FailedWithSteamCmdsWords",
                     {kDownloading42, "Error! App '2430930' state is 0x202 after update job.\r\n"},
                     {Stage::Failed, std::nullopt, "App '2430930' state is 0x202 after update job."}},
        ProgressCase{"FailedInCapitals",
                     {"ERROR! Failed to install app '2430930' (No subscription)\n"},
                     {Stage::Failed, std::nullopt, "Failed to install app '2430930' (No subscription)"}},
        ProgressCase{
            "SteamCmdUpdatingItself",
            {"[  0%] Checking for available updates...\n", "[ 42%] Downloading update (16,530 of 39,357 KB)...\n"},
            {Stage::UpdatingSteamCmd, 42.0, {}}},
        ProgressCase{"SteamCmdVerifyingItself",
                     {"[ 42%] Downloading update (16,530 of 39,357 KB)...\n", "[----] Verifying installation...\n"},
                     {Stage::UpdatingSteamCmd, std::nullopt, {}}},
        ProgressCase{"SteamCmdFullyUpdated", {"[100%] Download Complete.\n"}, {Stage::UpdatingSteamCmd, 100.0, {}}},
        ProgressCase{"ALineSplitAnywhere",
                     {" Update state (0x61) downloading, progr", "ess: 42.", "17 (9051234567 / 2146372812", "8)\r\n"},
                     {Stage::Downloading, 42.17, {}}},
        ProgressCase{"HalfAPercentageIsNotTakenForOne",
                     {kDownloading42, " Update state (0x61) downloading, progress: 4"},
                     {Stage::Downloading, 42.17, {}}},
        ProgressCase{"UpdatesWrittenOverOneLineWithCarriageReturns",
                     {" Update state (0x61) downloading, progress: 10.00 (1 / 10)\r Update state (0x61) downloading, "
                      "progress: 20.00 (2 / 10)\r Update state (0x61) downloading, progress: 30.00 (3 / 10)\r"},
                     {Stage::Downloading, 30.0, {}}},
        ProgressCase{"TerminalSequencesBetweenTheWords",
                     {"\x1b]0;steamcmd\x07\x1b[32m Update state (0x61) \x1b[1mdownloading\x1b[0m, progress: "
                      "55.50 (1 / 2)\x1b[0m\r\n"},
                     {Stage::Downloading, 55.5, {}}},
        ProgressCase{"ASequenceSplitOverChunks",
                     {" Update state (0x61) downloading, progress: 6\x1b[3", "2m1.00 (1 / 2)\n"},
                     {Stage::Downloading, 61.0, {}}},
        ProgressCase{"APercentageGoesBackWhenTheStateChanges",
                     {" Update state (0x61) downloading, progress: 100.00 (10 / 10)\n",
                      " Update state (0x81) verifying update, progress: 5.00 (1 / 20)\n"},
                     {Stage::Verifying, 5.0, {}}},
        ProgressCase{"OtherLinesLeaveItAsItWas",
                     {kDownloading42, "Loading Steam API...OK\n", "Logging in user 'anonymous' to Steam Public...OK\n",
                      "Waiting for user info...OK\n"},
                     {Stage::Downloading, 42.17, {}}},
        ProgressCase{"GarbageLeavesItAsItWas",
                     {kDownloading42, std::string("\xff\xfe\x00\x01garbage", 12), "\n",
                      " Update state (0x61) downloading, progress: lots\n",
                      " Update state (0x61) downloading, progress: nan (1 / 2)\n", " Update state (0x61)\n",
                      " Update state (0x61 downloading, progress: 50.00\n",
                      " Update state (0x61) downloading, progress: 250.00 (1 / 2)\n", "[ abc] Downloading\n"},
                     {Stage::Downloading, 42.17, {}}},
        ProgressCase{"AStateWithoutAPercentage",
                     {kDownloading42, " Update state (0x81) verifying update\n"},
                     {Stage::Verifying, std::nullopt, {}}},
        ProgressCase{"ALongLineIsSkippedWholeItsEndIncluded",
                     {std::string(2000, 'x'), " Update state (0x61) downloading, progress: 77.00 (1 / 2)\n"},
                     {Stage::Starting, std::nullopt, {}}},
        ProgressCase{"NothingReadYet",
                     {"Redirecting stderr to 'C:\\steamcmd\\logs\\stderr.txt'\n"},
                     {Stage::Starting, std::nullopt, {}}}),
    [](const ::testing::TestParamInfo<ProgressCase> &info) { return std::string(info.param.name); });

TEST(SteamCmdProgressReader, SaysWhetherAChunkChangedTheProgress)
{
    SteamCmdProgressReader reader;
    // No line break has come yet, so the text is held back and nothing changes.
    EXPECT_FALSE(reader.read(" Update state (0x61) downloading, progr"));
    // The rest of the line completes the percentage, and the joined line takes the progress from
    // its starting state to Downloading at 42.17.
    EXPECT_TRUE(reader.read("ess: 42.17 (1 / 2)\n"));
    // This line is read in full and its byte counts differ from the previous ones, but stage and
    // percentage are the same, so it does not count as a change.
    EXPECT_FALSE(reader.read(kDownloading42));
    EXPECT_FALSE(reader.read("Waiting for user info...OK\n"));
    // Both the stage and the percentage move here, from Downloading at 42.17 to Installed at 100.
    EXPECT_TRUE(reader.read("Success! App '2430930' fully installed.\n"));
}

}  // namespace

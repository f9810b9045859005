// The real server files: each loads, and saving it unchanged keeps every
// section, key and value.
#include "ini_file/ini_handler.h"
#include "ini_file_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kFile = QStringLiteral("GameUserSettings.ini");

// A file that cannot be opened is only a non-fatal failure here: the function goes on and returns
// no bytes. The caller's assertion that the bytes are not empty is what then ends the test.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(HARBRIX_FIXTURES_DIR "/ini/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class RealServerFile : public ::testing::TestWithParam<const char *> {};

TEST_P(RealServerFile, SurvivesALoadAndASaveUnchanged)
{
    const QByteArray bytes = fixture(GetParam());
    ASSERT_FALSE(bytes.isEmpty());
    IniTestFolder folder;
    folder.write(kFile, bytes);
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, kHiddenSections), std::nullopt);
    const IniDocument &original = handler.originalConfig();
    ASSERT_FALSE(original.sectionNames().empty());
    ASSERT_EQ(awaitSave(handler), std::nullopt);

    const IniDocument saved = IniDocument::parse(folder.read(kFile).toStdString());
    EXPECT_EQ(saved, handler.config());
    std::vector<std::string> expectedOrder;
    // The expected order is built in two passes: the visible sections in file order, then the
    // hidden ones in the order of kHiddenSections, not of the file. A file with sections A, H, B
    // and H hidden has to come back as A, B, H.
    for (const std::string &section : original.sectionNames()) {
        if (std::find(kHiddenSections.begin(), kHiddenSections.end(), section) == kHiddenSections.end())
            expectedOrder.push_back(section);
    }
    for (const std::string &hidden : kHiddenSections) {
        if (original.containsSection(hidden))
            expectedOrder.push_back(hidden);
    }
    EXPECT_EQ(saved.sectionNames(), expectedOrder);
    for (const std::string &section : original.sectionNames())
        EXPECT_EQ(saved.entriesOf(section), original.entriesOf(section)) << section;
    // Compared by name, so that this check does not depend on sectionNames() listing the default
    // section.
    EXPECT_EQ(saved.entriesOf("default"), original.entriesOf("default"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealServerFile,
                         ::testing::Values("server-with-mods.ini", "server-minimal.ini", "server-crlf.ini"),
                         [](const auto &info) {
                             std::string name = info.param;
                             // GoogleTest takes no '-' or '.' in a parameter name, so
                             // "server-crlf.ini" becomes "servercrlfini". The shortened names have
                             // to stay distinct.
                             std::erase_if(name, [](char c) { return c == '-' || c == '.'; });
                             return name;
                         });

TEST(RealServerFile, KeepsTheNineJoinedSessionsOfTheClientSection)
{
    const IniDocument document = IniDocument::parse(fixture("server-with-mods.ini").toStdString());
    const std::optional<std::vector<std::string>> sessions =
        document.valuesOf("/Script/ShooterGame.ShooterGameUserSettings", "LastJoinedSessionPerCategory");
    ASSERT_TRUE(sessions.has_value());
    EXPECT_EQ(sessions->size(), 9u);
    EXPECT_EQ(document.valueOf("/Script/Engine.GameSession", "MaxPlayers"), "40");
    // Section names match by exact letter case, so the lower-case spelling finds nothing in the
    // same document.
    EXPECT_EQ(document.valueOf("/script/engine.gamesession", "MaxPlayers"), std::nullopt);
}

TEST(RealServerFile, ReadsAnEmptyValueAndALastLineWithoutLineEnd)
{
    const IniDocument document = IniDocument::parse(fixture("server-minimal.ini").toStdString());
    // A key with nothing after its '=' is present with an empty value, which differs from the
    // std::nullopt of a missing one.
    EXPECT_EQ(document.valueOf("ServerSettings", "ActiveEvent"), "");
    EXPECT_EQ(document.valueOf("ServerSettings", "AllowHitMarkers"), "True");
}

}  // namespace

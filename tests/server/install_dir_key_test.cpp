// One folder under several names, on disk: spelled otherwise, reached through
// symbolic links, or not made yet.
#include "server/activity_history.h"
#include "server/install_dir_key.h"
#include "server/process_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Two names for a folder, and whether they lead to the same one.
struct FolderNamesCase {
    const char *name;
    // Paths below the test's folder, which holds worlds/island, worlds/scorched
    // and the links island-link -> worlds/island, chain-link -> island-link and
    // worlds-link -> worlds.
    const char *one;
    const char *other;
    bool same;
};

void PrintTo(const FolderNamesCase &names, std::ostream *out) { *out << names.name; }

class InstallDirIdentity : public ::testing::TestWithParam<FolderNamesCase> {
protected:
    void SetUp() override
    {
#if defined(Q_OS_WIN)
        // Skipping in SetUp keeps the test's body from running too.
        GTEST_SKIP() << "QFile::link makes shortcuts on Windows, not links the file system follows.";
#endif
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("worlds/island")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("worlds/scorched")));
        // The links are made from full paths, so they resolve whatever the working directory is.
        // The second points at the first, which makes a chain of two.
        ASSERT_TRUE(QFile::link(at("worlds/island"), at("island-link")));
        ASSERT_TRUE(QFile::link(at("island-link"), at("chain-link")));
        ASSERT_TRUE(QFile::link(at("worlds"), at("worlds-link")));
    }

    // filePath only joins the parts and cleans nothing, so dots, doubled slashes and trailing
    // slashes reach the code under test as the table spells them.
    QString at(const char *relative) const { return QDir(m_root.path()).filePath(QLatin1String(relative)); }
    std::string path(const char *relative) const { return at(relative).toStdString(); }

private:
    // Every test gets its own folder, removed with its links afterwards.
    QTemporaryDir m_root;
};

TEST_P(InstallDirIdentity, GivesOneKeyToOneFolderAndTwoToTwo)
{
    const std::string one = path(GetParam().one);
    const std::string other = path(GetParam().other);
    // Only whether the keys are equal matters, not what they look like. sameInstallDir has to
    // agree with them.
    EXPECT_EQ(installDirKey(one) == installDirKey(other), GetParam().same)
        << installDirKey(one).toStdString() << " / " << installDirKey(other).toStdString();
    EXPECT_EQ(sameInstallDir(one, other), GetParam().same);
}

// worlds/./scorched/../island/ comes down to worlds/island, and chain-link leads through
// island-link to the same place. A folder not made yet cannot be resolved as a whole, but the part
// that exists still can: worlds-link/center is worlds/center because worlds-link is worlds.
// Backslashes separate folders here on systems other than Windows as well.
INSTANTIATE_TEST_SUITE_P(
    Folders, InstallDirIdentity,
    ::testing::Values(FolderNamesCase{"SpelledOtherwise", "worlds/island", "worlds/./scorched/../island/", true},
                      FolderNamesCase{"WithBackslashes", "worlds/island", "worlds\\island", true},
                      FolderNamesCase{"ThroughASymbolicLink", "worlds/island", "island-link", true},
                      FolderNamesCase{"ThroughAChainOfLinks", "worlds/island", "chain-link", true},
                      FolderNamesCase{"BelowALinkedFolder", "worlds/island", "worlds-link/island", true},
                      FolderNamesCase{"TwoFolders", "worlds/island", "worlds/scorched", false},
                      FolderNamesCase{"ALinkToAnotherFolder", "worlds/scorched", "chain-link", false},
                      FolderNamesCase{"NotMadeYetSpelledOtherwise", "worlds/center", "worlds//center/", true},
                      FolderNamesCase{"NotMadeYetBelowALinkedFolder", "worlds/center", "worlds-link/center", true},
                      FolderNamesCase{"NotMadeYetAndAnother", "worlds/center", "worlds/valguero", false},
                      FolderNamesCase{"NotMadeYetBelowAnExistingOne", "worlds/island/center", "worlds/island", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The registry and the history follow one server under both its names.
TEST_P(InstallDirIdentity, TheRegistryAndTheHistoryKeepOneServerForBothNames)
{
    // Declared before the registry, which holds a pointer to it, so that it is destroyed after it.
    ActivityHistory history;
    ProcessRegistry registry(nullptr, &history);
    const std::string one = path(GetParam().one);
    const std::string other = path(GetParam().other);
    // The owner is made under one name and looked up under the other.
    ServerOwner &owner = registry.owner(one);
    EXPECT_EQ(registry.ownerOf(other) == &owner, GetParam().same);
    history.record(one, QStringLiteral("Started"), QStringLiteral("by the host"),
                   QDateTime(QDate(2026, 12, 14), QTime(4, 0)));
    // Exactly one event also means that making the owner recorded nothing of its own.
    EXPECT_EQ(history.of(other).size(), GetParam().same ? 1 : 0);
}

}  // namespace

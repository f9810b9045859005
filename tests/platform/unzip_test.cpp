#include "platform/unzip.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below `root`, as paths relative to it.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

class UnzipTest : public ::testing::Test {
protected:
    // The archive lies beside the target, inside a sandbox that catches escapes.
    UnzipResult unpack(const QList<ZipEntry> &entries, bool stored = false)
    {
        QFile archive(archivePath());
        EXPECT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write(makeZip(entries, stored));
        archive.close();
        return unzip(archivePath(), target());
    }

    QString archivePath() const { return sandbox.filePath(QStringLiteral("steamcmd.zip")); }
    QString target() const { return sandbox.filePath(QStringLiteral("deep/steamcmd")); }

    QTemporaryDir sandbox;
};

TEST_F(UnzipTest, UnpacksFilesAndDirectoriesInOrder)
{
    const UnzipResult result = unpack({{"steamcmd.exe", "program", true},
                                       {"package/", {}},
                                       {"bin/nested/tool.dll", "tool"},
                                       {"empty.txt", ""},
                                       {"a/../inside.txt", "still inside"}});
    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_TRUE(result.skippedEntries.isEmpty());
    EXPECT_EQ(contentOf(target() + "/steamcmd.exe"), "program");
    EXPECT_EQ(contentOf(target() + "/bin/nested/tool.dll"), "tool");
    EXPECT_EQ(contentOf(target() + "/inside.txt"), "still inside");
    EXPECT_TRUE(QFileInfo(target() + "/empty.txt").isFile());
    EXPECT_TRUE(QFileInfo(target() + "/package").isDir());
    EXPECT_TRUE(QFileInfo(target() + "/steamcmd.exe").isExecutable());
    EXPECT_FALSE(QFileInfo(target() + "/bin/nested/tool.dll").isExecutable());
}

TEST_F(UnzipTest, ReplacesWhatWasThere)
{
    ASSERT_TRUE(QDir().mkpath(target()));
    QFile old(target() + "/steamcmd.exe");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer program");
    old.close();
    ASSERT_FALSE(unpack({{"steamcmd.exe", "new"}}).error);
    EXPECT_EQ(contentOf(target() + "/steamcmd.exe"), "new");
}

struct EscapeCase {
    const char *name;
    QString entry;
};

void PrintTo(const EscapeCase &row, std::ostream *out) { *out << row.name; }

class UnzipEscapeTest : public UnzipTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(UnzipEscapeTest, SkipsTheEntryAndUnpacksTheOthers)
{
    const UnzipResult result = unpack({{"first.txt", "1"}, {GetParam().entry, "escaped"}, {"last.txt", "2"}});
    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_EQ(result.skippedEntries, QStringList{GetParam().entry});
    // Nothing landed anywhere but the two honest entries (and the archive beside the target).
    EXPECT_EQ(filesBelow(sandbox.path()),
              (QStringList{"deep/steamcmd/first.txt", "deep/steamcmd/last.txt", "steamcmd.zip"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnzipEscapeTest,
    ::testing::Values(EscapeCase{"ParentStep", "../escaped.txt"},
                      EscapeCase{"BackslashParentStep", "..\\escaped.txt"},
                      EscapeCase{"ParentStepsAfterAFolder", "a/../../escaped.txt"},
                      EscapeCase{"MixedSeparators", "a\\..\\../deep/../escaped.txt"},
                      EscapeCase{"IntoASiblingWithTheSamePrefix", "../steamcmd-evil/escaped.txt"},
                      EscapeCase{"AbsolutePath", "/tmp/escaped.txt"},
                      EscapeCase{"AbsoluteBackslashPath", "\\escaped.txt"},
                      EscapeCase{"DriveLetter", "C:/escaped.txt"},
                      EscapeCase{"DriveLetterBackslash", "C:\\escaped.txt"},
                      EscapeCase{"DriveRelative", "c:escaped.txt"},
                      EscapeCase{"TheTargetItself", "./"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, FirstFailureEndsTheUnpacking)
{
    // "blocker" is a file, so nothing can be created below it.
    const UnzipResult result = unpack({{"first.txt", "1"}, {"blocker", "file"}, {"blocker/x.txt", "x"}, {"last.txt", "2"}});
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->contains(target() + "/blocker")) << result.error->toStdString();
    EXPECT_EQ(filesBelow(target()), (QStringList{"blocker", "first.txt"}));
}

TEST_F(UnzipTest, AFileThatCannotBeCreatedIsNamed)
{
    const UnzipResult result = unpack({{"taken/", {}}, {"taken", "a file where a folder is"}, {"last.txt", "2"}});
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->startsWith("Cannot create file " + target() + "/taken")) << result.error->toStdString();
    EXPECT_FALSE(QFileInfo::exists(target() + "/last.txt"));
}

TEST_F(UnzipTest, ADamagedEntryFails)
{
    QByteArray archive = makeZip({{"first.txt", "good"}, {"damaged.txt", "checksummed content"}, {"last.txt", "2"}}, true);
    const qsizetype at = archive.indexOf("checksummed content");
    ASSERT_GE(at, 0);
    archive[at] = 'C';
    QFile file(archivePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
    file.close();

    const UnzipResult result = unzip(archivePath(), target());
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->contains("damaged.txt")) << result.error->toStdString();
    EXPECT_EQ(filesBelow(target()), QStringList{"first.txt"});
}

TEST_F(UnzipTest, NotAnArchiveFails)
{
    QFile file(archivePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html>not a zip</html>");
    file.close();
    const UnzipResult result = unzip(archivePath(), target());
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->contains(archivePath()));
    EXPECT_FALSE(QFileInfo::exists(target()));
}

}  // namespace

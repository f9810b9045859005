#include "platform/unzip.h"
#include "support/file_size_limit.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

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
    ASSERT_TRUE(result) << result.failure().reason.toStdString();
    EXPECT_TRUE(result.value().skippedEntries.isEmpty());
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
    ASSERT_TRUE(unpack({{"steamcmd.exe", "new"}}));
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
    ASSERT_TRUE(result) << result.failure().reason.toStdString();
    EXPECT_EQ(result.value().skippedEntries, QStringList{GetParam().entry});
    // Nothing landed anywhere but the two honest entries (and the archive beside the target).
    EXPECT_EQ(filesBelow(sandbox.path()),
              (QStringList{"deep/steamcmd/first.txt", "deep/steamcmd/last.txt", "steamcmd.zip"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnzipEscapeTest,
    ::testing::Values(EscapeCase{"ParentStep", "../escaped.txt"}, EscapeCase{"BackslashParentStep", "..\\escaped.txt"},
                      EscapeCase{"ParentStepsAfterAFolder", "a/../../escaped.txt"},
                      EscapeCase{"MixedSeparators", "a\\..\\../deep/../escaped.txt"},
                      EscapeCase{"IntoASiblingWithTheSamePrefix", "../steamcmd-evil/escaped.txt"},
                      EscapeCase{"AbsolutePath", "/tmp/escaped.txt"},
                      EscapeCase{"AbsoluteBackslashPath", "\\escaped.txt"}, EscapeCase{"DriveLetter", "C:/escaped.txt"},
                      EscapeCase{"DriveLetterBackslash", "C:\\escaped.txt"},
                      EscapeCase{"DriveRelative", "c:escaped.txt"}, EscapeCase{"TheTargetItself", "./"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, FirstFailureEndsTheUnpacking)
{
    // "blocker" is a file, so nothing can be created below it.
    const UnzipResult result =
        unpack({{"first.txt", "1"}, {"blocker", "file"}, {"blocker/x.txt", "x"}, {"last.txt", "2"}});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().reason.contains(target() + "/blocker")) << result.failure().reason.toStdString();
    EXPECT_EQ(filesBelow(target()), (QStringList{"blocker", "first.txt"}));
}

TEST_F(UnzipTest, AFileThatCannotBeCreatedIsNamed)
{
    const UnzipResult result = unpack({{"taken/", {}}, {"taken", "a file where a folder is"}, {"last.txt", "2"}});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().reason.startsWith("Cannot create file " + target() + "/taken"))
        << result.failure().reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target() + "/last.txt"));
}

// Changes a field of `name`'s local header and of its directory record alike.
void patchEntry(QByteArray &archive, const QByteArray &name, int localOffset, int centralOffset, quint32 value)
{
    const auto put = [&archive, value](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            archive[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const QByteArray local = QByteArray("PK\x03\x04", 4);
    const QByteArray central = QByteArray("PK\x01\x02", 4);
    for (qsizetype at = archive.indexOf(local); at >= 0; at = archive.indexOf(local, at + 1)) {
        if (archive.mid(at + 30, name.size()) == name)
            put(at + localOffset);
    }
    for (qsizetype at = archive.indexOf(central); at >= 0; at = archive.indexOf(central, at + 1)) {
        if (archive.mid(at + 46, name.size()) == name)
            put(at + centralOffset);
    }
}

struct DamageCase {
    const char *name;
    ZipEntry entry;
    bool stored;
    std::function<void(QByteArray &archive)> damage;
    QString errorPart;
};

void PrintTo(const DamageCase &row, std::ostream *out) { *out << row.name; }

class UnzipDamageTest : public UnzipTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UnzipDamageTest, FailsClearlyAndWritesNothingOfTheEntry)
{
    QByteArray archive = makeZip({{"first.txt", "good"}, GetParam().entry, {"last.txt", "2"}}, GetParam().stored);
    GetParam().damage(archive);
    QFile file(archivePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
    file.close();

    const UnzipResult result = unzip(archivePath(), target());
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().reason.contains(GetParam().entry.name)) << result.failure().reason.toStdString();
    EXPECT_TRUE(result.failure().reason.contains(GetParam().errorPart)) << result.failure().reason.toStdString();
    EXPECT_FALSE(result.failure().reason.contains("error -"))
        << "a bare code says nothing: " << result.failure().reason.toStdString();
    // Nothing of the damaged entry, not even a part of it beside its place.
    EXPECT_EQ(filesBelow(target()), QStringList{"first.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Damages, UnzipDamageTest,
    ::testing::Values(DamageCase{"ChangedContent",
                                 {"damaged.txt", "checksummed content"},
                                 true,
                                 [](QByteArray &archive) { archive[archive.indexOf("checksummed content")] = 'C'; },
                                 "does not match its CRC-32 checksum"},
                      DamageCase{"WrongChecksum",
                                 {"damaged.txt", "checksummed content"},
                                 false,
                                 [](QByteArray &archive) { patchEntry(archive, "damaged.txt", 14, 16, 0x12345678); },
                                 "does not match its CRC-32 checksum"},
                      DamageCase{"DeclaredSizeLargerThanItsData",
                                 {"damaged.txt", QByteArray(5000, 'x')},
                                 false,
                                 [](QByteArray &archive) { patchEntry(archive, "damaged.txt", 22, 24, 9000); },
                                 "declares 9000 bytes, but it holds 5000"},
                      DamageCase{"StoredSizeLargerThanItsData",
                                 {"damaged.txt", "short"},
                                 true,
                                 [](QByteArray &archive) { patchEntry(archive, "damaged.txt", 22, 24, 6); },
                                 "declares 6 bytes, but it holds 5"},
                      DamageCase{"Encrypted",
                                 {"damaged.txt", "secret program", true, "password"},
                                 false,
                                 [](QByteArray &) {},
                                 "is encrypted"}),
    [](const auto &info) { return std::string(info.param.name); });

// Bytes that do not compress, the same in every run.
QByteArray noise(qsizetype size)
{
    QRandomGenerator random(42);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

struct LimitCase {
    const char *name;
    QList<ZipEntry> entries;
    UnzipLimits limits;
    QString errorPart;
};

void PrintTo(const LimitCase &row, std::ostream *out) { *out << row.name; }

class UnzipLimitTest : public UnzipTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(UnzipLimitTest, RefusesTheArchiveBeforeWritingAnything)
{
    QFile archive(archivePath());
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(makeZip(GetParam().entries));
    archive.close();

    const UnzipResult result = unzip(archivePath(), target(), {}, GetParam().limits);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().reason.startsWith("Cannot unpack " + archivePath()))
        << result.failure().reason.toStdString();
    EXPECT_TRUE(result.failure().reason.contains(GetParam().errorPart)) << result.failure().reason.toStdString();
    EXPECT_TRUE(filesBelow(target()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Limits, UnzipLimitTest,
                         ::testing::Values(
                             // Lowered bounds, so that the case needs no large archive.
                             LimitCase{"MoreThanTheTotalSize",
                                       {{"a.bin", noise(60000)}, {"b.bin", noise(60000)}},
                                       UnzipLimits{100 * 1024, 100, 1 << 20},
                                       "would take 117 KB, more than the 100 KB"},
                             // The default bounds: 8 MB of zeros in an archive of a few KB.
                             LimitCase{"GrowsTooMuch",
                                       {{"steamcmd.exe", "small"}, {"zeros.bin", QByteArray(8 << 20, '\0')}},
                                       UnzipLimits{},
                                       "to 8.0 MB, more than 100 times its size"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, ASmallButCompressibleArchiveIsWithinBounds)
{
    const UnzipResult result = unpack({{"zeros.bin", QByteArray(512 * 1024, '\0')}});
    ASSERT_TRUE(result) << result.failure().reason.toStdString();
    EXPECT_EQ(QFileInfo(target() + "/zeros.bin").size(), 512 * 1024);
}

TEST_F(UnzipTest, TheCheckSeesTheWholeFileBeforeItTakesItsPlace)
{
    const QByteArray program = noise(200000);
    QStringList checked;
    const UnpackedFileCheck check = [&](const QString &destination, const QString &unpacked) -> Result<Done> {
        checked.append(QFileInfo(destination).fileName());
        EXPECT_NE(unpacked, destination);
        EXPECT_EQ(QFileInfo(unpacked).absolutePath(), QFileInfo(destination).absolutePath()) << "written beside it";
        EXPECT_FALSE(QFileInfo::exists(destination)) << "in its place before the check";
        EXPECT_EQ(contentOf(unpacked), destination.endsWith("steamcmd.exe") ? program : QByteArray("1"));
        if (destination.endsWith("steamcmd.exe"))
            return Failure{QStringLiteral("not signed")};
        return Done{};
    };
    QFile archive(archivePath());
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(makeZip({{"first.txt", "1"}, {"steamcmd.exe", program, true}, {"last.txt", "2"}}));
    archive.close();

    const UnzipResult result = unzip(archivePath(), target(), check);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().reason, QStringLiteral("not signed"));
    EXPECT_EQ(result.failure().refusedDestination, target() + "/steamcmd.exe");
    EXPECT_EQ(checked, (QStringList{"first.txt", "steamcmd.exe"}));
    EXPECT_EQ(filesBelow(target()), QStringList{"first.txt"});
}

struct LinkCase {
    const char *name;
    QString link;  // in the target folder
    QString linkTarget;  // relative to the sandbox
    QString entry;
};

void PrintTo(const LinkCase &row, std::ostream *out) { *out << row.name; }

class UnzipLinkTest : public UnzipTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(UnzipLinkTest, ALinkInTheFolderLeadsNoEntryOut)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "links are made differently on Windows";
#endif
    ASSERT_TRUE(QDir().mkpath(target()));
    ASSERT_TRUE(QDir().mkpath(sandbox.filePath("elsewhere")));
    ASSERT_TRUE(QFile::link(sandbox.filePath(GetParam().linkTarget), target() + "/" + GetParam().link));

    const UnzipResult result = unpack({{"first.txt", "1"}, {GetParam().entry, "escaped"}, {"last.txt", "2"}});
    ASSERT_TRUE(result) << result.failure().reason.toStdString();
    EXPECT_EQ(result.value().skippedEntries, QStringList{GetParam().entry});
    EXPECT_TRUE(filesBelow(sandbox.filePath("elsewhere")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sandbox.filePath("missing")));
    EXPECT_EQ(contentOf(target() + "/last.txt"), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Links, UnzipLinkTest,
    ::testing::Values(LinkCase{"FolderLinkedElsewhere", "public", "elsewhere", "public/escaped.txt"},
                      LinkCase{"DeeperBelowTheLink", "public", "elsewhere", "public/a/b/escaped.txt"},
                      LinkCase{"FileLinkedElsewhere", "steamcmd.exe", "elsewhere/steamcmd.exe", "steamcmd.exe"},
                      LinkCase{"LinkToNowhere", "public", "missing", "public/escaped.txt"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, ALinkThatStaysInsideIsFollowed)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "links are made differently on Windows";
#endif
    ASSERT_TRUE(QDir().mkpath(target() + "/package"));
    ASSERT_TRUE(QFile::link(target() + "/package", target() + "/alias"));
    const UnzipResult result = unpack({{"alias/inside.txt", "inside"}});
    ASSERT_TRUE(result) << result.failure().reason.toStdString();
    EXPECT_TRUE(result.value().skippedEntries.isEmpty());
    EXPECT_EQ(contentOf(target() + "/package/inside.txt"), "inside");
}

TEST_F(UnzipTest, AWriteThatStopsShortLeavesNothingOfTheFile)
{
    if (!FileSizeLimit::available())
        GTEST_SKIP() << "needs a per-process file size limit";
    QFile archive(archivePath());
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(makeZip({{"first.txt", "1"}, {"steamcmd.exe", noise(300000), true}, {"last.txt", "2"}}));
    archive.close();

    const UnzipResult result = [this] {
        const FileSizeLimit full(100000);
        return unzip(archivePath(), target());
    }();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().reason.startsWith("Cannot write file " + target() + "/steamcmd.exe: "))
        << result.failure().reason.toStdString();
    // The system's own reason, as it stands on Linux.
    EXPECT_TRUE(result.failure().reason.endsWith(": the file would be larger than the system allows"))
        << result.failure().reason.toStdString();
    EXPECT_EQ(filesBelow(target()), QStringList{"first.txt"});
}

TEST_F(UnzipTest, NotAnArchiveFails)
{
    QFile file(archivePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html>not a zip</html>");
    file.close();
    const UnzipResult result = unzip(archivePath(), target());
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().reason.contains(archivePath()));
    EXPECT_FALSE(QFileInfo::exists(target()));
}

}  // namespace

#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

TEST(RegularFile, OpensAFileForReading)
{
    QTemporaryDir dir;
    QFile written(dir.filePath(QStringLiteral("TheIsland_WP.ark")));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("island");
    written.close();

    QFile file(written.fileName());
    const Result<Done> opened = openRegularFile(file);

    ASSERT_TRUE(opened) << opened.failure().reason.toStdString();
    EXPECT_EQ(file.readAll(), "island");
}

struct NotAFileCase {
    const char *name;
    // Makes what stands at `path`; false where this system cannot.
    bool (*make)(const QString &path);
};

void PrintTo(const NotAFileCase &c, std::ostream *out) { *out << c.name; }

class RegularFileRefuses : public ::testing::TestWithParam<NotAFileCase> {};

// A pipe put where a file was found a moment ago is refused at once: opened
// as a file, it would wait for a writer that never comes.
TEST_P(RegularFileRefuses, AnythingButARegularFileAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entry"));
    if (!GetParam().make(path))
        GTEST_SKIP() << "this system cannot make it";

    QFile file(path);
    const Result<Done> opened = openRegularFile(file);

    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.failure().reason.isEmpty());
    EXPECT_FALSE(file.isOpen());
}

bool makePipe(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool makeFolder(const QString &path) { return QDir().mkpath(path); }

bool makeNothing(const QString &) { return true; }

INSTANTIATE_TEST_SUITE_P(Entries, RegularFileRefuses,
                         ::testing::Values(NotAFileCase{"Missing", makeNothing}, NotAFileCase{"Folder", makeFolder},
                                           NotAFileCase{"Pipe", makePipe}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

// Whether a folder takes the user's files, found out before anything is written
// there: the folders are real ones on disk, made as a host would meet them.
#include "platform/folder_writability.h"
#include "support/unwritable_folder.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct WritabilityCase {
    const char *name;
    // The folder to judge, made below `own` as it needs to stand; empty where
    // this system has no such folder.
    QString (*make)(const QDir &own);
    // What the refusal says, "" when the folder is taken.
    const char *refusal;
};

void PrintTo(const WritabilityCase &given, std::ostream *out) { *out << given.name; }

QString notThereYet(const QDir &own) { return own.filePath(QStringLiteral("not/yet")); }

QString belowAFile(const QDir &own)
{
    QFile file(own.filePath(QStringLiteral("a-file")));
    return file.open(QIODevice::WriteOnly) ? own.filePath(QStringLiteral("a-file/server")) : QString();
}

QString belowTheSystemsOwn(const QDir &) { return unwritableFolder() + QStringLiteral("/harbrix-server"); }

// A drive letter no drive has, as a USB disk's is while it is not plugged in.
QString onADriveNotThere(const QDir &)
{
#ifdef Q_OS_WIN
    for (char letter = 'Z'; letter >= 'D'; --letter) {
        const QString root = QStringLiteral("%1:/").arg(QLatin1Char(letter));
        if (!QFileInfo::exists(root))
            return root + QStringLiteral("Harbrix/server");
    }
#endif
    return {};  // every path here starts at a root that is there
}

// Explorer marks the folders it customises read-only, which Windows does not
// apply to a folder.
QString markedReadOnly(const QDir &own)
{
#ifdef Q_OS_WIN
    const QString folder = own.filePath(QStringLiteral("customised"));
    if (own.mkdir(QStringLiteral("customised")) &&
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser) &&
        !QFileInfo(folder).isWritable())
        return folder;
#endif
    (void)own;
    return {};  // the mode bits are the folder's permissions here
}

// Everything below `folder`, to see that the check leaves nothing behind.
QStringList everythingIn(const QString &folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found.append(entries.next());
    return found;
}

class FolderWritability : public ::testing::TestWithParam<WritabilityCase> {};

TEST_P(FolderWritability, RefusesOnlyWhatTakesNoFileAndMakesNothing)
{
    const QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const QString folder = GetParam().make(QDir(own.path()));
    // A folder marked read-only would keep the temporary folder from going.
    const auto unmark = qScopeGuard([&own] {
        QFile::setPermissions(own.filePath(QStringLiteral("customised")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (folder.isEmpty())
        GTEST_SKIP() << "no such folder on this system";
    const QStringList before = everythingIn(own.path());

    const std::optional<QString> problem = folderWriteProblem(QDir::toNativeSeparators(folder).toStdString());

    const QString refusal = QString::fromUtf8(GetParam().refusal);
    if (refusal.isEmpty())
        EXPECT_FALSE(problem) << problem->toStdString();
    else
        EXPECT_TRUE(problem && problem->contains(refusal)) << (problem ? problem->toStdString() : "taken");
    EXPECT_EQ(everythingIn(own.path()), before) << "the check made or left something";
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderWritability,
                         ::testing::Values(WritabilityCase{"NotThereYet", notThereYet, ""},
                                           WritabilityCase{"BelowAFile", belowAFile, "a-file is a file, not a folder."},
                                           WritabilityCase{"BelowTheSystemsOwn", belowTheSystemsOwn,
                                                           "You cannot write to "},
                                           WritabilityCase{"OnADriveNotThere", onADriveNotThere, ""},
                                           WritabilityCase{"MarkedReadOnly", markedReadOnly, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

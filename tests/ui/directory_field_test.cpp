// A folder field: its folder picker and its hint line.
#include "platform/native_path.h"
#include "ui/directory_field.h"
#include "ui/path_hint.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The system's picker, here Qt's own dialog, is worked as a user would: pick a folder, accept.
TEST(DirectoryField, BrowseFillsTheFieldFromTheFolderPicker)
{
    QTemporaryDir disk;
    const QString picked = disk.filePath(QStringLiteral("Ark Server"));
    ASSERT_TRUE(QDir().mkpath(picked));
    DirectoryField field(QStringLiteral("installDir"), QStringLiteral("App Install Directory"));
    field.lineEdit()->setText(QStringLiteral("previous"));
    field.show();

    QTest::mouseClick(field.browseButton(), Qt::LeftButton);
    auto *picker = field.findChild<QFileDialog *>(QStringLiteral("folderChooser"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->fileMode(), QFileDialog::Directory);
    picker->setDirectory(disk.path());
    picker->selectFile(picked);
    static_cast<QDialog *>(picker)->accept();

    EXPECT_EQ(field.lineEdit()->text(), windowsPath(picked));
    // Typed over, not set: Undo brings the earlier text back.
    field.lineEdit()->undo();
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("previous"));
}

TEST(DirectoryField, CancellingThePickerKeepsTheText)
{
    DirectoryField field(QStringLiteral("installDir"), QStringLiteral("App Install Directory"));
    field.lineEdit()->setText(QStringLiteral("kept"));
    field.show();
    QTest::mouseClick(field.browseButton(), Qt::LeftButton);
    auto *picker = field.findChild<QFileDialog *>(QStringLiteral("folderChooser"));
    ASSERT_NE(picker, nullptr);
    picker->reject();
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("kept"));
}

struct StartCase {
    const char *name;
    const char *fieldText;  // below the temporary folder; "" for an empty field
    const char *expected;  // below the temporary folder; nullptr for the home folder
};

void PrintTo(const StartCase &startCase, std::ostream *out) { *out << startCase.name; }

class PickerStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(PickerStartTest, OpensAtTheNearestFolderThatExists)
{
    QTemporaryDir disk;
    ASSERT_TRUE(QDir().mkpath(disk.filePath(QStringLiteral("steamcmd"))));
    DirectoryField field(QStringLiteral("commandPath"), QStringLiteral("Command Path"));
    QString start;
    field.setFolderChooser([&](QWidget *, const QString &, const QString &folder, auto) { start = folder; });
    const QString text = QString::fromUtf8(GetParam().fieldText);
    field.lineEdit()->setText(text.isEmpty() ? text : QDir::toNativeSeparators(disk.path()) + text);
    QTest::mouseClick(field.browseButton(), Qt::LeftButton);

    const QString expected =
        GetParam().expected ? disk.path() + QString::fromUtf8(GetParam().expected) : QDir::homePath();
    EXPECT_EQ(QDir::cleanPath(start), QDir::cleanPath(expected));
}

INSTANTIATE_TEST_SUITE_P(Fields, PickerStartTest,
                         ::testing::Values(StartCase{"Existing", "\\steamcmd", "/steamcmd"},
                                           StartCase{"MissingBelowExisting", "\\steamcmd\\new\\deeper", "/steamcmd"},
                                           StartCase{"Empty", "", nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

// A slow answer for an older text never replaces the answer for the newer one.
TEST(PathHint, ShowsOnlyTheAnswerForTheLatestRequest)
{
    PathHint hint;
    std::atomic<bool> release = false;
    std::atomic<bool> slowDone = false;
    hint.requestNow([&] {
        while (!release)
            QThread::yieldCurrentThread();
        slowDone = true;
        return QStringLiteral("older");
    });
    hint.requestNow([] { return QStringLiteral("newer"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint.text() == QStringLiteral("newer"); }, 5000));

    release = true;
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    ASSERT_TRUE(slowDone);
    QCoreApplication::processEvents();
    EXPECT_EQ(hint.text(), QStringLiteral("newer"));
}

TEST(PathHint, LooksOnceTheEditsPause)
{
    PathHint hint;
    std::atomic<int> looks = 0;
    for (const char *text : {"a", "ab", "abc"}) {
        hint.request([&looks, text = QString::fromUtf8(text)] {
            ++looks;
            return text;
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint.text() == QStringLiteral("abc"); }, 5000));
    EXPECT_EQ(looks, 1);
}

}  // namespace

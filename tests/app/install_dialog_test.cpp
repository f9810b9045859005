// The install dialog: what it shows, and what it keeps and stores.
#include "console/console_lines.h"
#include "app/install_dialog.h"
#include "platform/native_path.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "support/home_page_driver.h"
#include "support/install_fixture.h"
#include "support/unwritable_folder.h"
#include "ui/directory_field.h"
#include "ui/path_hint.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using InstallDialogTest = InstallFixture;

QLineEdit *field(const InstallDialog &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

// The labels of the form's rows that are shown, top to bottom.
QStringList shownRows(const InstallDialog &dialog)
{
    const auto *form = dialog.findChild<QFormLayout *>();
    QStringList labels;
    for (int row = 0; row < form->rowCount(); ++row) {
        const auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        if (label->isVisibleTo(&dialog))
            labels.append(label->text());
    }
    return labels;
}

TEST_F(InstallDialogTest, ShowsTheStoredValuesInAScrollableBody)
{
    SettingsService settings(store);
    settings.useAnonymousAccess(false);
    settings.loginId("gaben");
    settings.password("hunter2");
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(dialog->windowTitle(), "Please confirm the following data");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_NE(dialog->findChild<QScrollArea *>(), nullptr);
    EXPECT_EQ(shownRows(*dialog), (QStringList{"SteamCMD folder", "App Install Directory", "Use Anonymous Access",
                                               "Login ID", "Password", "Two Factor Code"}));
    EXPECT_EQ(field(*dialog, "commandPath")->text().toStdString(), commandPathText());
    EXPECT_EQ(field(*dialog, "appInstallDir")->text().toStdString(), installDirectory());
    EXPECT_EQ(field(*dialog, "loginId")->text(), "gaben");
    EXPECT_EQ(field(*dialog, "password")->text(), "hunter2");
    EXPECT_EQ(field(*dialog, "password")->displayText(), QString(7, u'•'));
    EXPECT_EQ(field(*dialog, "twoFactorCode")->text(), "");
    EXPECT_FALSE(dialog->findChild<QCheckBox *>("useAnonymousAccess")->isChecked());
    EXPECT_NE(buttonLabelled(dialog, "Cancel"), nullptr);
    EXPECT_NE(buttonLabelled(dialog, "Confirm and Run"), nullptr);
}

// A relative directory would be read from wherever Harbrix runs; an empty
// one stands for SteamCMD's.
TEST_F(InstallDialogTest, ARelativeInstallDirectoryIsRefusedAndNothingIsInstalled)
{
    SettingsService settings(store);
    const std::string stored = settings.server(firstServerId).appInstallDir();
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    QSignalSpy confirmed(dialog, &InstallDialog::confirmed);
    setText(*dialog, "appInstallDir", "arkserver");
    buttonLabelled(dialog, "Confirm and Run")->click();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(confirmed.count(), 0);
    const auto *error = dialog->findChild<QLabel *>(QStringLiteral("appInstallDirError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("Give the whole path of the folder")))
        << error->text().toStdString();
    EXPECT_EQ(settings.server(firstServerId).appInstallDir(), stored);

    setText(*dialog, "appInstallDir", "");
    EXPECT_FALSE(error->isVisible());
    buttonLabelled(dialog, "Cancel")->click();
}

struct UnwritableInstallCase {
    const char *field;
    const char *error;
};

class UnwritableInstallFolder : public InstallDialogTest,
                                public ::testing::WithParamInterface<UnwritableInstallCase> {};

// Refused before SteamCMD is fetched or run: nothing is written into a folder the user cannot write.
TEST_P(UnwritableInstallFolder, IsRefusedWithItsReasonAndNothingIsInstalled)
{
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    QSignalSpy confirmed(dialog, &InstallDialog::confirmed);
    setText(*dialog, GetParam().field, QDir(unwritableFolder()).filePath(QStringLiteral("harbrix")));
    buttonLabelled(dialog, "Confirm and Run")->click();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(confirmed.count(), 0);
    const auto *error = dialog->findChild<QLabel *>(QLatin1String(GetParam().error));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(
        error->text().startsWith(QStringLiteral("You cannot write to ") + QDir::toNativeSeparators(unwritableFolder())))
        << error->text().toStdString();
    buttonLabelled(dialog, "Cancel")->click();
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableInstallFolder,
                         ::testing::Values(UnwritableInstallCase{"appInstallDir", "appInstallDirError"},
                                           UnwritableInstallCase{"commandPath", "commandPathError"}),
                         [](const auto &info) { return std::string(info.param.field); });

TEST_F(InstallDialogTest, AnonymousAccessHidesTheLoginFieldsAndKeepsTheirTexts)
{
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownRows(*dialog), (QStringList{"SteamCMD folder", "App Install Directory", "Use Anonymous Access"}));

    setAnonymous(*dialog, false);
    setText(*dialog, "loginId", "gaben");
    setText(*dialog, "password", "hunter2");
    setText(*dialog, "twoFactorCode", "K3Y");
    setAnonymous(*dialog, true);
    EXPECT_EQ(shownRows(*dialog).size(), 3);
    setAnonymous(*dialog, false);
    EXPECT_EQ(shownRows(*dialog).size(), 6);
    EXPECT_EQ(field(*dialog, "loginId")->text(), "gaben");
    EXPECT_EQ(field(*dialog, "password")->text(), "hunter2");
    EXPECT_EQ(field(*dialog, "twoFactorCode")->text(), "K3Y");
}

TEST_F(InstallDialogTest, HiddenLoginFieldsAreStillStored)
{
    FakeChild::installAt(QString::fromStdString(commandPathText()) + "/steamcmd.exe");
    confirmInstall([](InstallDialog &dialog) {
        setAnonymous(dialog, false);
        setText(dialog, "loginId", "hidden-login");
        setText(dialog, "password", "hidden-password");
        setAnonymous(dialog, true);
    });
    waitForEntries(4);
    const SettingsService settings(store);
    EXPECT_TRUE(settings.useAnonymousAccess());
    EXPECT_EQ(settings.loginId(), "hidden-login");
    EXPECT_EQ(settings.password(), "hidden-password");
}

TEST_F(InstallDialogTest, TheTwoFactorCodeIsNeverStored)
{
    FakeChild::installAt(QString::fromStdString(commandPathText()) + "/steamcmd.exe");
    confirmInstall([](InstallDialog &dialog) {
        setAnonymous(dialog, false);
        setText(dialog, "twoFactorCode", "K3Y42");
    });
    waitForEntries(4);

    InstallDialog *reopened = openInstallDialog(*home);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(field(*reopened, "twoFactorCode")->text(), "");
    for (const char *key : {"twoFactorCode", "loginId", "password", "commandPath", "appInstallDir"})
        EXPECT_NE(store.text(key), std::optional<std::string>("K3Y42")) << key;
}

class ReturnKeyTest : public InstallFixture, public ::testing::WithParamInterface<std::tuple<const char *, Qt::Key>> {};

// Return in a field is no confirmation: the dialog stays open and nothing is stored or run.
TEST_P(ReturnKeyTest, DoesNothingInAField)
{
    const auto [fieldName, key] = GetParam();
    FakeChild::installAt(QString::fromStdString(commandPathText()) + "/steamcmd.exe");
    const QPointer<InstallDialog> dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    setAnonymous(*dialog, false);
    QLineEdit *edit = field(*dialog, fieldName);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::keyClick(edit, key);
    QCoreApplication::processEvents();

    EXPECT_TRUE(dialog && dialog->isVisible());
    EXPECT_FALSE(home->isBusy());
    EXPECT_FALSE(home->isConsoleVisible());
    EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(steamCmd.hasRun());
    EXPECT_NE(store.text("commandPath"), std::optional<std::string>(commandPathText() + "x"));
    EXPECT_NE(store.text("loginId"), std::optional<std::string>("x"));
}

INSTANTIATE_TEST_SUITE_P(Fields, ReturnKeyTest,
                         ::testing::Combine(::testing::Values("commandPath", "appInstallDir", "loginId", "password",
                                                              "twoFactorCode"),
                                            ::testing::Values(Qt::Key_Return, Qt::Key_Enter)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Qt::Key_Return ? "Return" : "Enter");
                         });

// A button that has the focus is still pressed by Return: the user picked that one.
TEST_F(InstallDialogTest, ReturnPressesTheFocusedButton)
{
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton *cancel = buttonLabelled(dialog, QStringLiteral("Cancel"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_TRUE(
        QTest::qWaitFor([dialog = QPointer<InstallDialog>(dialog)] { return !dialog || !dialog->isVisible(); }, 5000));
    EXPECT_FALSE(home->isBusy());
    EXPECT_FALSE(steamCmd.hasRun());
}

TEST_F(InstallDialogTest, IsWideEnoughForARealInstallPathAndItsTitle)
{
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    const QString path = QStringLiteral("D:\\SteamLibrary\\steamapps\\common\\ARK Survival Ascended Dedicated Server");
    QLineEdit *installDir = field(*dialog, "appInstallDir");
    installDir->setText(path);
    QCoreApplication::processEvents();

    // The text area inside the frame holds the whole path.
    const int textRoom =
        installDir->contentsRect().width() - installDir->textMargins().left() - installDir->textMargins().right() - 4;
    EXPECT_GE(textRoom, installDir->fontMetrics().horizontalAdvance(path));
    EXPECT_FALSE(dialog->findChild<QScrollArea *>()->horizontalScrollBar()->isVisible());
    // A title bar shows the title beside its buttons.
    EXPECT_GE(dialog->width(), dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 150);
}

// The folder picker stands in for the system's; what it picks is what the install uses.
TEST_F(InstallDialogTest, BrowseFillsTheFieldWithThePickedFolder)
{
    const QString picked = onDisk(QStringLiteral("picked steamcmd"));
    ASSERT_TRUE(QDir().mkpath(picked));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(commandPathText())));
    QStringList startFolders;
    confirmInstall([&](InstallDialog &dialog) {
        dialog.commandPathField()->setFolderChooser(
            [&](QWidget *, const QString &, const QString &start, std::function<void(const QString &)> chosen) {
                startFolders.append(start);
                chosen(picked);
            });
        QTest::mouseClick(dialog.commandPathField()->browseButton(), Qt::LeftButton);
        EXPECT_EQ(field(dialog, "commandPath")->text(), windowsPath(picked));
        FakeChild::installAt(picked + QStringLiteral("/steamcmd.exe"));
    });
    waitForEntries(4);
    // It opened where the field pointed: the SteamCMD directory exists on the test disk.
    EXPECT_EQ(startFolders, QStringList{QString::fromStdString(commandPathText())});
    EXPECT_EQ(store.text("commandPath"), std::optional<std::string>(windowsPath(picked).toStdString()));
    EXPECT_TRUE(steamCmd.hasRun());
}

TEST_F(InstallDialogTest, HintsSayWhatTheFoldersHold)
{
    FakeChild::installAt(QString::fromStdString(commandPathText()) + "/steamcmd.exe");
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    PathHint *steamCmdHint = dialog->commandPathField()->hint();
    PathHint *serverHint = dialog->appInstallDirField()->hint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return steamCmdHint->text() == QStringLiteral("steamcmd.exe found"); }, 5000))
        << steamCmdHint->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return serverHint->text() == QStringLiteral("no server here yet"); }, 5000))
        << serverHint->text().toStdString();

    FakeChild::installAt(QString::fromStdString(installDirectory()) +
                         QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe"));
    QTest::keyClicks(field(*dialog, "commandPath"), QStringLiteral("2"));
    QTest::keyClick(field(*dialog, "appInstallDir"), Qt::Key_End);
    QTest::keyClicks(field(*dialog, "appInstallDir"), QStringLiteral("/"));
    QTest::keyClick(field(*dialog, "appInstallDir"), Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return steamCmdHint->text() == QStringLiteral("SteamCMD will be downloaded here"); }, 5000))
        << steamCmdHint->text().toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return serverHint->text() == QStringLiteral("server installed (build found)"); }, 5000))
        << serverHint->text().toStdString();
}

}  // namespace

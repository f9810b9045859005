// The install dialog: what it shows, and what it keeps and stores.
#include "app/install_dialog.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "support/home_page_driver.h"
#include "support/install_fixture.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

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
    EXPECT_EQ(shownRows(*dialog), (QStringList{"Command Path", "App Install Directory", "Use Anonymous Access",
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

TEST_F(InstallDialogTest, AnonymousAccessHidesTheLoginFieldsAndKeepsTheirTexts)
{
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownRows(*dialog), (QStringList{"Command Path", "App Install Directory", "Use Anonymous Access"}));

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

}  // namespace

// The two names of a server: the host's own in Harbrix, and the session name
// players search for, which the server's GameUserSettings.ini holds.
#include "app/home_page.h"
#include "console/console_lines.h"
#include "hosting/command_runner.h"
#include "hosting/session_name.h"
#include "ini_file/file_text_encoding.h"
#include "ini_file/ini_document.h"
#include "ini_file/settings_backups.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"

#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks how the session name is read from a server's settings file, and how Add Server writes it
// there while the host's own name goes to the preferences. The reading tests give sessionNameOf()
// one file each. The others use a first server that has only a directory and a second one with a
// fake server installed, and go through the real dialog. Writing finishes some time after Add, so
// those tests wait for the file or the label to change before they check the rest.
const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");
const QString kSettingsBelowInstallDir = QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini");

// Creates the missing folders first, since QFile does not. Opening for writing empties an existing
// file, and the bytes are flushed when the QFile goes out of scope, so a reader sees them all once
// this returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a wait can poll
// a path that may not exist yet.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// No file means that none is written for the case; an empty optional in name means that no session
// name may be reported.
struct ReadCase {
    const char *what;
    std::optional<QByteArray> file;
    std::optional<std::string> name;
};

class SessionNameReading : public testing::TestWithParam<ReadCase> {};

TEST_P(SessionNameReading, GivesTheSessionNameOfTheServersFile)
{
    // A new folder for each case, so the one without a file cannot find what another has written.
    const QTemporaryDir dir;
    if (GetParam().file)
        writeFile(dir.path() + kSettingsBelowInstallDir, *GetParam().file);
    EXPECT_EQ(sessionNameOf(dir.path().toStdString()), GetParam().name) << GetParam().what;
}

QByteArray utf16(const std::string &utf8)
{
    return QByteArray::fromStdString(encodeFileText(utf8, FileTextEncoding::Utf16LittleEndian));
}

// Missing file, missing key, empty value and unparsable text must all give no name, not an empty
// one. The UTF-16 case also has CRLF line ends, whose carriage return must not end up in the name.
// The tests are numbered because the descriptions contain spaces, which GoogleTest does not allow
// in names.
INSTANTIATE_TEST_SUITE_P(
    Files, SessionNameReading,
    testing::Values(ReadCase{"UTF-8", "[SessionSettings]\nSessionName=Mine PvE\nPort=7777\n", "Mine PvE"},
                    ReadCase{
                        "UTF-16 as the game writes it",
                        utf16("[ServerSettings]\r\nRCONPort=27020\r\n[SessionSettings]\r\nSessionName=わたしの島\r\n"),
                        "わたしの島"},
                    ReadCase{"no file", std::nullopt, std::nullopt},
                    ReadCase{"no session name", "[ServerSettings]\nRCONPort=27020\n", std::nullopt},
                    ReadCase{"empty session name", "[SessionSettings]\nSessionName=\n", std::nullopt},
                    ReadCase{"a file that does not parse", "[SessionSettings]\nnot a setting\n", std::nullopt}),
    [](const testing::TestParamInfo<ReadCase> &info) { return "Case" + std::to_string(info.index); });

// The first server owns a directory without any file; the second directory holds the fake server
// but no settings file until a test writes one.
class TwoServerNames : public testing::Test {
protected:
    void SetUp() override
    {
        forgetServers();
        SettingsService settings(loadedPreferenceStore());
        settings.commandPath("");
        settings.server(firstServerId).appInstallDir(firstDir().toStdString());
        FakeChild::installAt(secondDir() + kServerBelowInstallDir);
    }

    void TearDown() override { forgetServers(); }

    // Run before and after each test, because an added server and the choice of it stay in the
    // shared preferences.
    static void forgetServers()
    {
        PreferenceStore &store = loadedPreferenceStore();
        SettingsService settings(store);
        for (const ServerId id : settings.serverIds())
            settings.removeServer(id);
        store.remove(preference_keys::chosenServer.name);
        settings.server(firstServerId).appInstallDir("");
    }

    QString firstDir() const { return dirs.path() + QStringLiteral("/first"); }
    QString secondDir() const { return dirs.path() + QStringLiteral("/second"); }
    QString secondSettings() const { return secondDir() + kSettingsBelowInstallDir; }

    // Adds the installed server in secondDir() through "Add Server…" with both of its names.
    static void addWithBothNames(MyHomePage &home, const QString &installDir)
    {
        buttonLabelled(&home, QStringLiteral("Add Server…"))->click();
        QDialog *dialog = shownDialog(&home, QStringLiteral("addServerDialog"));
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("newServerNameField"))->setText(QStringLiteral("Test box"));
        auto *session = dialog->findChild<QLineEdit *>(QStringLiteral("newServerSessionNameField"));
        ASSERT_TRUE(session);
        session->setText(QStringLiteral("Ragnarok PvE – friends welcome"));
        dialog->findChild<QLineEdit *>(QStringLiteral("newServerInstallDirField"))->setText(installDir);
        // This option needs a server in the directory, which SetUp has installed there.
        buttonLabelled(dialog, QStringLiteral("A server is installed in this directory already"))->click();
        buttonLabelled(dialog, QStringLiteral("Add"))->click();
    }

    // A missing label and a hidden one both read as empty. isVisibleTo() asks about the label
    // relative to the home screen, so the result does not depend on the window itself being shown.
    static QString sessionShown(const MyHomePage &home)
    {
        const auto *label = home.findChild<QLabel *>(QStringLiteral("sessionNameLabel"));
        return label && label->isVisibleTo(&home) ? label->text() : QString();
    }

    QTemporaryDir dirs;
    FakeChild child;
};

// Starts from a file with another session name and an RCON port of 27021. The name has to change,
// the port has to survive, and the old file has to be kept once as a backup.
TEST_F(TwoServerNames, AddServerWritesTheSessionNameIntoTheServersFileKeepingTheRestAndABackup)
{
    const QByteArray before =
        "[ServerSettings]\nRCONEnabled=True\nRCONPort=27021\n[SessionSettings]\nSessionName=Old\n";
    writeFile(secondSettings(), before);
    MyHomePage home;
    home.show();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    EXPECT_EQ(sessionShown(home), QString()) << "the first server has no file";

    addWithBothNames(home, secondDir());
    // The write comes after the dialog has closed; the file is parsed only once its bytes differ
    // from those written above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(secondSettings()) != before; }, 10000));
    const IniDocument written = IniDocument::parse(readFile(secondSettings()).toStdString());
    EXPECT_EQ(written.valueOf("SessionSettings", "SessionName"), "Ragnarok PvE – friends welcome");
    EXPECT_EQ(written.valueOf("ServerSettings", "RCONPort"), "27021");
    ASSERT_EQ(SettingsBackups::list(secondSettings()).size(), 1);
    // The list shows the host's own name, while the label below shows the one that players see.
    // Mixing up the two fields would fail one of these checks.
    EXPECT_EQ(home.findChild<QComboBox *>(QStringLiteral("serverList"))->currentText(), QStringLiteral("Test box"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sessionShown(home) == QStringLiteral("Players see: Ragnarok PvE – friends welcome"); }, 5000))
        << sessionShown(home).toStdString();
}

// Nothing is in the second directory but the fake server, so the file must be created. RCONEnabled
// was not set by this test, so finding it shows that a whole settings file was laid down and not
// just the one key.
TEST_F(TwoServerNames, AServerWithoutItsFileGetsTheApplicationsCopyWithTheSessionName)
{
    MyHomePage home;
    home.show();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    addWithBothNames(home, secondDir());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sessionNameOf(secondDir().toStdString()) == "Ragnarok PvE – friends welcome"; }, 10000))
        << home.consoleLines().entries().join(u'|').toStdString();
    const IniDocument written = IniDocument::parse(readFile(secondSettings()).toStdString());
    EXPECT_EQ(written.valueOf("SessionSettings", "SessionName"), "Ragnarok PvE – friends welcome");
    EXPECT_EQ(written.valueOf("ServerSettings", "RCONEnabled"), "True");
}

// A refusal's words take room of their own: the dialog grows for them instead of squeezing its fields.
TEST_F(TwoServerNames, AddServersRefusalIsShownWholeBesideAWholeDirectoryField)
{
    MyHomePage home;
    home.show();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    buttonLabelled(&home, QStringLiteral("Add Server…"))->click();
    QDialog *dialog = shownDialog(&home, QStringLiteral("addServerDialog"));
    ASSERT_TRUE(dialog);
    // Heights are compared below, and the layout has given the widgets their sizes only once the
    // dialog is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The first server's directory is taken already, which makes Add refuse and show its message.
    dialog->findChild<QLineEdit *>(QStringLiteral("newServerInstallDirField"))->setText(firstDir());
    buttonLabelled(dialog, QStringLiteral("Add"))->click();
    // The new text asks for a new layout through posted events; they have to be handled before the
    // heights are read.
    QCoreApplication::processEvents();

    const auto *error = dialog->findChild<QLabel *>(QStringLiteral("newServerError"));
    ASSERT_TRUE(error && error->isVisible());
    // heightForWidth() gives the height that the wrapped text needs at the label's present width;
    // anything less would cut off lines.
    EXPECT_GE(error->height(), error->heightForWidth(error->width())) << error->text().toStdString();
    for (const QLineEdit *field : dialog->findChildren<QLineEdit *>())
        EXPECT_GE(field->height(), field->sizeHint().height()) << field->objectName().toStdString();
    dialog->close();
}

}  // namespace

/*
 * Follows the settings screen from opening to the end of its load, successful or not, and through
 * being closed halfway. The screen reads the base file first, then the server's file, and adds to
 * the document in memory what the server's file lacks; a missing file is instead created from the
 * application's copy, with no merge. Most checks compare the screen's document with one built here
 * by parsing the expected text, and the file's bytes with what was written before. The last tests
 * hold back the thread pool or delete the page early, so the order of their steps matters.
 */
#include "ini_file/game_settings_location.h"
#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "ini_file/ini_handler.h"
#include "game_settings_test_support.h"
#include "preferences/settings_service.h"
#include "server/rcon_settings.h"
#include "ui/guard_banner.h"
#include "ui/spinner.h"
#include "ui/title_bar.h"

#include <QSemaphore>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Has Windows line ends and a key repeated within a client section, and must still load. Tests
// compare the file with these bytes afterwards, so even a change of line ends would be noticed.
const QByteArray kServerFile = "[/Script/ShooterGame.ShooterGameUserSettings]\r\n"
                               "LastJoinedSessionPerCategory=\" \"\r\n"
                               "LastJoinedSessionPerCategory=Island\r\n"
                               "[ServerSettings]\r\n"
                               "DifficultyOffset=1.0\r\n"
                               "ServerPVE=True\r\n"
                               "[SessionSettings]\r\n"
                               "SessionName=Mine\r\n"
                               "[/Script/Engine.GameUserSettings]\r\n"
                               "bUseDesiredScreenHeight=False\r\n";

// Works on its own copy, taken by value, and gives what the screen should hold after loading the
// given document.
IniDocument withoutHiddenSections(IniDocument document)
{
    for (const std::string &section : hiddenSettingsSections())
        document.eraseSection(section);
    return document;
}

// The application's copy as seeding writes it: the remote console on, on the
// game's default port, with the admin password that the seeding chose.
IniDocument seededCopyWith(const std::string &adminPassword)
{
    // Starts from the same resource text that seeding uses, so a changed resource needs no change
    // here. The three values set below are the ones in which a seeded file differs from it.
    IniDocument document = IniDocument::parse(seedResourceText().toStdString());
    document.setValue("ServerSettings", "RCONEnabled", "True");
    document.setValue("ServerSettings", "RCONPort", "27020");
    document.setValue("ServerSettings", "ServerAdminPassword", adminPassword);
    return document;
}

std::string adminPasswordOf(const IniDocument &document)
{
    // A missing key and an empty password both give "", which the strength check in isSeededCopy
    // then refuses.
    return document.valueOf("ServerSettings", "ServerAdminPassword").value_or("");
}

// Whether `written` is the application's copy as seeding writes it, with a
// strong admin password: 20 or more letters and digits.
bool isSeededCopy(const QByteArray &written)
{
    // The password differs from file to file, so it is read out of the file and put into the
    // expected copy. The comparison then covers everything else, and the pattern judges the
    // password on its own.
    const IniDocument document = IniDocument::parse(written.toStdString());
    const QString password = QString::fromStdString(adminPasswordOf(document));
    return document == seededCopyWith(password.toStdString()) &&
           QRegularExpression(QStringLiteral("^[A-Za-z0-9]{20,}$")).match(password).hasMatch();
}

bool formShowsKeyOf(const GameSettingsPage &page, const QString &section)
{
    // The colon and slash enclose the whole section name: "SessionSettings" is looked for as
    // ":SessionSettings/", which a longer name ending in the same word does not match. The page
    // must have a form.
    return page.form()->rowNames().filter(QStringLiteral(":") + section + QStringLiteral("/")).size() > 0;
}

TEST(GameSettingsLoading, ShowsOnlyASpinnerUntilTheFileIsLoaded)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    install.writeSettings(kServerFile);
    const auto opened = openGameSettings();

    // Looked at directly after opening, before the wait below lets the load end.
    auto *spinner = opened->page->findChild<Spinner *>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(spinner->isSpinning());
    // The title bar and save button do not exist yet, which is more than being invisible.
    EXPECT_EQ(opened->page->findChild<TitleBar *>(), nullptr);
    EXPECT_EQ(opened->page->saveButton(), nullptr);

    ASSERT_TRUE(awaitLoadingEnded(*opened->page));
    // The spinner outlives the load, hidden and stopped, so the pointer taken earlier is still
    // good here.
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(spinner->isSpinning());
}

TEST(GameSettingsLoading, LoadsAnExistingFileAtOnceWithTheClientSectionsHidden)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    install.writeSettings(kServerFile);
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    ASSERT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();
    // No base file was written in this test, so the expected document is the server's file alone,
    // less the hidden sections.
    EXPECT_EQ(*opened->page->iniConfig(), withoutHiddenSections(IniDocument::parse(kServerFile.toStdString())));
    EXPECT_TRUE(formShowsKeyOf(*opened->page, QStringLiteral("SessionSettings")));
    EXPECT_FALSE(formShowsKeyOf(*opened->page, QStringLiteral("/Script/ShooterGame.ShooterGameUserSettings")));
    EXPECT_FALSE(formShowsKeyOf(*opened->page, QStringLiteral("/Script/Engine.GameUserSettings")));
    // Hiding sections happens in the document only; the file keeps them.
    EXPECT_EQ(install.readSettings(), kServerFile);
}

TEST(GameSettingsLoading, CompletesAnExistingFileFromTheBaseFileWithoutReplacingValues)
{
    const ScopedWorkingDirectory workingDirectory;
    // Each part tries one rule: a key before any section, a key the server's file already has, a
    // key it lacks, a section it lacks, and a section that is hidden.
    workingDirectory.writeBaseFile("BeforeAnySection=1\n"
                                   "[ServerSettings]\n"
                                   "DifficultyOffset=5.0\n"
                                   "XPMultiplier=2.0\n"
                                   "[BaseOnly]\n"
                                   "Alpha=1\n"
                                   "[/Script/Engine.GameUserSettings]\n"
                                   "FromBase=1\n");
    const InstalledTestServer install;
    install.writeSettings(kServerFile);
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    ASSERT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();
    // DifficultyOffset keeps the server's 1.0 against the base file's 5.0. XPMultiplier joins the
    // existing section and BaseOnly comes in whole. The key outside a section and the hidden
    // section's FromBase do not arrive.
    EXPECT_EQ(*opened->page->iniConfig(), IniDocument::parse("[ServerSettings]\n"
                                                             "DifficultyOffset=1.0\n"
                                                             "ServerPVE=True\n"
                                                             "XPMultiplier=2.0\n"
                                                             "[SessionSettings]\n"
                                                             "SessionName=Mine\n"
                                                             "[BaseOnly]\n"
                                                             "Alpha=1\n"));
    // The merged keys are in the very first form.
    EXPECT_TRUE(opened->page->form()->rowNames().contains(QStringLiteral("text:BaseOnly/Alpha")));
    // The merge stays in memory: loading alone writes nothing back.
    EXPECT_EQ(install.readSettings(), kServerFile);
}

TEST(GameSettingsLoading, SeedsAMissingFileFromTheApplicationsCopyWithoutMerging)
{
    const ScopedWorkingDirectory workingDirectory;
    // A base file that would add a section if merged, so that its absence from the document proves
    // something.
    workingDirectory.writeBaseFile("[BaseOnly]\nAlpha=1\n");
    const InstalledTestServer install;
    // Makes sure that even the folder is missing, so the seeding has to create it too.
    ASSERT_FALSE(QFileInfo::exists(install.configFolder()));
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    ASSERT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();
    EXPECT_TRUE(isSeededCopy(install.readSettings())) << install.readSettings().toStdString();
    // The expected document needs the password of this very seeding, and the written file is where
    // to get it.
    const IniDocument written = IniDocument::parse(install.readSettings().toStdString());
    EXPECT_EQ(*opened->page->iniConfig(), withoutHiddenSections(seededCopyWith(adminPasswordOf(written))));
    EXPECT_FALSE(opened->page->iniConfig()->containsSection("BaseOnly"));
    // Nothing but the file was written into the new folder.
    EXPECT_EQ(QDir(install.configFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("GameUserSettings.ini")});
}

// So that the first run's Stop can save the world; the host reads the
// password on this screen, to type it in game for admin commands.
TEST(GameSettingsLoading, SeedsTheRemoteConsoleOnWithAStrongAdminPasswordOfEachFilesOwnAndSaysWhereItIs)
{
    const ScopedWorkingDirectory workingDirectory;
    std::vector<std::string> passwords;
    // Two seedings are needed to show that the password is not the same for every file.
    for (int seeding = 0; seeding < 2; ++seeding) {
        // Declared inside the loop, so each round has a server of its own and neither finds the
        // other's file.
        const InstalledTestServer install;
        const auto opened = openGameSettings();
        ASSERT_TRUE(awaitLoadingEnded(*opened->page));
        ASSERT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();

        const IniDocument written = IniDocument::parse(install.readSettings().toStdString());
        // Reads the settings through the same kind of RconSettings value that reports whether the
        // console is usable, and prints its problem when it is not.
        const RconSettings rcon = rconSettingsOf(written);
        EXPECT_TRUE(rcon.usable()) << rcon.problem;
        EXPECT_EQ(rcon.port, std::optional<std::uint16_t>(27020));
        EXPECT_TRUE(isSeededCopy(install.readSettings())) << rcon.adminPassword;
        passwords.push_back(rcon.adminPassword);

        GuardBanner *banner = opened->page->guardArea();
        // Asserted, because the text of a warning that is not there would tell nothing.
        ASSERT_TRUE(banner->hasWarning(QStringLiteral("remoteConsoleOn")));
        const QString notice = banner->warningText(QStringLiteral("remoteConsoleOn"));
        EXPECT_TRUE(notice.contains(QStringLiteral("ServerAdminPassword"))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("admin commands"))) << notice.toStdString();
        // The notice names the key to look for but must not print the password itself.
        EXPECT_FALSE(notice.contains(QString::fromStdString(rcon.adminPassword)));
    }
    // Both entries exist here, since a failed assertion in the loop would have left the test.
    EXPECT_NE(passwords[0], passwords[1]);
}

TEST(GameSettingsLoading, AnExistingFileKeepsItsRemoteConsoleOffAndGetsNoNotice)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    // The console is off and the password empty, the very values that seeding would have set. The
    // file exists, so they must stay as they are.
    install.writeSettings("[ServerSettings]\nRCONEnabled=False\nServerAdminPassword=\n");
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));
    ASSERT_TRUE(opened->page->isLoaded());
    EXPECT_FALSE(opened->page->guardArea()->hasWarning(QStringLiteral("remoteConsoleOn")));
    EXPECT_EQ(install.readSettings(), QByteArray("[ServerSettings]\nRCONEnabled=False\nServerAdminPassword=\n"));
}

TEST(GameSettingsLoading, TheSeedFileHoldsEveryCategorizedKeyAndTheClientSections)
{
    const IniDocument seed = IniDocument::parse(seedResourceText().toStdString());
    // Calls the form's sorting function directly on the seed, with no screen or load involved.
    const std::vector<FormItem> items = buildCategorizedSections(seed);
    const auto controls = std::count_if(items.begin(), items.end(),
                                        [](const FormItem &item) { return item.kind != FormItem::Kind::Heading; });
    // Headings are left out of this count. It has to be changed together with the categorized keys
    // or with the seed file.
    EXPECT_EQ(controls, 72);
    for (const char *section : {"SessionSettings", "/Script/Engine.GameSession",
                                "/Script/ShooterGame.ShooterGameUserSettings", "/Script/Engine.GameUserSettings"})
        EXPECT_TRUE(seed.containsSection(section)) << section;
}

TEST(GameSettingsLoading, UsesAnInstallDirectoryEndingInABackslashUnchanged)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    install.writeSettings(kServerFile);
    // Adds one backslash to the directory, and has to be stored before the screen opens and reads
    // it.
    SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir(install.installDir() + "\\");
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    EXPECT_EQ(opened->page->iniFilePath(),
              install.installDir() + "\\\\ShooterGame\\Saved\\Config\\WindowsServer\\GameUserSettings.ini");
    EXPECT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();
}

TEST(GameSettingsLoading, AnEmptyInstallDirectoryMeansTheSteamCmdDirectory)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    SettingsService settings(loadedPreferenceStore());
    // With no directory of its own, the server must fall back on the command path set in the next
    // line, which points at the test's install folder.
    settings.server(firstServerId).appInstallDir("");
    settings.commandPath(install.installDir());
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    EXPECT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();
    // The seeded file turning up in this folder shows which directory was used.
    EXPECT_TRUE(isSeededCopy(install.readSettings())) << install.readSettings().toStdString();
}

// One file that cannot be loaded, with the sentence expected for it. The name also serves as the
// test's name, so it must be unique and hold only letters and digits.
struct FailureCase {
    const char *name;
    QByteArray serverFile;
    QByteArray baseFile;  // none when empty
    // What the sentence says after the file's path.
    QString detail;
    // Chooses both the path and the wording expected in the sentence; cases that leave it out are
    // about the server's file.
    bool aboutBaseFile = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase &testCase, std::ostream *out) { *out << testCase.name; }

class GameSettingsLoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GameSettingsLoadFailure, SaysWhichFileAndLineInOneSentenceAndWritesNothing)
{
    const ScopedWorkingDirectory workingDirectory;
    // Most cases have no base file, and the wording then has to be about the server's file.
    if (!GetParam().baseFile.isEmpty())
        workingDirectory.writeBaseFile(GetParam().baseFile);
    const InstalledTestServer install;
    install.writeSettings(GetParam().serverFile);
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    EXPECT_FALSE(opened->page->isLoaded());
    const QString path =
        QDir::toNativeSeparators(GetParam().aboutBaseFile ? workingDirectory.baseFilePath() : install.settingsFile());
    // Both texts go in with a single arg() call, which replaces them in one pass, so a percent
    // sign in the path or the detail is not taken for a placeholder.
    const QString expected = (GetParam().aboutBaseFile ? QStringLiteral("The base file \"%1\" could not be loaded: %2.")
                                                       : QStringLiteral("The file \"%1\" could not be loaded: %2."))
                                 .arg(path, GetParam().detail);
    EXPECT_EQ(opened->page->loadFailure(), expected);
    auto *message = opened->page->findChild<QLabel *>(QStringLiteral("loadFailure"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), opened->page->loadFailure());
    EXPECT_EQ(opened->page->form(), nullptr);
    // Compares bytes, so a file that could not be understood is proved to be untouched.
    EXPECT_EQ(install.readSettings(), GetParam().serverFile);

    // The usual back control leaves the screen.
    auto *titleBar = opened->page->findChild<TitleBar *>();
    ASSERT_NE(titleBar, nullptr);
    ASSERT_TRUE(titleBar->isVisible());
    // Turns null when the page is destroyed, whereas a plain pointer could not tell.
    QPointer<GameSettingsPage> page = opened->page;
    QTest::mouseClick(titleBar->backButton(), Qt::LeftButton);
    EXPECT_EQ(opened->stack.top(), opened->home);
    // The page is deleted later from the event loop and not inside the click, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 5000));
}

// One mebibyte without a line break. The case that uses it expects 80 characters and an ellipsis
// in the sentence.
const QByteArray kLongLine = QByteArray(1024 * 1024, 'x');

// Blank lines count, so the bad line after one is number 4. A continued line is joined without its
// indent, "not" and "  a pair" giving "nota pair", and is reported at its first line, 2. Data
// holding NUL bytes is given with its length, because a plain literal would end at the first NUL.
// The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, GameSettingsLoadFailure,
    ::testing::Values(FailureCase{"UnrecognizedLine",
                                  "[ServerSettings]\nDifficultyOffset=1\n\nnot a pair\n",
                                  {},
                                  QStringLiteral("Unrecognized line 4: \"not a pair\"")},
                      FailureCase{"ContinuedLineCountsFromItsStart",
                                  "[ServerSettings]\r\nnot\r\n  a pair\r\n",
                                  {},
                                  QStringLiteral("Unrecognized line 2: \"nota pair\"")},
                      // A whole megabyte in a label would take seconds to lay out.
                      FailureCase{"LongLineIsCut",
                                  "[ServerSettings]\n" + kLongLine + "\n",
                                  {},
                                  QStringLiteral("Unrecognized line 2: \"%1…\"").arg(QString(80, QLatin1Char('x')))},
                      FailureCase{"RepeatedSection",
                                  "[ServerSettings]\nA=1\n[SessionSettings]\n[ServerSettings]\n",
                                  {},
                                  QStringLiteral("DuplicateSectionError at line 4: \"[ServerSettings]\"")},
                      FailureCase{"SectionNamedDefault",
                                  "[ServerSettings]\n[Default]\n",
                                  {},
                                  QStringLiteral("ValueError at line 2: \"[Default]\"")},
                      // The sentence names the file once, then says why in words.
                      FailureCase{"Utf16WithoutByteOrderMark",
                                  QByteArray("[\0S\0]\0", 6),
                                  {},
                                  QStringLiteral("it is not UTF-8 text")},
                      FailureCase{"BrokenUtf16",
                                  QByteArray("\xFF\xFE[\0S\0]\0\x00\xDC", 10),
                                  {},
                                  QStringLiteral("it is not valid UTF-16 text")},
                      FailureCase{"Utf16LineIsQuotedAsText",
                                  QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0x\0y\0", 16),
                                  {},
                                  QStringLiteral("Unrecognized line 2: \"xy\"")},
                      FailureCase{"BaseFileDoesNotParse", kServerFile, "[ServerSettings]\nbroken\n",
                                  QStringLiteral("Unrecognized line 2: \"broken\""), true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GameSettingsLoading, SaysAtOnceWhyTheFileCouldNotBeSeeded)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    // A folder where the file belongs: the seeding copy cannot put the file there.
    ASSERT_TRUE(QDir().mkpath(install.settingsFile()));
    const auto opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));

    EXPECT_FALSE(opened->page->isLoaded());
    // Only the start of the sentence is fixed; the reason after it comes from the failed copy.
    const QString sentence = QStringLiteral("The file \"%1\" could not be created from the application's copy: ")
                                 .arg(QDir::toNativeSeparators(install.settingsFile()));
    EXPECT_TRUE(opened->page->loadFailure().startsWith(sentence)) << opened->page->loadFailure().toStdString();
    // More than one further character has to follow, so a lone full stop does not pass for a
    // reason.
    EXPECT_GT(opened->page->loadFailure().size(), sentence.size() + 1);
    // Lets any work left in the pool finish first, so that a file it leaves behind would be seen.
    QThreadPool::globalInstance()->waitForDone();
    // Lists files only, hidden ones included; the directory made above does not count.
    EXPECT_EQ(QDir(install.configFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(GameSettingsLoading, ClosingTheScreenWhileWaitingForTheSeedStopsEverythingButTheCopy)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    const auto opened = openGameSettings();
    QPointer<GameSettingsPage> page = opened->page;
    // Attached while the page is alive. The spy is an object of its own, so its count can still be
    // read after the page has gone.
    QSignalSpy ended(page.data(), &GameSettingsPage::loadingEnded);
    // A known path means that the load is under way; the page is closed at this point without
    // waiting for the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->iniFilePath().has_value(); }, 5000));

    opened->stack.pop();
    // The pop leaves the page to a deferred deletion. Delivering those events here destroys it
    // now, before the copy's result can be handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page.isNull());
    // The copy has to finish without the screen, or the server would be left with no file or part
    // of one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return isSeededCopy(install.readSettings()); }, 5000));
    // First the pool's tasks end, then the results they posted to this thread are delivered. Only
    // after both does a count of zero mean that no signal is still to come.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.size(), 0);
}

// Holds every thread of the global pool, which the file reads run on, until
// released: a read queued meanwhile is certainly still to come.
class PoolGate final {
public:
    // One thread is enough to hold the whole pool with a single waiting task, and it makes queued
    // work run one after another. The earlier limit is kept for the destructor.
    PoolGate() : m_previousThreads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        close();
    }
    ~PoolGate()
    {
        // Gives a permit to each task still holding the thread, so the wait below can end even
        // when a test stops early. The wait has to come before the members go, because the tasks
        // use the semaphore through this object.
        m_gate.release(m_closed);
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_previousThreads);
    }
    // The queued tasks hold a pointer to this very object, so it must not be copied.
    PoolGate(const PoolGate &) = delete;
    PoolGate &operator=(const PoolGate &) = delete;

    // Queues a task that holds the pool's thread; work queued later waits for it.
    void close()
    {
        // The count goes up with each holding task, so that the destructor knows how many permits
        // are still owed.
        ++m_closed;
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    // Lets the oldest holding task end.
    void open()
    {
        // Each call must match an earlier close(). One more would make the count negative, and a
        // semaphore cannot release a negative number.
        --m_closed;
        m_gate.release();
    }

private:
    int m_previousThreads;
    // Holding tasks that have not been given their permit.
    int m_closed = 0;
    // Starts with no permits, so a holding task blocks until one is released.
    QSemaphore m_gate;
};

// The read of either file goes on after the screen has gone; its result must
// reach nothing of the screen (under the address sanitizer, touching the closed
// screen fails the test).
TEST(GameSettingsLoading, ClosingTheScreenWhileFilesAreReadChangesNothing)
{
    const ScopedWorkingDirectory workingDirectory;
    workingDirectory.writeBaseFile("[BaseOnly]\nAlpha=1\n");
    const InstalledTestServer install;
    install.writeSettings(kServerFile);
    // Closes the screen once during each of the two reads. The files stay as they are, so both
    // rounds can share the same server.
    for (const bool baseFile : {true, false}) {
        SCOPED_TRACE(baseFile ? "reading the base file" : "reading the server's file");
        // Stands before the screen is opened, so that the first read is queued behind the holding
        // task. As it is also declared first, it is destroyed last in the round.
        PoolGate gate;
        const auto opened = openGameSettings();
        QPointer<GameSettingsPage> page = opened->page;
        QSignalSpy ended(page.data(), &GameSettingsPage::loadingEnded);
        // Tells which read has been started from the page's handlers: true asks for one on the
        // base file, false for one on another file. A handler appears when its read is queued, not
        // when it has ended.
        const auto reading = [&](bool base) {
            const auto handlers = page->findChildren<IniHandler *>();
            return std::any_of(handlers.begin(), handlers.end(), [&](const IniHandler *handler) {
                return (handler->filePath() == kBaseSettingsFile) == base;
            });
        };
        // The base file's read now waits behind the gate, so in the first round the page is closed
        // at this point.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reading(true); }, 5000));
        if (!baseFile) {
            // The base file's read runs, then the server file's waits.
            gate.close();
            // Must follow close(). The thread's queue is then the first hold, the base file's read
            // and the second hold. Releasing one permit lets the read through and stops at the
            // second hold. Opened first, the gate could let the server file's read slip through as
            // well.
            gate.open();
            // The base file's result is handled in this thread's event loop, which this wait runs;
            // that is what starts the second read.
            ASSERT_TRUE(QTest::qWaitFor([&] { return reading(false); }, 5000));
        }
        // The load must still be going on, or closing the page would test nothing.
        ASSERT_TRUE(ended.isEmpty());

        opened->stack.pop();
        // Destroys the page now, while its read is still held in the pool.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(page.isNull());
        // The held read runs only from here on, with no page left. One hold remains in either
        // round: the count went 1, 0 in the first and 1, 2, 1, 0 in the second.
        gate.open();
        QThreadPool::globalInstance()->waitForDone();
        // Delivers whatever the finished read posted to this thread, so that a result reaching for
        // the closed page would do so inside this test.
        QCoreApplication::processEvents();
        EXPECT_EQ(ended.size(), 0);
        EXPECT_EQ(opened->stack.top(), opened->home);
    }
}

}  // namespace

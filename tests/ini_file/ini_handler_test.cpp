/*
 * Drives IniHandler against files in a temporary folder and checks both the bytes left on disk and
 * the documents held in memory. The usual path writes a file, awaits a load, edits config(),
 * awaits a save and reads the file back. Work runs on the global thread pool and completions
 * arrive through the event loop, so the tests wait with a time bound before they look at a result.
 * The tests on ordering and lifetime rely on one handler running its operations in the order
 * requested, and destroy the context or the handler while an operation is still outstanding.
 */
#include "ini_file/ini_handler.h"
#include "ini_file_test_support.h"
#include "ini_file/settings_backups.h"
#include "support/file_size_limit.h"
#include "support/manual_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const QString kFile = QStringLiteral("GameUserSettings.ini");

// One hidden section stands between two visible ones, and Version=5 splits the two lines of
// LastJoinedSessionPerCategory. A save therefore has to regroup as well as move: both values go to
// the place of the key's first line and Version follows them. The CRLF line ends come back as LF.
const QByteArray kServerFile = "[ServerSettings]\r\n"
                               "DifficultyOffset=1.0\r\n"
                               "ConfigOverrideSupplyCrateItems=(SupplyCrateClassString=\"A\")\r\n"
                               "ConfigOverrideSupplyCrateItems=(SupplyCrateClassString=\"B\")\r\n"
                               "[/Script/ShooterGame.ShooterGameUserSettings]\r\n"
                               "LastJoinedSessionPerCategory=\" \"\r\n"
                               "Version=5\r\n"
                               "LastJoinedSessionPerCategory=Island\r\n"
                               "[SessionSettings]\r\n"
                               "SessionName=Mine\r\n"
                               "[/Script/Engine.GameUserSettings]\r\n"
                               "bUseDesiredScreenHeight=False\r\n";

// What saving kServerFile writes when loaded with the hidden sections and
// DifficultyOffset changed to 5.0: the hidden sections move to the end.
const QByteArray kSavedServerFile = "\n"
                                    "[ServerSettings]\n"
                                    "DifficultyOffset = 5.0\n"
                                    "ConfigOverrideSupplyCrateItems = (SupplyCrateClassString=\"A\")\n"
                                    "ConfigOverrideSupplyCrateItems = (SupplyCrateClassString=\"B\")\n"
                                    "[SessionSettings]\n"
                                    "SessionName = Mine\n"
                                    "[/Script/ShooterGame.ShooterGameUserSettings]\n"
                                    "LastJoinedSessionPerCategory = \" \"\n"
                                    "LastJoinedSessionPerCategory = Island\n"
                                    "Version = 5\n"
                                    "[/Script/Engine.GameUserSettings]\n"
                                    "bUseDesiredScreenHeight = False\n";

TEST(IniHandler, LoadsTheFileWithTheExcludedSectionsHiddenFromConfigOnly)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    IniHandler handler(folder.windowsPath(kFile));
    EXPECT_FALSE(handler.isLoaded());

    // An excluded name that the file does not have must not turn the load into a failure.
    std::vector<std::string> excluded = kHiddenSections;
    excluded.push_back("NotInTheFile");
    EXPECT_EQ(awaitLoad(handler, excluded), std::nullopt);
    ASSERT_TRUE(handler.isLoaded());
    EXPECT_EQ(handler.config().sectionNames(), (std::vector<std::string>{"ServerSettings", "SessionSettings"}));
    EXPECT_EQ(handler.originalConfig(), IniDocument::parse(kServerFile.toStdString()));
}

TEST(IniHandler, SavesEditsWithTheHiddenSectionsRestoredAtTheEndOnce)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, kHiddenSections), std::nullopt);

    handler.config().setValue("ServerSettings", "DifficultyOffset", "5.0");
    ASSERT_EQ(awaitSave(handler), std::nullopt);
    EXPECT_EQ(folder.read(kFile), kSavedServerFile);
    // The save puts the hidden sections back into config() itself, not just into the file. The
    // second save thus starts from a document that already has them and must not append them
    // again, which the byte comparison after it would show.
    EXPECT_TRUE(handler.config().containsSection("/Script/Engine.GameUserSettings"));

    ASSERT_EQ(awaitSave(handler), std::nullopt);
    EXPECT_EQ(folder.read(kFile), kSavedServerFile);
}

// The file a guarded save replaces is kept under the time of the handler's clock.
TEST(IniHandler, NamesTheBackupOfAGuardedSaveForItsClocksTime)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    // The date and time are local. The clock gets the same instant as milliseconds since the
    // epoch, so the backup's time can be compared with this value directly.
    const QDateTime savedAt(QDate(2026, 12, 14), QTime(4, 30, 15));
    const ManualClock clock{Clock::TimePoint(std::chrono::milliseconds(savedAt.toMSecsSinceEpoch()))};
    IniHandler handler(folder.windowsPath(kFile));
    handler.setClock(clock);
    ASSERT_EQ(awaitLoad(handler, kHiddenSections), std::nullopt);

    std::optional<bool> saved;
    // The default options keep a backup of the replaced file, which the list below relies on.
    handler.saveGuarded(
        {}, &handler, [&saved](const Result<Done, IniHandler::SaveWhy> &result) { saved = static_cast<bool>(result); });
    // The optional stays empty until the completion runs, so a save that failed (false) is told
    // apart from one that was never delivered.
    ASSERT_TRUE(QTest::qWaitFor([&saved] { return saved.has_value(); }, 10000));

    ASSERT_EQ(saved, std::optional<bool>(true));
    const QList<SettingsBackups::Backup> backups = SettingsBackups::list(folder.nativeFilePath(kFile));
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].takenAt, savedAt);
}

// The file's digest is taken on another of the pool's threads while its text
// is parsed. With every other thread of the pool busy the load still ends, and
// its digest is the file's: a guarded save of the file as it was read passes.
TEST(IniHandler, LoadsWhileEveryOtherThreadOfThePoolIsBusy)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    IniHandler handler(folder.windowsPath(kFile));
    QThreadPool *pool = QThreadPool::globalInstance();
    // One thread is left for the load: with 8 threads, 7 are blocked. With a pool of one thread
    // this is 0, no blocker starts and acquiring 0 permits succeeds at once.
    const int busy = pool->maxThreadCount() - 1;
    QSemaphore started;
    QSemaphore released;
    for (int thread = 0; thread < busy; ++thread) {
        pool->start([&started, &released] {
            started.release();
            released.tryAcquire(1, 10000);
        });
    }
    // All blockers must be running before the load is requested. Otherwise the load's own tasks
    // could get hold of a thread that is meant to be busy.
    ASSERT_TRUE(started.tryAcquire(busy, 10000));
    const std::optional<QString> loaded = awaitLoad(handler, kHiddenSections);
    // Read before the blockers are released, so a load that could finish only with their threads
    // does not count. The assertion itself waits until after the release, so that a failed load
    // does not leave the pool blocked.
    const bool loadEnded = handler.isLoaded();
    released.release(busy);
    ASSERT_TRUE(pool->waitForDone(10000));
    ASSERT_TRUE(loadEnded);
    EXPECT_EQ(loaded, std::nullopt);

    std::optional<bool> saved;
    handler.saveGuarded(
        {.refuseChangedFile = true, .backUpReplacedFile = false}, &handler,
        [&saved](const Result<Done, IniHandler::SaveWhy> &result) { saved = static_cast<bool>(result); });
    ASSERT_TRUE(QTest::qWaitFor([&saved] { return saved.has_value(); }, 10000));
    EXPECT_EQ(saved, std::optional<bool>(true));
}

TEST(IniHandler, WritesAMissingFileFromEmptyDocuments)
{
    IniTestFolder folder;
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, kHiddenSections), std::nullopt);
    EXPECT_EQ(handler.config(), IniDocument());
    EXPECT_EQ(handler.originalConfig(), IniDocument());
    // Loading a missing file succeeds but must not create it; null bytes stand for no file, unlike
    // the empty bytes of an empty one.
    EXPECT_TRUE(folder.read(kFile).isNull());

    ASSERT_EQ(awaitSave(handler), std::nullopt);
    EXPECT_EQ(folder.read(kFile), "\n");
}

TEST(IniHandler, LoadsAnEmptyFileAsEmptyDocuments)
{
    IniTestFolder folder;
    folder.write(kFile, "");
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, {}), std::nullopt);
    EXPECT_EQ(handler.config(), IniDocument());
    ASSERT_EQ(awaitSave(handler), std::nullopt);
    EXPECT_EQ(folder.read(kFile), "\n");
}

// `error` is a part of the expected message, not all of it, because the test looks it up with
// contains().
struct LoadFailureCase {
    const char *name;
    QByteArray bytes;
    QString error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadFailureCase &testCase, std::ostream *out) { *out << testCase.name; }

class IniHandlerLoadFailure : public ::testing::TestWithParam<LoadFailureCase> {};

// A good load comes first, so that there are documents a failing load could damage. The file is
// then replaced with the bad bytes and loaded again through the same handler.
TEST_P(IniHandlerLoadFailure, FailsAndKeepsTheDocumentsAsTheyWere)
{
    IniTestFolder folder;
    folder.write(kFile, "[Before]\nkept=1\n");
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, {}), std::nullopt);

    folder.write(kFile, GetParam().bytes);
    const std::optional<QString> error = awaitLoad(handler, {});
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(GetParam().error)) << error->toStdString();
    EXPECT_EQ(handler.config().valueOf("Before", "kept"), "1");
    EXPECT_EQ(handler.originalConfig().valueOf("Before", "kept"), "1");
    EXPECT_EQ(folder.read(kFile), GetParam().bytes);

    // The first handler stays loaded from its good load. A new one shows that a failing first load
    // leaves isLoaded() false.
    IniHandler fresh(folder.windowsPath(kFile));
    EXPECT_TRUE(awaitLoad(fresh, {}).has_value());
    EXPECT_FALSE(fresh.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniHandlerLoadFailure,
    ::testing::Values(LoadFailureCase{"BrokenUtf16", QByteArray("\xFF\xFE[\0S\0]\0\x00\xDC", 10),
                                      "not valid UTF-16 text"},
                      LoadFailureCase{"Utf16WithoutByteOrderMark", QByteArray("[\0S\0]\0", 6), "not UTF-8 text"},
                      LoadFailureCase{"Latin1", "[S]\nName=Caf\xE9\n", "not UTF-8 text"},
                      LoadFailureCase{"BareKey", "[S]\na=1\nbare key\n[T]\n", "Unrecognized line 3: \"bare key\""},
                      LoadFailureCase{"DuplicateSection", "[S]\n[S]\n", "DuplicateSectionError"},
                      LoadFailureCase{"DefaultHeader", "[default]\n", "ValueError"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniHandler, LoadsAndSavesAUtf16FileInUtf16)
{
    IniTestFolder folder;
    folder.write(kFile, QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0a\0=\0\xE5\x65\r\0\n\0", 20));
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, {}), std::nullopt);
    // The bytes E5 65 are the little-endian code unit 65E5. The document holds text as UTF-8,
    // where that character is E6 97 A5.
    EXPECT_EQ(handler.config().valueOf("S", "a"), "\xE6\x97\xA5");

    handler.config().setValue("S", "a", "b");
    ASSERT_EQ(awaitSave(handler), std::nullopt);
    // A UTF-16 file is saved with its byte order mark and CR LF line ends, whereas UTF-8 files in
    // these tests are saved with LF. The literal's last \0 is the high byte of the final line
    // feed, so only the terminator added by the compiler is cut off by the -1.
    static const char kSaved[] = "\xFF\xFE\r\0\n\0[\0S\0]\0\r\0\n\0a\0 \0=\0 \0b\0\r\0\n\0";
    EXPECT_EQ(folder.read(kFile), QByteArray(kSaved, sizeof kSaved - 1));
}

// IniDocument::parse words this error without a line number; the handler's message adds it,
// counted from 1.
TEST(IniHandler, ReportsTheParseErrorWithTheNumberOfItsLine)
{
    IniTestFolder folder;
    folder.write(kFile, "[S]\n=x\n");
    IniHandler handler(folder.windowsPath(kFile));
    EXPECT_EQ(awaitLoad(handler, {}), QStringLiteral("Unrecognized line 2: \"=x\""));
}

TEST(IniHandler, FailsToLoadAFolder)
{
    IniTestFolder folder;
    // An empty name gives the path of the folder itself. A directory is then created under the
    // name the handler expects to be a file.
    ASSERT_TRUE(QDir(folder.nativeFilePath({})).mkdir(kFile));
    IniHandler handler(folder.windowsPath(kFile));
    EXPECT_TRUE(awaitLoad(handler, {}).has_value());
    EXPECT_FALSE(handler.isLoaded());
}

TEST(IniHandler, FailsToSaveIntoAMissingFolderAndCreatesNone)
{
    IniTestFolder folder;
    IniHandler handler(folder.windowsPath(QStringLiteral("Missing/") + kFile));
    // The missing folder is no error for the load, which treats the file as merely absent. It
    // first matters when the save has to write there.
    ASSERT_EQ(awaitLoad(handler, {}), std::nullopt);
    EXPECT_TRUE(awaitSave(handler).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder.nativeFilePath(QStringLiteral("Missing"))));
}

// Without a load the handler has not read what it would replace, so the save has to fail and leave
// every byte of the file in place.
TEST(IniHandler, SaveBeforeLoadFails)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    IniHandler handler(folder.windowsPath(kFile));
    EXPECT_TRUE(awaitSave(handler).has_value());
    EXPECT_EQ(folder.read(kFile), kServerFile);
}

#ifndef _WIN32
// A full disk is stood in for by a per-process file size limit, which Windows
// lacks; the full-disk tests are built for Linux only.
TEST(IniHandler, FailedWriteLeavesTheOldFileIntact)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, kHiddenSections), std::nullopt);
    // The value of 64 KiB alone exceeds the 8 KiB limit set below, so the write fails however
    // little the rest of the document takes.
    handler.config().setValue("SessionSettings", "SessionName", std::string(64 * 1024, 'x'));

    std::optional<QString> error;
    {
        // The limit lasts only as long as this block, so it is lifted again before the checks read
        // the folder.
        const FileSizeLimit limit(8 * 1024);
        error = awaitSave(handler);
    }
    // What failed and why, in words, not "Unknown error".
    EXPECT_EQ(error, QStringLiteral("the text cannot be written: the file would be larger than the system allows"));
    EXPECT_EQ(folder.read(kFile), kServerFile);
    // The failed save must not leave a partly written or temporary file beside the old one.
    EXPECT_EQ(QDir(folder.nativeFilePath({})).entryList(QDir::Files), QStringList{kFile});
}
#endif

TEST(IniHandler, SavesOneAfterAnotherInTheOrderRequested)
{
    IniTestFolder folder;
    folder.write(kFile, "[S]\nv=0\n");
    IniHandler handler(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(handler, {}), std::nullopt);

    QObject context;
    std::vector<QByteArray> fileSeenAtCompletion;
    // config() changes while earlier saves may still be waiting, so each save has to write the
    // document as it was when requested. If it read config() later, the first file could already
    // start with 3.
    for (int i = 1; i <= 3; ++i) {
        // A large value makes each write take a while, so the requests overlap.
        handler.config().setValue("S", "v", std::to_string(i) + std::string(2 * 1024 * 1024, 'x'));
        handler.save(&context, [&](const Result<Done> &saved) {
            EXPECT_TRUE(saved) << saved.failure().reason.toStdString();
            // The file is read inside the completion, which shows that the next save has not
            // replaced it yet. The first 12 bytes are enough: "\n[S]\nv = " takes 9, then come the
            // digit and two x.
            fileSeenAtCompletion.push_back(folder.read(kFile).left(12));
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileSeenAtCompletion.size() == 3; }, 20000));
    EXPECT_EQ(fileSeenAtCompletion, (std::vector<QByteArray>{"\n[S]\nv = 1xx", "\n[S]\nv = 2xx", "\n[S]\nv = 3xx"}));
}

TEST(IniHandler, DeliversNothingOnceTheContextIsGone)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    IniHandler handler(folder.windowsPath(kFile));

    Completion dropped;
    auto context = std::make_unique<QObject>();
    handler.load(kHiddenSections, context.get(), dropped.recorder());
    // The event loop has not run since load() was called, so the completion is still to be
    // delivered when its context goes away.
    context.reset();
    // Operations run in order: when this one is done, the first one is too.
    ASSERT_EQ(awaitLoad(handler, kHiddenSections), std::nullopt);
    EXPECT_TRUE(handler.isLoaded());

    context = std::make_unique<QObject>();
    handler.save(context.get(), dropped.recorder());
    context.reset();
    ASSERT_EQ(awaitSave(handler), std::nullopt);
    EXPECT_EQ(dropped.calls, 0);
}

TEST(IniHandler, FinishesAWriteButDeliversNothingOnceTheHandlerIsGone)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    auto handler = std::make_unique<IniHandler>(folder.windowsPath(kFile));
    ASSERT_EQ(awaitLoad(*handler, kHiddenSections), std::nullopt);
    handler->config().setValue("ServerSettings", "DifficultyOffset", "5.0");

    QObject context;
    Completion dropped;
    handler->save(&context, dropped.recorder());
    // The context stays alive, so the handler's end alone has to suppress the completion. The
    // write must not depend on the handler's document any more, since the edited value still has
    // to reach the file.
    handler.reset();
    // The order matters: first the pool finishes the write, then the events it may have posted are
    // processed. Only after both does a count of 0 prove that nothing is delivered.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(folder.read(kFile), kSavedServerFile);
    EXPECT_EQ(dropped.calls, 0);
}

TEST(IniHandler, LetsTheCompletionDestroyTheHandler)
{
    IniTestFolder folder;
    folder.write(kFile, kServerFile);
    auto handler = std::make_unique<IniHandler>(folder.windowsPath(kFile));
    QObject context;
    Completion queued;
    bool destroyed = false;
    handler->load(kHiddenSections, &context, [&](const Result<Done> &loaded) {
        EXPECT_TRUE(loaded) << loaded.failure().reason.toStdString();
        // This destroys the handler while its own completion is running, so the handler may not
        // touch its members once the call returns.
        handler.reset();
        destroyed = true;
    });
    // Requested before the first load completes, so it is still waiting when that completion
    // destroys the handler. It must then vanish without a call.
    handler->load(kHiddenSections, &context, queued.recorder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return destroyed; }, 10000));
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(queued.calls, 0);
}

}  // namespace

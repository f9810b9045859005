// How the shared store is obtained: one load for every request, a failed load
// tried again, and a credential store that cannot be used.
#include "preference_test_support.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"

#include <QDir>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the preferences of `preferences` and counts how often it was asked to.
struct CountingOpener {
    // Held by reference, so the preferences have to outlive this object.
    const TemporaryPreferences &preferences;
    int opened = 0;

    // The returned function points back to this object, which therefore has to stay in place and
    // outlive the shared store. The tests declare it first for that reason.
    SharedPreferenceStore::SettingsOpener opener()
    {
        return [this] {
            ++opened;
            return std::make_unique<QSettings>(preferences.iniPath(), QSettings::IniFormat);
        };
    }
};

TEST(SharedPreferenceStore, LoadsOnceForRequestsMadeBeforeDuringAndAfterTheLoad)
{
    const TemporaryPreferences preferences;
    CountingOpener counting{preferences};
    SharedPreferenceStore shared(counting.opener(), std::make_unique<KeychainCredentialStore>(preferences.service()));
    QObject context;
    std::vector<PreferenceStore *> delivered;
    const auto request = [&] { shared.obtain(&context, [&](PreferenceStore *store) { delivered.push_back(store); }); };

    request();
    request();
    EXPECT_TRUE(delivered.empty()) << "delivered before the event loop ran";
    // The file is open at this point but no store has been delivered, which puts the next request
    // in the middle of the load.
    ASSERT_TRUE(waitUntil([&] { return counting.opened == 1; }));
    request();  // the credential store is still being read
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 3; }));

    request();
    // Even with the store at hand, the answer comes through the event loop, so a caller never sees
    // its callback run inside obtain().
    EXPECT_EQ(delivered.size(), 3u) << "a request for the loaded store answered before returning";
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 4; }));
    EXPECT_EQ(counting.opened, 1);
    ASSERT_NE(delivered[0], nullptr);
    for (PreferenceStore *store : delivered)
        EXPECT_EQ(store, delivered[0]);
}

TEST(SharedPreferenceStore, FailsTheRequestsOfAFailedLoadAndLoadsAgainOnTheNext)
{
    const TemporaryPreferences preferences;
    // A folder where the file should be cannot be read as preferences.
    ASSERT_TRUE(QDir().mkpath(preferences.iniPath()));
    CountingOpener counting{preferences};
    SharedPreferenceStore shared(counting.opener(), std::make_unique<KeychainCredentialStore>(preferences.service()));
    QObject context;
    // A null store adds 1 and a real one adds 100, so a sum of 2 is reached only by two failures.
    // A single store delivered by mistake would push it past 2 and the wait would run out.
    int failures = 0;
    for (int i = 0; i < 2; ++i)
        shared.obtain(&context, [&](PreferenceStore *store) { failures += store == nullptr ? 1 : 100; });
    ASSERT_TRUE(waitUntil([&] { return failures == 2; }));
    // Both requests were answered by the same failed load.
    EXPECT_EQ(counting.opened, 1);

    ASSERT_TRUE(QDir(preferences.iniPath()).removeRecursively());
    preferences.writeIni("[General]\nloginId=steamuser\n");
    // A failure is not remembered: this request opens the file a second time and finds the one
    // that has replaced the folder.
    PreferenceStore *store = obtainStore(shared);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(counting.opened, 2);
    EXPECT_EQ(SettingsService(*store).loginId(), "steamuser");
}

TEST(SharedPreferenceStore, AnswersNoRequestWhoseContextHasGone)
{
    const TemporaryPreferences preferences;
    OpenedStore opened = preferences.create();
    auto gone = std::make_unique<QObject>();
    bool answeredGone = false;
    opened.shared->obtain(gone.get(), [&](PreferenceStore *) { answeredGone = true; });
    // The context goes before the event loop has run, so the request is still waiting for its
    // answer.
    gone.reset();
    // Serves as a marker too: this later request has been answered, so the load that the abandoned
    // one was waiting for is over.
    ASSERT_NE(obtainStore(*opened.shared), nullptr);

    // Also once loaded, when the context goes before the answer is delivered.
    gone = std::make_unique<QObject>();
    opened.shared->obtain(gone.get(), [&](PreferenceStore *) { answeredGone = true; });
    gone.reset();
    ASSERT_NE(obtainStore(*opened.shared), nullptr);
    EXPECT_FALSE(answeredGone);
}

// A credential store that cannot be reached: every operation fails.
class UnreachableCredentialStore final : public QObject, public CredentialStore {
public:
    void read(std::function<void(CredentialRead)> done) override
    {
        // A default CredentialRead stands for a reading that failed, unlike one that succeeded and
        // found no entry.
        QTimer::singleShot(0, this, [done] { done({}); });
    }
    void write(const QString &, std::function<void(bool)> done) override
    {
        // Counted before the refusal, so a test can tell a write that failed from one that was not
        // tried.
        ++writes;
        answer(std::move(done));
    }
    void remove(std::function<void(bool)> done) override
    {
        ++removals;
        answer(std::move(done));
    }
    bool isBusy() const override { return false; }

    int writes = 0;
    int removals = 0;

private:
    // Reports failure from the event loop, and skips callers that passed no callback.
    void answer(std::function<void(bool)> done)
    {
        QTimer::singleShot(0, this, [done] {
            if (done)
                done(false);
        });
    }
};

TEST(SharedPreferenceStore, KeepsThePasswordInMemoryWhenTheCredentialStoreIsUnreachable)
{
    const TemporaryPreferences preferences;
    preferences.writeIni("[General]\npassword=legacy-secret\n");
    auto credentials = std::make_unique<UnreachableCredentialStore>();
    // Taken before the move. The shared store owns the object from then on, so the reference holds
    // only as long as that store does.
    UnreachableCredentialStore &unreachable = *credentials;
    SharedPreferenceStore shared(
        [&] { return std::make_unique<QSettings>(preferences.iniPath(), QSettings::IniFormat); },
        std::move(credentials));
    PreferenceStore *store = obtainStore(shared);
    ASSERT_NE(store, nullptr);
    SettingsService settings(*store);
    EXPECT_EQ(settings.password(), "legacy-secret");

    // A password typed without the stored one in view must not replace it later,
    // and the one kept in the preferences stays for the next run.
    std::optional<bool> stored;
    settings.password("typed", [&stored](bool taken) { stored = taken; });
    EXPECT_EQ(settings.password(), "typed");
    ASSERT_TRUE(waitUntil([&] { return stored.has_value(); }));
    EXPECT_FALSE(*stored);
    // The callback reported failure although no write was tried: with the reading failed, the new
    // password is kept in memory only.
    EXPECT_EQ(unreachable.writes, 0);
    EXPECT_EQ(store->text("password"), "legacy-secret");
    EXPECT_FALSE(preferences.iniBytes().contains("typed")) << preferences.iniBytes().toStdString();

    bool cleared = false;
    settings.clearAll([&] { cleared = true; });
    ASSERT_TRUE(waitUntil([&] { return cleared; }));
    EXPECT_EQ(settings.password(), "");
    // Clearing differs from writing here. The removal is tried once, and its failure does not keep
    // clearAll from completing.
    EXPECT_EQ(unreachable.removals, 1);
}

}  // namespace

namespace {

TEST(SharedPreferenceStore, FinishesAPasswordWriteBeforeTheApplicationQuits)
{
    const TemporaryPreferences preferences;
    OpenedStore opened = preferences.open();
    ASSERT_TRUE(opened.store);
    // The service is a temporary and gone after this line, so the pending write has to be carried
    // on by the store.
    SettingsService(*opened.store).password("saved just before closing");

    // There is no waitUntil in this test: the call itself has to see the write through, for ten
    // seconds at most.
    opened.shared->finishPendingWrites(std::chrono::seconds(10));

    EXPECT_FALSE(opened.credentials->isBusy());
    const std::optional<CredentialRead> entry = entryOf(preferences.service());
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("saved just before closing"));
}

}  // namespace

namespace {

// A credential store that holds `password` and counts how often it was read.
class CountingCredentialStore final : public QObject, public CredentialStore {
public:
    explicit CountingCredentialStore(QString password) : m_password(std::move(password)) {}

    void read(std::function<void(CredentialRead)> done) override
    {
        ++reads;
        QTimer::singleShot(0, this, [this, done] { done({true, m_password}); });
    }
    void write(const QString &, std::function<void(bool)> done) override
    {
        QTimer::singleShot(0, this, [done] {
            if (done)
                done(true);
        });
    }
    void remove(std::function<void(bool)> done) override { write({}, std::move(done)); }
    bool isBusy() const override { return false; }

    int reads = 0;

private:
    QString m_password;
};

// A window's first frame reads the preferences at once; the credential store is
// asked only when something obtains the store, which then holds the password too.
TEST(SharedPreferenceStore, ReadsThePreferencesAtOnceAndThePasswordEntryOnceObtained)
{
    const TemporaryPreferences preferences;
    preferences.writeIni("[General]\nloginId=steamuser\n");
    CountingOpener counting{preferences};
    auto credentials = std::make_unique<CountingCredentialStore>(QStringLiteral("stored secret"));
    CountingCredentialStore &held = *credentials;
    SharedPreferenceStore shared(counting.opener(), std::move(credentials));

    PreferenceStore *atOnce = shared.settingsAtOnce();
    ASSERT_NE(atOnce, nullptr);
    EXPECT_EQ(SettingsService(*atOnce).loginId(), "steamuser");
    EXPECT_EQ(shared.settingsAtOnce(), atOnce);
    EXPECT_EQ(held.reads, 0);

    EXPECT_EQ(obtainStore(shared), atOnce);
    EXPECT_EQ(held.reads, 1);
    EXPECT_EQ(counting.opened, 1);
    EXPECT_EQ(SettingsService(*atOnce).password(), "stored secret");
}

// A password set before the credential store answered was typed without the
// stored one in view: the answer does not replace it.
TEST(SharedPreferenceStore, KeepsAPasswordSetBeforeTheStoredOneWasRead)
{
    const TemporaryPreferences preferences;
    SharedPreferenceStore shared(
        [&] { return std::make_unique<QSettings>(preferences.iniPath(), QSettings::IniFormat); },
        std::make_unique<CountingCredentialStore>(QStringLiteral("stored secret")));
    PreferenceStore *atOnce = shared.settingsAtOnce();
    ASSERT_NE(atOnce, nullptr);
    SettingsService(*atOnce).password("typed");

    EXPECT_EQ(obtainStore(shared), atOnce);
    EXPECT_EQ(SettingsService(*atOnce).password(), "typed");
}

}  // namespace

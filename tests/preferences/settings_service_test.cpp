// SettingsService over the real store: QSettings in an INI file and the password
// entry in the Secret Service.
#include "preference_test_support.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"

#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every value the settings service writes, to write and compare them at once.
struct WrittenValues {
    std::string commandPath;
    std::string appInstallDir;
    std::string loginId;
    std::string password;
    bool useAnonymousAccess;
    bool noBattlEye;

    // Compares member by member in declaration order, so a field added to the struct joins every
    // comparison by itself but still has to be added to writeTo and readFrom.
    bool operator==(const WrittenValues &) const = default;

    // The install directory and the noBattlEye flag belong to a server and go to the first one.
    // The other four values are set on the service itself.
    void writeTo(SettingsService &settings) const
    {
        settings.commandPath(commandPath);
        settings.server(firstServerId).appInstallDir(appInstallDir);
        settings.loginId(loginId);
        settings.password(password);
        settings.useAnonymousAccess(useAnonymousAccess);
        settings.server(firstServerId).noBattlEye(noBattlEye);
    }

    static WrittenValues readFrom(const SettingsService &settings)
    {
        // The values are matched to the members by position. Swapping two of the texts would still
        // compile and would make comparisons fail or pass for the wrong reason.
        return {settings.commandPath(),
                settings.server(firstServerId).appInstallDir(),
                settings.loginId(),
                settings.password(),
                settings.useAnonymousAccess(),
                settings.server(firstServerId).noBattlEye()};
    }
};

// Listed in the member order of WrittenValues. Only the command path has a default that is not
// empty or false.
const WrittenValues defaults{"C:\\steamcmd", "", "", "", false, false};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages,
// so it has to stay in the same namespace as the struct.
void PrintTo(const WrittenValues &values, std::ostream *out)
{
    *out << '{' << values.commandPath << ", " << values.appInstallDir << ", " << values.loginId << ", "
         << values.password << ", " << values.useAnonymousAccess << ", " << values.noBattlEye << '}';
}

class SettingsServiceTest : public ::testing::Test {
protected:
    // Destroys `opened` once its password writes have reached the credential store,
    // then opens the preferences again, as the next run of the application would.
    OpenedStore restart(OpenedStore &opened)
    {
        // The password travels separately from the other preferences and may still be on its way,
        // so destroying the store before this wait could lose it.
        EXPECT_TRUE(settledEntry(*opened.credentials).has_value());
        // Releases the old store before the new one is opened, so the second has to load its
        // values afresh. Pointers and services taken from `opened` are invalid from here on.
        opened = {};
        return preferences.open();
    }

    // Gives the test its preference file and keyring service name. As a fixture member it outlives
    // the stores that the test body opens from it.
    TemporaryPreferences preferences;
};

TEST_F(SettingsServiceTest, GivesTheDefaultsWithNothingStored)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    const SettingsService settings(*opened.store);
    EXPECT_EQ(WrittenValues::readFrom(settings), defaults);
    // Checked apart because WrittenValues does not carry the player limit.
    EXPECT_EQ(settings.server(firstServerId).maxPlayers(), 32);
}

TEST_F(SettingsServiceTest, TwoServicesSeeEachOthersWritesAtOnce)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    SettingsService first(*opened.store);
    SettingsService second(*opened.store);

    const WrittenValues written{"D:\\steamcmd", "D:\\ark", "steamuser", "first secret", true, true};
    written.writeTo(first);
    // Nothing has been persisted yet: no event has been processed since the writes.
    EXPECT_EQ(WrittenValues::readFrom(second), written);

    second.password("second secret");
    second.useAnonymousAccess(false);
    EXPECT_EQ(first.password(), "second secret");
    EXPECT_FALSE(first.useAnonymousAccess());
}

TEST_F(SettingsServiceTest, KeepsEveryValueAcrossARestart)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    const WrittenValues written{"E:\\tools\\steamcmd\\", "E:\\ark", "steamuser", "a secret", true, true};
    {
        // The block ends the service's life before restart() destroys the store it works on.
        SettingsService settings(*opened.store);
        written.writeTo(settings);
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    EXPECT_EQ(WrittenValues::readFrom(SettingsService(*restarted.store)), written);
}

TEST_F(SettingsServiceTest, KeepsTheLastOfSeveralWritesAcrossARestart)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    {
        SettingsService settings(*opened.store);
        // The four writes follow each other without a pass through the event loop. The empty text
        // in the middle must not win over "three", however the credential store handles the queue.
        for (const char *password : {"one", "two", "", "three"})
            settings.password(password);
        settings.useAnonymousAccess(true);
        settings.useAnonymousAccess(false);
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    const SettingsService settings(*restarted.store);
    EXPECT_EQ(settings.password(), "three");
    // False is also the default, so the value alone would prove nothing. A present flag shows that
    // the last write was stored.
    ASSERT_TRUE(restarted.store->flag("useAnonymousAccess").has_value());
    EXPECT_FALSE(settings.useAnonymousAccess());
}

TEST_F(SettingsServiceTest, OpensAnInstallationWithOneServerAsItsFirstServer)
{
    // The file holds two backslashes, which QSettings reads as one, giving D:\ark. The quotes keep
    // the mods one text, since QSettings splits an unquoted value at its commas.
    preferences.writeIni("[General]\nappInstallDir=D:\\\\ark\nserverMap=ScorchedEarth_WP\nmods=\"929420,928102\"\n"
                         "gamePort=7779\n");
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    const SettingsService settings(*opened.store);
    // The file has no list of servers, only plain keys. They have to appear as the values of
    // firstServerId.
    EXPECT_EQ(settings.serverIds(), std::vector<ServerId>{firstServerId});
    const ServerSettings first = settings.server(firstServerId);
    EXPECT_EQ(first.appInstallDir(), "D:\\ark");
    EXPECT_EQ(first.serverMap(), "ScorchedEarth_WP");
    EXPECT_EQ(first.mods(), (ModIds{929420, 928102}));
    EXPECT_EQ(first.gamePort(), 7779);
}

TEST_F(SettingsServiceTest, KeepsEachServersValuesAcrossARestart)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    // Declared outside the block because the ids that addServer returns are needed again after the
    // restart. The starting values are overwritten before use.
    ServerId second = firstServerId;
    ServerId third = firstServerId;
    {
        SettingsService settings(*opened.store);
        settings.server(firstServerId).serverMap("ScorchedEarth_WP");
        second = settings.addServer("D:\\center");
        third = settings.addServer("D:\\aberration");
        settings.server(second).serverMap("TheCenter_WP");
        settings.server(second).mods({929420, 928102});
        settings.server(third).gamePort(7781);
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    const SettingsService settings(*restarted.store);
    // The ids must come back unchanged and in the order the servers were added, with the first
    // server in front although it was never added.
    EXPECT_EQ(settings.serverIds(), (std::vector<ServerId>{firstServerId, second, third}));
    EXPECT_EQ(settings.server(firstServerId).serverMap(), "ScorchedEarth_WP");
    EXPECT_EQ(settings.server(second).serverMap(), "TheCenter_WP");
    EXPECT_EQ(settings.server(second).mods(), (ModIds{929420, 928102}));
    EXPECT_EQ(settings.server(third).appInstallDir(), "D:\\aberration");
    EXPECT_EQ(settings.server(third).gamePort(), 7781);
    // The third server was given no map, so it must show the default and not a value written for
    // either of the others.
    EXPECT_EQ(settings.server(third).serverMap(), "TheIsland_WP");
}

struct TextCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and has to be unique within the suite.
    const char *name;
    std::string text;
};

void PrintTo(const TextCase &textCase, std::ostream *out) { *out << textCase.name; }

class StoredTextTest : public SettingsServiceTest, public ::testing::WithParamInterface<TextCase> {};

// Texts come back exactly as written, in memory and after a restart: not trimmed,
// not read as a list or a flag, and an empty text does not turn into the default.
TEST_P(StoredTextTest, ComesBackUnchanged)
{
    const std::string &text = GetParam().text;
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    {
        SettingsService settings(*opened.store);
        // The same text takes three ways: a key with a non-empty default, a key with an empty one,
        // and the credential store. The "Empty" case is telling for the command path, where
        // falling back would give C:\steamcmd.
        settings.commandPath(text);
        settings.loginId(text);
        settings.password(text);
        EXPECT_EQ(settings.commandPath(), text);
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    const SettingsService settings(*restarted.store);
    EXPECT_EQ(settings.commandPath(), text);
    EXPECT_EQ(settings.loginId(), text);
    EXPECT_EQ(settings.password(), text);
}

// Most of these texts mean something to the INI format: commas split lists, a backslash escapes, a
// semicolon starts a comment, and a leading @ marks an encoded value such as @Variant.
INSTANTIATE_TEST_SUITE_P(Texts, StoredTextTest,
                         ::testing::Values(TextCase{"Empty", ""},
                                           TextCase{"WindowsPathWithTrailingBackslash", "D:\\Games\\steamcmd\\"},
                                           TextCase{"SurroundingSpaces", "  padded  "}, TextCase{"Commas", "a, b,c"},
                                           TextCase{"LooksLikeAFlag", "true"}, TextCase{"LeadingAt", "@Variant(junk)"},
                                           TextCase{"QuotesAndComment", "say \"hi\"; # not a comment"},
                                           TextCase{"LineBreak", "first\nsecond"}, TextCase{"Unicode", "サーバー é ü"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsServiceTest, NeverWritesThePasswordIntoThePreferenceFile)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    {
        SettingsService settings(*opened.store);
        settings.loginId("steamuser");
        settings.password("Hunter2-Secret");
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    EXPECT_EQ(SettingsService(*restarted.store).password(), "Hunter2-Secret");

    const QByteArray file = preferences.iniBytes();
    // Shows that the file was really written. Without this check an empty file would satisfy the
    // two that follow.
    EXPECT_TRUE(file.contains("loginId=steamuser")) << file.toStdString();
    EXPECT_FALSE(file.contains("Hunter2")) << file.toStdString();
    EXPECT_FALSE(file.contains("password")) << file.toStdString();
    const std::optional<CredentialRead> entry = entryOf(preferences.service());
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("Hunter2-Secret"));
}

TEST_F(SettingsServiceTest, ReadsALegacyPasswordUntilThePasswordIsWritten)
{
    preferences.writeIni("[General]\npassword=legacy-secret\nloginId=steamuser\n");
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    {
        SettingsService settings(*opened.store);
        EXPECT_EQ(settings.password(), "legacy-secret");

        // Stays empty until the callback runs, which keeps "no answer yet" apart from a refusal,
        // reported as false.
        std::optional<bool> stored;
        settings.password("new-secret", [&stored](bool taken) { stored = taken; });
        EXPECT_EQ(settings.password(), "new-secret");
        // The old copy stays until the credential store holds the new password.
        EXPECT_TRUE(opened.store->text("password").has_value());
        ASSERT_TRUE(waitUntil([&] { return stored.has_value(); }));
        EXPECT_TRUE(*stored);
        EXPECT_FALSE(opened.store->text("password").has_value());
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    EXPECT_EQ(SettingsService(*restarted.store).password(), "new-secret");
    // Both the old and the new password contain "secret", so one search shows that neither is left
    // in the file.
    EXPECT_FALSE(preferences.iniBytes().contains("secret")) << preferences.iniBytes().toStdString();
    const std::optional<CredentialRead> entry = entryOf(preferences.service());
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("new-secret"));
}

TEST_F(SettingsServiceTest, PrefersThePasswordEntryToALegacyPassword)
{
    {
        KeychainCredentialStore credentials(preferences.service());
        // No callback is passed. The next line does the waiting instead, so the entry exists
        // before the store is opened.
        credentials.write(QStringLiteral("from the keyring"), {});
        ASSERT_TRUE(settledEntry(credentials).has_value());
    }
    preferences.writeIni("[General]\npassword=legacy-secret\n");
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    EXPECT_EQ(SettingsService(*opened.store).password(), "from the keyring");
}

TEST_F(SettingsServiceTest, ClearAllRemovesEverythingAndLaterWritesStay)
{
    // Adds two keys that writeTo does not touch, the old password and a player limit. The clearing
    // has to remove them as well, so the limit falls from 64 back to 32.
    preferences.writeIni("[General]\npassword=legacy-secret\nmaxPlayers=64\n");
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    SettingsService settings(*opened.store);
    WrittenValues{"D:\\steamcmd", "D:\\ark", "steamuser", "secret", true, true}.writeTo(settings);

    bool cleared = false;
    settings.clearAll([&] { cleared = true; });
    ASSERT_TRUE(waitUntil([&] { return cleared; }));
    EXPECT_EQ(WrittenValues::readFrom(settings), defaults);
    EXPECT_EQ(settings.server(firstServerId).maxPlayers(), 32);
    // The clearing is on disk by the time it completes.
    EXPECT_FALSE(preferences.iniBytes().contains("=")) << preferences.iniBytes().toStdString();
    const std::optional<CredentialRead> entry = settledEntry(*opened.credentials);
    ASSERT_TRUE(entry.has_value());
    // Tells a keyring that answered and holds no password from one that could not be read, which
    // would show no password either.
    EXPECT_TRUE(entry->available);
    EXPECT_FALSE(entry->password.has_value());

    // Written right after the clearing completed. A removal still under way would wipe these
    // values, and the restart would show it.
    settings.loginId("after the clear");
    settings.password("new secret");
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    const SettingsService afterRestart(*restarted.store);
    EXPECT_EQ(afterRestart.loginId(), "after the clear");
    EXPECT_EQ(afterRestart.password(), "new secret");
    EXPECT_EQ(afterRestart.commandPath(), "C:\\steamcmd");
}

// A credential store that reads but refuses every write, as a keyring that locked
// itself and whose unlock prompt was cancelled does.
class RefusingCredentialStore final : public QObject, public CredentialStore {
public:
    void read(std::function<void(CredentialRead)> done) override
    {
        // Reports the store as available but without an entry. The zero timer delivers the answer
        // from the event loop, never inside the call, and drops it if this object is destroyed
        // first.
        QTimer::singleShot(0, this, [done] { done({true, std::nullopt}); });
    }
    void write(const QString &, std::function<void(bool)> done) override
    {
        QTimer::singleShot(0, this, [done] {
            // Callers may pass an empty function, and calling that would throw.
            if (done)
                done(false);
        });
    }
    // Removing is refused in the same way as writing, so the text passed on does not matter.
    void remove(std::function<void(bool)> done) override { write({}, std::move(done)); }
    bool isBusy() const override { return false; }
};

TEST_F(SettingsServiceTest, KeepsTheLegacyPasswordWhenTheCredentialStoreRefusesTheNewOne)
{
    preferences.writeIni("[General]\npassword=legacy-secret\n");
    // Builds a new shared store on the same file each time it is called, so the second call stands
    // for the next run of the application.
    const auto openRefusing = [this] {
        return std::make_unique<SharedPreferenceStore>(
            [this] { return std::make_unique<QSettings>(preferences.iniPath(), QSettings::IniFormat); },
            std::make_unique<RefusingCredentialStore>());
    };
    {
        auto shared = openRefusing();
        PreferenceStore *store = obtainStore(*shared);
        ASSERT_NE(store, nullptr);
        SettingsService settings(*store);
        std::optional<bool> stored;
        settings.password("typed-secret", [&stored](bool taken) { stored = taken; });
        ASSERT_TRUE(waitUntil([&] { return stored.has_value(); }));
        EXPECT_FALSE(*stored);
        // A refusal does not take the typed password back: this run goes on with it, while the
        // stored copy under "password" remains the old one.
        EXPECT_EQ(settings.password(), "typed-secret") << "the password is kept for this run";
        EXPECT_EQ(store->text("password"), "legacy-secret");
    }
    EXPECT_FALSE(preferences.iniBytes().contains("typed")) << preferences.iniBytes().toStdString();

    auto restarted = openRefusing();
    PreferenceStore *store = obtainStore(*restarted);
    ASSERT_NE(store, nullptr);
    // The typed password lived only in memory and the credential store reports no entry, so the
    // next run falls back to the old one from the file.
    EXPECT_EQ(SettingsService(*store).password(), "legacy-secret");
}

struct MaxPlayersCase {
    const char *name;
    QByteArray file;
    // 64 bits wide because the "Large" case expects 5000000000, more than a 32-bit integer can
    // hold.
    std::int64_t expected;
};

void PrintTo(const MaxPlayersCase &maxPlayersCase, std::ostream *out) { *out << maxPlayersCase.name; }

class MaxPlayersTest : public SettingsServiceTest, public ::testing::WithParamInterface<MaxPlayersCase> {};

TEST_P(MaxPlayersTest, UsesAStoredIntegerElseThirtyTwo)
{
    preferences.writeIni(GetParam().file);
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    EXPECT_EQ(SettingsService(*opened.store).server(firstServerId).maxPlayers(), GetParam().expected);
}

// A stored 0 is a valid integer and is kept. An absent key, a word and an empty value hold no
// integer, so those three give 32.
INSTANTIATE_TEST_SUITE_P(StoredValues, MaxPlayersTest,
                         ::testing::Values(MaxPlayersCase{"Absent", "", 32},
                                           MaxPlayersCase{"StoredInteger", "[General]\nmaxPlayers=64\n", 64},
                                           MaxPlayersCase{"StoredZero", "[General]\nmaxPlayers=0\n", 0},
                                           MaxPlayersCase{"Large", "[General]\nmaxPlayers=5000000000\n", 5000000000},
                                           MaxPlayersCase{"NotANumber", "[General]\nmaxPlayers=many\n", 32},
                                           MaxPlayersCase{"Empty", "[General]\nmaxPlayers=\n", 32}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

// The warnings' lines: 90 % of the PC's memory and 10 GB free until the host
// sets others, which are there again at the next start and stored under their own keys.
TEST_F(SettingsServiceTest, KeepsTheWarningLimitsAcrossARestart)
{
    OpenedStore opened = preferences.open();
    ASSERT_NE(opened.store, nullptr);
    {
        SettingsService settings(*opened.store);
        // Read before anything is written, so these are the defaults. The values set next differ
        // from them, and a lost write would show after the restart.
        EXPECT_EQ(settings.memoryWarningPercent(), 90);
        EXPECT_EQ(settings.freeDiskWarningGb(), 10);
        settings.memoryWarningPercent(75);
        settings.freeDiskWarningGb(250);
    }
    OpenedStore restarted = restart(opened);
    ASSERT_NE(restarted.store, nullptr);
    const SettingsService settings(*restarted.store);
    EXPECT_EQ(settings.memoryWarningPercent(), 75);
    EXPECT_EQ(settings.freeDiskWarningGb(), 250);
    // Looks at the file itself, which pins the key names: renaming a key would still pass the
    // checks above but would lose the limits of existing installations.
    EXPECT_TRUE(preferences.iniBytes().contains("memoryWarningPercent=75")) << preferences.iniBytes().toStdString();
    EXPECT_TRUE(preferences.iniBytes().contains("freeDiskWarningGb=250")) << preferences.iniBytes().toStdString();
}

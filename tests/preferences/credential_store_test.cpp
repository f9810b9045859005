// The password entry in the real Secret Service (a throwaway gnome-keyring when run
// through scripts/test).
#include "preference_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(KeychainCredentialStore, WritesReadsAndDeletesTheEntry)
{
    const TemporaryPreferences preferences;
    KeychainCredentialStore credentials(preferences.service());

    std::optional<CredentialRead> entry = settledEntry(credentials);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->available) << "no Secret Service to store the password in";
    EXPECT_FALSE(entry->password.has_value());

    std::vector<bool> results;
    credentials.write(QStringLiteral("pässwörd ✓"), [&](bool succeeded) { results.push_back(succeeded); });
    entry = settledEntry(credentials);
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("pässwörd ✓"));

    credentials.write(QString(), [&](bool succeeded) { results.push_back(succeeded); });
    entry = settledEntry(credentials);
    ASSERT_TRUE(entry && entry->password) << "an empty password is still an entry";
    EXPECT_EQ(*entry->password, QString());

    credentials.remove([&](bool succeeded) { results.push_back(succeeded); });
    credentials.remove([&](bool succeeded) { results.push_back(succeeded); });
    entry = settledEntry(credentials);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->available);
    EXPECT_FALSE(entry->password.has_value());
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
}

TEST(KeychainCredentialStore, CarriesOutOperationsInTheOrderAskedFor)
{
    const TemporaryPreferences preferences;
    KeychainCredentialStore credentials(preferences.service());
    std::vector<int> finished;
    credentials.write(QStringLiteral("first"), [&](bool) { finished.push_back(1); });
    credentials.write(QStringLiteral("second"), [&](bool) { finished.push_back(2); });
    credentials.remove([&](bool) { finished.push_back(3); });
    credentials.write(QStringLiteral("last"), [&](bool) { finished.push_back(4); });

    const std::optional<CredentialRead> entry = settledEntry(credentials);
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("last"));
    const std::optional<CredentialRead> seenElsewhere = entryOf(preferences.service());
    ASSERT_TRUE(seenElsewhere && seenElsewhere->password);
    EXPECT_EQ(*seenElsewhere->password, QStringLiteral("last"));
}

TEST(KeychainCredentialStore, KeepsTheEntriesOfDifferentServicesApart)
{
    const TemporaryPreferences one;
    const TemporaryPreferences other;
    KeychainCredentialStore credentials(one.service());
    credentials.write(QStringLiteral("one's"), {});
    ASSERT_TRUE(settledEntry(credentials).has_value());

    const std::optional<CredentialRead> entry = entryOf(other.service());
    ASSERT_TRUE(entry.has_value());
    EXPECT_FALSE(entry->password.has_value());
}

TEST(KeychainCredentialStore, LetsARunningOperationFinishWhenDestroyed)
{
    const TemporaryPreferences preferences;
    bool answered = false;
    auto credentials = std::make_unique<KeychainCredentialStore>(preferences.service());
    credentials->write(QStringLiteral("written while going"), [&](bool) { answered = true; });
    credentials.reset();

    ASSERT_TRUE(waitUntil([&] {
        const std::optional<CredentialRead> entry = entryOf(preferences.service());
        return entry && entry->password == QStringLiteral("written while going");
    }));
    EXPECT_FALSE(answered);
}

}  // namespace

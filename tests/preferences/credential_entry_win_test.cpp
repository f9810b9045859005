// The password entry as Windows Credential Manager holds it, read and written
// directly with the Credential Manager's own functions.
#include "preference_test_support.h"

#include <windows.h>

#include <wincred.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The text of the generic credential named `target`, or nothing when there is none.
std::optional<QByteArray> credentialNamed(const QString &target)
{
    const std::wstring name = target.toStdWString();
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(name.c_str(), CRED_TYPE_GENERIC, 0, &credential))
        return std::nullopt;
    const QByteArray blob(reinterpret_cast<const char *>(credential->CredentialBlob),
                          static_cast<qsizetype>(credential->CredentialBlobSize));
    CredFree(credential);
    return blob;
}

// Writes a generic credential as another program would.
bool writeCredential(const QString &target, const QByteArray &blob)
{
    std::wstring name = target.toStdWString();
    QByteArray data = blob;
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = name.data();
    credential.CredentialBlobSize = static_cast<DWORD>(data.size());
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(data.data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    return CredWriteW(&credential, 0);
}

bool writePassword(CredentialStore &credentials, const QString &password)
{
    std::optional<bool> succeeded;
    credentials.write(password, [&](bool written) { succeeded = written; });
    return waitUntil([&] { return succeeded.has_value(); }) && *succeeded;
}

TEST(WindowsCredentialEntry, IsNamedForItsServiceInTheCredentialManager)
{
    const TemporaryPreferences preferences;
    KeychainCredentialStore credentials(preferences.service());
    ASSERT_TRUE(writePassword(credentials, QStringLiteral("secret")));

    EXPECT_EQ(credentialNamed(preferences.service() + QStringLiteral("/password")), QByteArray("secret"));
}

TEST(WindowsCredentialEntry, TwoServicesNeverMeet)
{
    const TemporaryPreferences one;
    const TemporaryPreferences other;
    KeychainCredentialStore oneStore(one.service());
    KeychainCredentialStore otherStore(other.service());
    ASSERT_TRUE(writePassword(oneStore, QStringLiteral("one's")));
    ASSERT_TRUE(writePassword(otherStore, QStringLiteral("other's")));

    std::optional<CredentialRead> entry = settledEntry(oneStore);
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("one's"));

    bool removed = false;
    otherStore.remove([&](bool) { removed = true; });
    ASSERT_TRUE(waitUntil([&] { return removed; }));
    entry = settledEntry(oneStore);
    ASSERT_TRUE(entry && entry->password);
    EXPECT_EQ(*entry->password, QStringLiteral("one's"));
}

TEST(WindowsCredentialEntry, LeavesAnotherProgramsPasswordEntryAlone)
{
    // An entry of that name on a real machine is some program's own: leave it be.
    if (credentialNamed(QStringLiteral("password")))
        GTEST_SKIP() << "this user has a credential named \"password\" already";
    const TemporaryPreferences preferences;
    ASSERT_TRUE(writeCredential(QStringLiteral("password"), "another program's"));
    KeychainCredentialStore credentials(preferences.service());

    const std::optional<CredentialRead> before = settledEntry(credentials);
    ASSERT_TRUE(before.has_value());
    EXPECT_FALSE(before->password.has_value());
    ASSERT_TRUE(writePassword(credentials, QStringLiteral("ours")));
    EXPECT_EQ(credentialNamed(QStringLiteral("password")), QByteArray("another program's"));

    CredDeleteW(L"password", CRED_TYPE_GENERIC, 0);
}

}  // namespace

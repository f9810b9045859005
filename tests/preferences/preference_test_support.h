#pragma once

#include "platform/credential_store.h"
#include "preferences/shared_preference_store.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class PreferenceStore;

// Processes events until `condition` holds or `timeoutMs` has passed; tells whether it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);

// Obtains `shared`'s store and waits for it; nullptr when the load failed or took too long.
PreferenceStore *obtainStore(SharedPreferenceStore &shared);

// A store as a fresh run of the application sees it, with the credential store it reads.
struct OpenedStore {
    std::unique_ptr<SharedPreferenceStore> shared;
    KeychainCredentialStore *credentials = nullptr;
    PreferenceStore *store = nullptr;
};

// Preferences of one test: an INI file in a temporary folder and a password entry in
// the real Secret Service under a service name of their own, deleted at the end.
class TemporaryPreferences final {
public:
    TemporaryPreferences();
    ~TemporaryPreferences();

    TemporaryPreferences(const TemporaryPreferences &) = delete;
    TemporaryPreferences &operator=(const TemporaryPreferences &) = delete;

    QString iniPath() const { return m_dir.filePath(QStringLiteral("Harbrix.conf")); }
    QString service() const { return m_service; }

    // A new, not yet obtained store over these preferences: what a restart sees.
    OpenedStore create() const;
    // A new store, obtained; `store` is nullptr when that failed.
    OpenedStore open() const;

    void writeIni(const QByteArray &contents) const;
    QByteArray iniBytes() const;

private:
    QTemporaryDir m_dir;
    QString m_service;
};

// Reads the password entry through `credentials` once every operation asked of it
// before has finished; nullopt when the read did not finish in time.
std::optional<CredentialRead> settledEntry(CredentialStore &credentials);

// The password entry under `service` as the Secret Service holds it now.
std::optional<CredentialRead> entryOf(const QString &service);

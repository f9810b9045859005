#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class CredentialStore;
class PersistentPreferenceStore;
class PreferenceStore;
class QSettings;

// The application's settings: QSettings in the platform's place for the
// application's organization and name (the registry on Windows, an INI file in
// the user's configuration folder elsewhere).
std::unique_ptr<QSettings> openApplicationSettings();

// Hands out the process's one preference store. The first request loads it;
// requests made while that load runs wait for it; later ones get the same instance.
class SharedPreferenceStore final : public QObject {
    Q_OBJECT

public:
    using SettingsOpener = std::function<std::unique_ptr<QSettings>()>;

    // The application's store: the application's settings and the password entry
    // under the application's name.
    static SharedPreferenceStore &instance();

    // A store of its own, kept where `openSettings` opens it, with the password entry in
    // `credentials`.
    SharedPreferenceStore(SettingsOpener openSettings, std::unique_ptr<CredentialStore> credentials,
                          QObject *parent = nullptr);
    ~SharedPreferenceStore() override;

    // Calls `ready` on the event loop with the store, or with nullptr when it could not be
    // loaded (the next request then loads again). Nothing is called once `context` is gone.
    void obtain(QObject *context, std::function<void(PreferenceStore *)> ready);

    // The store with its preferences read, now, for what a window shows in its first frame;
    // nullptr when they cannot be read. The password entry is read only once something
    // obtain()s the store: until then the store has none, so whatever reads or sets the
    // password obtain()s the store instead.
    PreferenceStore *settingsAtOnce();

    // Runs the event loop until the password entry's queued writes have reached the
    // credential store, for at most `limit`. The application calls it as it quits, so
    // that a password saved just before closing is not lost.
    void finishPendingWrites(std::chrono::milliseconds limit);

private:
    struct Request {
        QPointer<QObject> context;
        std::function<void(PreferenceStore *)> ready;
    };

    // Opens the preferences into m_store; false when they cannot be read.
    bool openSettings();
    void load();
    void finishLoad(PreferenceStore *store);

    SettingsOpener m_openSettings;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<PersistentPreferenceStore> m_store;
    std::vector<Request> m_waiting;
    bool m_loading = false;
    bool m_passwordEntryRead = false;
};

#include "preferences/shared_preference_store.h"

#include "platform/credential_store.h"
#include "preferences/persistent_preference_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTimer>

#include <utility>

std::unique_ptr<QSettings> openApplicationSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

SharedPreferenceStore &SharedPreferenceStore::instance()
{
    static SharedPreferenceStore shared(openApplicationSettings,
                                        std::make_unique<KeychainCredentialStore>(QCoreApplication::applicationName()));
    return shared;
}

SharedPreferenceStore::SharedPreferenceStore(SettingsOpener openSettings, std::unique_ptr<CredentialStore> credentials,
                                             QObject *parent)
    : QObject(parent), m_openSettings(std::move(openSettings)), m_credentials(std::move(credentials))
{
}

SharedPreferenceStore::~SharedPreferenceStore() = default;

void SharedPreferenceStore::obtain(QObject *context, std::function<void(PreferenceStore *)> ready)
{
    if (!context)
        return;
    if (m_passwordEntryRead) {
        QTimer::singleShot(0, context, [ready = std::move(ready), store = m_store.get()] { ready(store); });
        return;
    }
    m_waiting.push_back({context, std::move(ready)});
    if (!m_loading) {
        m_loading = true;
        QTimer::singleShot(0, this, &SharedPreferenceStore::load);
    }
}

PreferenceStore *SharedPreferenceStore::settingsAtOnce()
{
    if (!m_store && !openSettings())
        return nullptr;
    return m_store.get();
}

bool SharedPreferenceStore::openSettings()
{
    std::unique_ptr<QSettings> settings = m_openSettings();
    if (settings->status() != QSettings::NoError)
        return false;
    m_store = std::make_unique<PersistentPreferenceStore>(std::move(settings), *m_credentials);
    return true;
}

void SharedPreferenceStore::load()
{
    if (!m_store && !openSettings()) {
        finishLoad(nullptr);
        return;
    }
    m_credentials->read([this](CredentialRead entry) {
        std::optional<std::string> password;
        if (entry.password)
            password = entry.password->toStdString();
        m_store->passwordEntryRead(std::move(password), entry.available);
        m_passwordEntryRead = true;
        finishLoad(m_store.get());
    });
}

void SharedPreferenceStore::finishLoad(PreferenceStore *store)
{
    m_loading = false;
    // A waiting request may ask again, or end another one's context, from its `ready`.
    const std::vector<Request> waiting = std::exchange(m_waiting, {});
    for (const Request &request : waiting) {
        if (request.context)
            request.ready(store);
    }
}

void SharedPreferenceStore::finishPendingWrites(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (m_credentials->isBusy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

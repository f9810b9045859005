#include "preference_test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QSettings>
#include <QTest>

#include <atomic>
#include <memory>

bool waitUntil(const std::function<bool()> &condition, int timeoutMs) { return QTest::qWaitFor(condition, timeoutMs); }

PreferenceStore *obtainStore(SharedPreferenceStore &shared)
{
    QObject context;
    bool answered = false;
    PreferenceStore *store = nullptr;
    shared.obtain(&context, [&](PreferenceStore *obtained) {
        answered = true;
        store = obtained;
    });
    waitUntil([&] { return answered; });
    return store;
}

TemporaryPreferences::TemporaryPreferences()
{
    static std::atomic<int> count = 0;
    m_service = QStringLiteral("HarbrixTests-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

TemporaryPreferences::~TemporaryPreferences()
{
    KeychainCredentialStore credentials(m_service);
    bool removed = false;
    credentials.remove([&](bool) { removed = true; });
    waitUntil([&] { return removed; });
}

OpenedStore TemporaryPreferences::create() const
{
    auto credentials = std::make_unique<KeychainCredentialStore>(m_service);
    OpenedStore opened;
    opened.credentials = credentials.get();
    opened.shared = std::make_unique<SharedPreferenceStore>(
        [path = iniPath()] { return std::make_unique<QSettings>(path, QSettings::IniFormat); }, std::move(credentials));
    return opened;
}

OpenedStore TemporaryPreferences::open() const
{
    OpenedStore opened = create();
    opened.store = obtainStore(*opened.shared);
    return opened;
}

void TemporaryPreferences::writeIni(const QByteArray &contents) const
{
    QFile file(iniPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
}

QByteArray TemporaryPreferences::iniBytes() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<CredentialRead> settledEntry(CredentialStore &credentials)
{
    // Shared, since an answer may still come after a timeout.
    auto entry = std::make_shared<std::optional<CredentialRead>>();
    credentials.read([entry](CredentialRead read) { *entry = std::move(read); });
    waitUntil([&] { return entry->has_value(); });
    return *entry;
}

std::optional<CredentialRead> entryOf(const QString &service)
{
    KeychainCredentialStore credentials(service);
    return settledEntry(credentials);
}

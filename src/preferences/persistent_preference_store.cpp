#include "preferences/persistent_preference_store.h"

#include "platform/credential_store.h"

#include <QSettings>
#include <QTimer>

#include <utility>

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An INI file gives back every value as text, so a flag or an integer written
// in an earlier run reads back as "true" or "64".
bool isText(const QVariant &value) { return value.typeId() == QMetaType::QString; }

}  // namespace

PersistentPreferenceStore::PersistentPreferenceStore(std::unique_ptr<QSettings> settings, CredentialStore &credentials,
                                                     std::optional<std::string> passwordEntry,
                                                     bool passwordEntryPersists)
    : m_settings(std::move(settings)), m_credentials(credentials), m_passwordEntry(std::move(passwordEntry)),
      m_passwordEntryPersists(passwordEntryPersists)
{
}

PersistentPreferenceStore::PersistentPreferenceStore(std::unique_ptr<QSettings> settings, CredentialStore &credentials)
    : PersistentPreferenceStore(std::move(settings), credentials, std::nullopt, false)
{
}

PersistentPreferenceStore::~PersistentPreferenceStore() = default;

std::optional<std::string> PersistentPreferenceStore::text(std::string_view key) const
{
    const QVariant value = m_settings->value(qt(key));
    if (!isText(value))
        return std::nullopt;
    return value.toString().toStdString();
}

std::optional<bool> PersistentPreferenceStore::flag(std::string_view key) const
{
    const QVariant value = m_settings->value(qt(key));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isText(value)) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PersistentPreferenceStore::integer(std::string_view key) const
{
    const QVariant value = m_settings->value(qt(key));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::QString: {
        bool isNumber = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&isNumber);
        if (isNumber)
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void PersistentPreferenceStore::setText(std::string_view key, std::string_view value)
{
    m_settings->setValue(qt(key), qt(value));
}

void PersistentPreferenceStore::setFlag(std::string_view key, bool value) { m_settings->setValue(qt(key), value); }

void PersistentPreferenceStore::setInteger(std::string_view key, std::int64_t value)
{
    m_settings->setValue(qt(key), static_cast<qlonglong>(value));
}

void PersistentPreferenceStore::remove(std::string_view key)
{
    // QSettings removes everything for an empty key.
    if (!key.empty())
        m_settings->remove(qt(key));
}

void PersistentPreferenceStore::clear(std::function<void()> done)
{
    m_settings->clear();
    m_settings->sync();
    // The settings object is the context: nothing runs once the store has gone.
    QTimer::singleShot(0, m_settings.get(), [done = std::move(done)] {
        if (done)
            done();
    });
}

std::optional<std::string> PersistentPreferenceStore::passwordEntry() const { return m_passwordEntry; }

void PersistentPreferenceStore::setPasswordEntry(std::string_view password, std::function<void(bool stored)> stored)
{
    m_passwordEntryChanged = true;
    m_passwordEntry = std::string(password);
    if (m_passwordEntryPersists) {
        m_credentials.write(qt(password), std::move(stored));
        return;
    }
    // Answered on the event loop like a write, and never once the store has gone.
    QTimer::singleShot(0, m_settings.get(), [stored = std::move(stored)] {
        if (stored)
            stored(false);
    });
}

void PersistentPreferenceStore::deletePasswordEntry()
{
    m_passwordEntryChanged = true;
    m_passwordEntry.reset();
    // Clearing asks for every trace to go, so the entry is deleted even when the
    // credential store could not be read: nothing typed blindly is written.
    m_credentials.remove({});
}

void PersistentPreferenceStore::passwordEntryRead(std::optional<std::string> passwordEntry, bool passwordEntryPersists)
{
    if (m_passwordEntryChanged)
        return;
    m_passwordEntry = std::move(passwordEntry);
    m_passwordEntryPersists = passwordEntryPersists;
}

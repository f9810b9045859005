#pragma once

#include "preferences/preference_store.h"

#include <memory>

class CredentialStore;
class QSettings;

// The loaded preference store: the preferences in QSettings, whose in-memory copy
// answers every read, and the password entry as read from the credential store,
// kept in memory. QSettings writes its file (or the registry) on the event loop;
// password changes go to the credential store in the order they were made.
class PersistentPreferenceStore final : public PreferenceStore {
public:
    // When the credential store could not be read (`passwordEntryPersists` false), the
    // password lives in memory for the run: a password written then was typed without
    // the stored one in view, and must not replace it once the store answers again.
    PersistentPreferenceStore(std::unique_ptr<QSettings> settings, CredentialStore &credentials,
                              std::optional<std::string> passwordEntry, bool passwordEntryPersists);
    // The preferences alone, for a first frame that shows no password: the password entry
    // follows through passwordEntryRead(), as the credential store answers.
    PersistentPreferenceStore(std::unique_ptr<QSettings> settings, CredentialStore &credentials);
    ~PersistentPreferenceStore() override;

    std::optional<std::string> text(std::string_view key) const override;
    std::optional<bool> flag(std::string_view key) const override;
    std::optional<std::int64_t> integer(std::string_view key) const override;

    void setText(std::string_view key, std::string_view value) override;
    void setFlag(std::string_view key, bool value) override;
    void setInteger(std::string_view key, std::int64_t value) override;
    void remove(std::string_view key) override;
    void clear(std::function<void()> done) override;

    std::optional<std::string> passwordEntry() const override;
    void setPasswordEntry(std::string_view password, std::function<void(bool stored)> stored) override;
    void deletePasswordEntry() override;

    // What the credential store held, as read after the store was made without it. A
    // password set or deleted before then was typed without the stored one in view: it
    // stays for the run, in memory.
    void passwordEntryRead(std::optional<std::string> passwordEntry, bool passwordEntryPersists);

private:
    std::unique_ptr<QSettings> m_settings;
    CredentialStore &m_credentials;
    std::optional<std::string> m_passwordEntry;
    bool m_passwordEntryPersists;
    bool m_passwordEntryChanged = false;
};

#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// What reading the password entry found: the entry's text, no entry, or no
// usable credential store at all.
struct CredentialRead {
    bool available = false;
    std::optional<QString> password;
};

// The operating system's protected per-user store of secrets, holding the one
// password entry of the application. Operations complete on the event loop.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual void read(std::function<void(CredentialRead)> done) = 0;
    // Creates or replaces the entry.
    virtual void write(const QString &password, std::function<void(bool succeeded)> done) = 0;
    // Deleting an entry that does not exist succeeds.
    virtual void remove(std::function<void(bool succeeded)> done) = 0;
    // True while an operation is queued or running.
    virtual bool isBusy() const = 0;
};

// The password entry through QtKeychain: the Windows Credential Manager, or the
// Secret Service on Linux. Never falls back to storing the secret in plain text.
// Operations run one at a time, in the order they were asked for.
class KeychainCredentialStore final : public QObject, public CredentialStore {
    Q_OBJECT

public:
    // Entries of different `service` names are separate.
    explicit KeychainCredentialStore(QString service, QObject *parent = nullptr);
    ~KeychainCredentialStore() override;

    void read(std::function<void(CredentialRead)> done) override;
    void write(const QString &password, std::function<void(bool succeeded)> done) override;
    void remove(std::function<void(bool succeeded)> done) override;
    bool isBusy() const override { return m_running || !m_queue.empty(); }

private:
    struct Operation {
        enum class Kind { Read, Write, Remove };
        Kind kind;
        QString password;
        std::function<void(CredentialRead)> readDone;
        std::function<void(bool succeeded)> done;
    };

    void enqueue(Operation operation);
    void startNext();

    QString m_service;
    std::deque<Operation> m_queue;
    bool m_running = false;
};

#include "platform/credential_store.h"

#include "platform/credential_entry.h"

#include <qt6keychain/keychain.h>

#include <utility>

KeychainCredentialStore::KeychainCredentialStore(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

void KeychainCredentialStore::read(std::function<void(CredentialRead)> done)
{
    enqueue({Operation::Kind::Read, {}, std::move(done), {}});
}

void KeychainCredentialStore::write(const QString &password, std::function<void(bool succeeded)> done)
{
    enqueue({Operation::Kind::Write, password, {}, std::move(done)});
}

void KeychainCredentialStore::remove(std::function<void(bool succeeded)> done)
{
    enqueue({Operation::Kind::Remove, {}, {}, std::move(done)});
}

void KeychainCredentialStore::enqueue(Operation operation)
{
    m_queue.push_back(std::move(operation));
    startNext();
}

void KeychainCredentialStore::startNext()
{
    if (m_running || m_queue.empty())
        return;
    m_running = true;
    Operation operation = std::move(m_queue.front());
    m_queue.pop_front();

    QKeychain::Job *job = nullptr;
    switch (operation.kind) {
    case Operation::Kind::Read:
        job = new QKeychain::ReadPasswordJob(m_service);
        break;
    case Operation::Kind::Write: {
        auto *write = new QKeychain::WritePasswordJob(m_service);
        write->setTextData(operation.password);
        job = write;
        break;
    }
    case Operation::Kind::Remove:
        job = new QKeychain::DeletePasswordJob(m_service);
        break;
    }
    // The job has no parent: a job still running must not be deleted with this
    // object, since the keychain backend calls back into it. It deletes itself
    // once it has finished; with this object gone, its result is dropped.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(credentialEntryKey(m_service));
    connect(job, &QKeychain::Job::finished, this, [this, operation](QKeychain::Job *finished) {
        const QKeychain::Error error = finished->error();
        CredentialRead found;
        if (operation.kind == Operation::Kind::Read) {
            found.available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
            if (error == QKeychain::NoError)
                found.password = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
        }
        const bool succeeded = error == QKeychain::NoError ||
                               (operation.kind == Operation::Kind::Remove && error == QKeychain::EntryNotFound);

        m_running = false;
        startNext();
        if (operation.readDone)
            operation.readDone(std::move(found));
        if (operation.done)
            operation.done(succeeded);
    });
    job->start();
}

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One Harbrix per user. Two would follow the same servers: both would start a
// crashed one again (two servers on one world), each would take the other's
// deliberate stop for a crash, and each would overwrite the other's history.
// The first one holds a lock in the user's configuration folder and listens
// under a name made from that folder; one started after it asks it to bring
// its window forward, and ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        // This is the only one: it holds the lock and listens.
        First,
        // Another one holds the lock.
        AnotherRuns,
        // The lock could not be taken nor found held (a folder that cannot be
        // written): nothing guards against a second one.
        Unguarded,
    };

    // `folder` is the user's configuration folder, made when it is missing.
    explicit SingleInstance(QString folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, over one left by an instance that has ended without
    // letting it go, and listens while it is held.
    Outcome acquire();
    // Takes the lock as acquire() does, without listening yet: an application
    // refuses a second start from here on, and listens once its window is up
    // (listening costs its first frame more than a millisecond).
    Outcome takeLock();
    // Listens for later starts while the lock is held; nothing before takeLock() gave First.
    void listen();
    // Why acquire() gave Unguarded, or why the first one does not listen.
    const QString &failure() const { return m_failure; }

    // Asks the instance that holds the lock to bring its window forward;
    // forwardAskEnded() follows once, within `limit`. A holder that does not
    // listen yet (it is still showing its window) is asked again until then.
    void askFirstToComeForward(std::chrono::milliseconds limit = std::chrono::seconds(5));

    // The name the first instance listens under for the configuration folder `folder`.
    static QString serverNameFor(const QString &folder);

signals:
    // On the first instance, each time a later one starts.
    void comeForwardAsked();
    // On a later instance: whether the first one took the request.
    void forwardAskEnded(bool taken);

private:
    void answerNextCaller();
    void connectToFirst();
    void endAsk();

    QString m_folder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_failure;
    QLocalSocket *m_asking = nullptr;
    // Whether a holder that is not heard yet is asked again: it holds the lock, so it may listen soon.
    bool m_firstHoldsLock = false;
    bool m_askEnded = false;
};

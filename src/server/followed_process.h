#pragma once

#include <QDateTime>
#include <QObject>

#include <QtGlobal>

#include <memory>
#include <vector>

// The system's hold on a process that the application did not start (a server
// left running when the application last quit), which it follows until the
// process ends. Letting go of it leaves the process running.
class FollowedProcess : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~FollowedProcess() override = default;

    // When the system says the process started; invalid when it does not say.
    virtual QDateTime startedAt() const = 0;
    // The process and the processes it started that run now, as far as the system tells; none once it has ended.
    virtual std::vector<qint64> processIds() const = 0;
    // Ends the process and the processes it started at once.
    virtual void endByForce() = 0;

signals:
    // Emitted once: the process has ended.
    void ended();
};

// Follows the process `processId`: a handle that waits on it on Windows, a
// pidfd (or a look at /proc every second) on Linux. Nullptr when the process
// no longer runs or the system does not let this user follow it.
std::unique_ptr<FollowedProcess> followProcess(qint64 processId);

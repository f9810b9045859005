#pragma once

#include "platform/process_usage.h"

#include <QByteArray>
#include <QObject>

#include <QtGlobal>

#include <memory>
#include <vector>

class QProcess;

// The operating system's hold on one run's whole process tree: the child and
// everything it starts. Its standard output goes to a pipe (or terminal) of the
// tree's own, which ends only when the last process holding it has closed it,
// so output written by a grandchild after its parent exited is still read.
class ProcessTree : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~ProcessTree() override = default;

    // Before the child starts: routes its standard output into the tree's pipe
    // and sets it up to be followed (its own process group, a suspended start
    // for the job object).
    virtual void prepare(QProcess &process) = 0;
    // Right after the child started: takes hold of it (the job object) and
    // closes the application's copy of the pipe's write end.
    virtual void attach(QProcess &process) = 0;
    // The child could not be started: releases the pipe.
    virtual void abandon() = 0;

    // Whether any process of the tree still runs.
    virtual bool hasLiveProcess() const = 0;
    // Emits lastProcessEnded once no process of the tree runs any more (at
    // once when none does now). The system says when each process ends, so
    // waiting for a tree that outlives its first process costs nothing.
    virtual void watchForLastProcess() = 0;
    // The processes of the tree that run now, as far as the system tells.
    virtual std::vector<qint64> processIds() const = 0;
    // What the tree has used: the processor time of its processes so far and
    // the memory they hold now. On Windows the job counts also the time of the
    // processes that have ended; on Linux only those that run now count.
    virtual ProcessesUsage usage() const = 0;
    // Asks the tree to quit, as Ctrl+C in its console would. False when it cannot be asked.
    virtual bool interrupt() = 0;
    // Ends every process of the tree at once.
    virtual void endByForce() = 0;

signals:
    void outputArrived(const QByteArray &chunk);
    // The pipe has been read to its end: no process of the tree holds it any more.
    void outputEnded();
    // After watchForLastProcess: the tree's last process has ended.
    void lastProcessEnded();
};

// Where the tree's standard output goes. Programs hold their output back while
// it goes into a pipe and write it as they print it into a terminal, so a
// program whose progress is to be followed runs in a terminal of its own.
enum class ProcessOutput { Pipe, Terminal };

// The tree of this platform: a process group on Linux (the terminal a pty), a
// job object on Windows (the terminal a pseudo console, when the system has one).
std::unique_ptr<ProcessTree> makeProcessTree(ProcessOutput output);

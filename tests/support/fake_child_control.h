#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

// Sets up the fake child for one test: where it records its arguments, what it
// prints and how it exits, and places copies of it where a test wants an
// executable. The settings live in the environment, which children inherit.
class FakeChild final {
public:
    FakeChild();
    ~FakeChild();

    FakeChild(const FakeChild &) = delete;
    FakeChild &operator=(const FakeChild &) = delete;

    void setOutput(const QByteArray &output);
    void setExitCode(int code);
    // Starts a grandchild that prints `lines` numbered lines once the child has exited.
    void setGrandchildLines(int lines);
    // Starts a grandchild that closes its output and runs on after the child
    // has exited, as a game started by a launcher does, until stopGrandchild.
    void setSilentGrandchild();
    // The silent grandchild's process id, once it runs alone with its output closed; 0 before.
    qint64 silentGrandchildProcessId() const;
    void stopSilentGrandchild();
    // Prints its output the way most programs do, through the C library's
    // buffer without flushing it, then waits this long before it exits.
    void setWaitAfterOutput(std::chrono::milliseconds wait);
    // Holds `megabytes` of memory written to, and keeps one processor busy when
    // `spin`, printing "holding" once it does; exits after `lasting`.
    void setLoad(int megabytes, bool spin, std::chrono::milliseconds lasting);
    // Goes on as if Ctrl+C had not been pressed.
    void setIgnoreInterrupt();
    // Linux: starts a daemon that leaves the process group and keeps the
    // output open; `clean` also drops every environment variable it inherited.
    void setDaemon(bool clean);
    // The daemon's process id, once it runs; 0 before.
    qint64 daemonProcessId() const;

    // Copies the fake child to `path` (creating its folders) as an executable.
    static void installAt(const QString &path);

    bool hasRun() const;
    // The arguments of the last run.
    QStringList arguments() const;

    QString directory() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

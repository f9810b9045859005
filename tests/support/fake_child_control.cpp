/*
 * Steers a fake child process through environment variables and reads back what it leaves behind
 * in files. Setters put values into the test process's environment, so they take effect only for a
 * child started afterwards. The paths handed over lie in one temporary directory, where the query
 * methods later look for arguments and process ids. Because the environment belongs to the whole
 * process, two live instances would overwrite each other's settings.
 */
#include "support/fake_child_control.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#if !defined(Q_OS_WIN)
#include <csignal>
#endif

namespace {

QString argsFile(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("args")); }

// Every setting but the arguments file, which each fake child has.
const char *const kSettings[] = {"FAKE_CHILD_OUTPUT_FILE",      "FAKE_CHILD_EXIT_CODE",
                                 "FAKE_CHILD_GRANDCHILD_LINES", "FAKE_CHILD_WAIT_MS",
                                 "FAKE_CHILD_IGNORE_INTERRUPT", "FAKE_CHILD_DAEMON",
                                 "FAKE_CHILD_DAEMON_PID_FILE",  "FAKE_CHILD_SILENT_GRANDCHILD",
                                 "FAKE_CHILD_HOLD_MB",          "FAKE_CHILD_SPIN"};

// Called on construction as well as destruction, so a value left in the environment beforehand
// cannot leak into the test.
void unsetSettings()
{
    for (const char *name : kSettings)
        qunsetenv(name);
}

}  // namespace

FakeChild::FakeChild()
{
    qputenv("FAKE_CHILD_ARGS_FILE", argsFile(m_dir).toUtf8());
    unsetSettings();
}

// The body runs before m_dir is destroyed, so the pid files are still readable here.
FakeChild::~FakeChild()
{
#if !defined(Q_OS_WIN)
    // A daemon that escaped what it was tested against must not outlive the test.
    if (const qint64 daemon = daemonProcessId(); daemon > 0)
        ::kill(static_cast<pid_t>(daemon), SIGKILL);
    // The check matters: 0 stands for no readable pid, and kill() with 0 would signal the test's
    // own process group.
    if (const qint64 grandchild = silentGrandchildProcessId(); grandchild > 0)
        ::kill(static_cast<pid_t>(grandchild), SIGKILL);
#endif
    qunsetenv("FAKE_CHILD_ARGS_FILE");
    unsetSettings();
}

void FakeChild::setOutput(const QByteArray &output)
{
    const QString path = m_dir.filePath(QStringLiteral("output"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(output);
    qputenv("FAKE_CHILD_OUTPUT_FILE", path.toUtf8());
}

void FakeChild::setExitCode(int code) { qputenv("FAKE_CHILD_EXIT_CODE", QByteArray::number(code)); }

void FakeChild::setGrandchildLines(int lines) { qputenv("FAKE_CHILD_GRANDCHILD_LINES", QByteArray::number(lines)); }

void FakeChild::setSilentGrandchild() { qputenv("FAKE_CHILD_SILENT_GRANDCHILD", m_dir.path().toUtf8()); }

qint64 FakeChild::silentGrandchildProcessId() const
{
    QFile file(m_dir.filePath(QStringLiteral("grandchild.pid")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

// Opening for writing is enough to create the empty file, in the directory that
// setSilentGrandchild passed on.
void FakeChild::stopSilentGrandchild()
{
    QFile file(m_dir.filePath(QStringLiteral("grandchild.stop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void FakeChild::setWaitAfterOutput(std::chrono::milliseconds wait)
{
    qputenv("FAKE_CHILD_WAIT_MS", QByteArray::number(static_cast<qint64>(wait.count())));
}

void FakeChild::setLoad(int megabytes, bool spin, std::chrono::milliseconds lasting)
{
    qputenv("FAKE_CHILD_HOLD_MB", QByteArray::number(megabytes));
    qputenv("FAKE_CHILD_SPIN", spin ? "1" : "");
    // Shares its variable with setWaitAfterOutput, so whichever is called later decides the wait.
    qputenv("FAKE_CHILD_WAIT_MS", QByteArray::number(static_cast<qint64>(lasting.count())));
}

void FakeChild::setIgnoreInterrupt() { qputenv("FAKE_CHILD_IGNORE_INTERRUPT", "1"); }

void FakeChild::setDaemon(bool clean)
{
    qputenv("FAKE_CHILD_DAEMON", clean ? "clean" : "keep");
    qputenv("FAKE_CHILD_DAEMON_PID_FILE", m_dir.filePath(QStringLiteral("daemon.pid")).toUtf8());
}

qint64 FakeChild::daemonProcessId() const
{
    QFile file(m_dir.filePath(QStringLiteral("daemon.pid")));
    // An empty or unparsable file also yields 0, since toLongLong returns 0 on failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

void FakeChild::installAt(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // QFile::copy refuses to overwrite, so an earlier file has to go first. The result is ignored
    // because there may be none.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_CHILD), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

bool FakeChild::hasRun() const { return QFileInfo::exists(argsFile(m_dir)); }

QStringList FakeChild::arguments() const
{
    QFile file(argsFile(m_dir));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    const QByteArray content = file.readAll();
    qsizetype start = 0;
    // A NUL ends each argument, so empty ones survive: "a\0\0b\0" gives "a", "" and "b". Bytes
    // after the last NUL are dropped.
    for (qsizetype end = content.indexOf('\0'); end >= 0; end = content.indexOf('\0', start)) {
        arguments.append(QString::fromUtf8(content.sliced(start, end - start)));
        start = end + 1;
    }
    return arguments;
}

/*
 * Both functions work from a bare process id. processRuns asks the system without waiting, while
 * endProcess kills first and then polls or waits for up to five seconds.
 */
#include "support/detached_process.h"

#include <QTest>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <QFile>

#include <csignal>
#include <sys/types.h>
#endif

bool processRuns(qint64 processId)
{
#if defined(Q_OS_WIN)
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (!process)
        return false;
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
#else
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself hold spaces or ")", so the state is read after the last
    // one: "42 (a) b) Z 1" gives "Z", a process that has ended but is not reaped.
    const qsizetype nameEnd = text.lastIndexOf(')');
    return nameEnd > 0 && text.mid(nameEnd + 1).trimmed().left(1) != "Z";
#endif
}

void endProcess(qint64 processId)
{
#if defined(Q_OS_WIN)
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(processId))) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
#else
    ::kill(static_cast<pid_t>(processId), SIGKILL);
    static_cast<void>(QTest::qWaitFor([processId] { return !processRuns(processId); }, 5000));
#endif
}

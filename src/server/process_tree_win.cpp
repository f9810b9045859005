// The process tree on Windows: a job object that holds the child and every
// process it starts, and a pipe that the descendants inherit as their output,
// or a pseudo console that they all write into.
#include "server/process_tree.h"

#include "server/pseudo_console_win.h"

#include <QProcess>
#include <QTimer>
#include <QWinEventNotifier>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <utility>

#include <windows.h>
#include <tlhelp32.h>

namespace {

// Resumes the main thread of a process that was created suspended.
void resumeProcess(DWORD processId)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            ResumeThread(thread);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
}

// How often a tree is looked at while one of its processes cannot be waited on.
constexpr std::chrono::seconds kSlowLookInterval{3};

class WindowsProcessTree final : public ProcessTree {
public:
    explicit WindowsProcessTree(ProcessOutput output) : m_job(CreateJobObjectW(nullptr, nullptr))
    {
        if (output == ProcessOutput::Terminal) {
            auto console = std::make_unique<PseudoConsole>();
            // Without one, the output goes into a pipe: it comes later, but it comes.
            if (console->open()) {
                m_readEnd = console->takeOutput();
                m_console = std::move(console);
                return;
            }
        }
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(&m_readEnd, &m_writeEnd, &inheritable, 0)) {
            m_readEnd = nullptr;
            m_writeEnd = nullptr;
            return;
        }
        // Only the child gets the write end; the read end stays the application's.
        SetHandleInformation(m_readEnd, HANDLE_FLAG_INHERIT, 0);
    }

    ~WindowsProcessTree() override
    {
        while (!m_holds.empty())
            release(m_holds.begin()->first);
        closeHandle(m_writeEnd);
        if (m_reader) {
            CancelSynchronousIo(m_reader);
            WaitForSingleObject(m_reader, INFINITE);
            closeHandle(m_reader);
        }
        closeHandle(m_readEnd);
        m_console.reset();
        closeHandle(m_job);
    }

    void prepare(QProcess &process) override
    {
        process.setStandardOutputFile(QProcess::nullDevice());
        const HANDLE writeEnd = m_writeEnd;
        PseudoConsole *console = m_console.get();
        // Suspended until it sits in the job, so nothing it starts escapes the job.
        process.setCreateProcessArgumentsModifier([writeEnd, console](QProcess::CreateProcessArguments *arguments) {
            arguments->flags |= CREATE_SUSPENDED;
            if (console)
                console->attachTo(arguments);
            else if (writeEnd) {
                arguments->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
                arguments->startupInfo->hStdOutput = writeEnd;
            }
        });
    }

    void attach(QProcess &process) override
    {
        const DWORD processId = static_cast<DWORD>(process.processId());
        if (const HANDLE handle = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, processId)) {
            if (m_job)
                AssignProcessToJobObject(m_job, handle);
            CloseHandle(handle);
        }
        resumeProcess(processId);
        closeHandle(m_writeEnd);
        // A pseudo console's output goes on while the console is open, however
        // many of its processes have ended; once none of the tree runs any more
        // it is closed, and its output ends after what it still holds.
        if (m_console)
            lookAtTree();
        if (!m_readEnd) {
            QMetaObject::invokeMethod(this, &ProcessTree::outputEnded, Qt::QueuedConnection);
            return;
        }
        // Anonymous pipes have no overlapped reads: a thread waits on the pipe
        // and hands each chunk to the event loop.
        m_reader = CreateThread(nullptr, 0, &WindowsProcessTree::readPipe, this, 0, nullptr);
        if (!m_reader)
            QMetaObject::invokeMethod(this, &ProcessTree::outputEnded, Qt::QueuedConnection);
    }

    void abandon() override { closeHandle(m_writeEnd); }

    bool hasLiveProcess() const override
    {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        if (!m_job || !QueryInformationJobObject(m_job, JobObjectBasicAccountingInformation, &accounting,
                                                 sizeof accounting, nullptr))
            return false;
        return accounting.ActiveProcesses > 0;
    }

    void watchForLastProcess() override
    {
        m_lastProcessWanted = true;
        lookAtTree();
    }

    std::vector<qint64> processIds() const override
    {
        // Room for many more processes than a server starts; a larger tree is listed in part.
        constexpr DWORD kMostListed = 1024;
        std::vector<char> buffer(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) + kMostListed * sizeof(ULONG_PTR));
        auto *list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST *>(buffer.data());
        if (!m_job || !QueryInformationJobObject(m_job, JobObjectBasicProcessIdList, list,
                                                 static_cast<DWORD>(buffer.size()), nullptr))
            return {};
        std::vector<qint64> ids;
        for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i)
            ids.push_back(static_cast<qint64>(list->ProcessIdList[i]));
        return ids;
    }

    ProcessesUsage usage() const override
    {
        ProcessesUsage usage = measureProcesses(processIds());
        // The job counts the time of every process it has held, also of those
        // that have ended; where it keeps no count (Wine), the live ones' own stand in.
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        if (m_job && QueryInformationJobObject(m_job, JobObjectBasicAccountingInformation, &accounting,
                                               sizeof accounting, nullptr))
            usage.processorTime =
                std::max(usage.processorTime,
                         std::chrono::nanoseconds(
                             (accounting.TotalUserTime.QuadPart + accounting.TotalKernelTime.QuadPart) * 100));
        return usage;
    }

    bool interrupt() override { return m_console && m_console->interrupt(); }

    void endByForce() override
    {
        if (!m_job)
            return;
        // Once the user chose to end the tree, it ends also if the application dies first.
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(m_job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        TerminateJobObject(m_job, 1);
    }

private:
    // Waits on a handle of each process of the job, which is signalled when
    // that process ends; each end is a moment to look at the job again, for a
    // process that started another before it ended.
    void lookAtTree()
    {
        if (!hasLiveProcess()) {
            while (!m_holds.empty())
                release(m_holds.begin()->first);
            if (m_slowLook)
                m_slowLook->stop();
            if (m_console)
                m_console->close();
            if (std::exchange(m_lastProcessWanted, false))
                emit lastProcessEnded();
            return;
        }
        // A job that lists none of its live processes is looked at again, not left to wait for nothing.
        const std::vector<qint64> ids = processIds();
        bool allHeld = !ids.empty();
        for (const qint64 id : ids) {
            if (!m_holds.contains(static_cast<DWORD>(id)))
                allHeld = hold(static_cast<DWORD>(id)) && allHeld;
        }
        if (allHeld) {
            if (m_slowLook)
                m_slowLook->stop();
            return;
        }
        if (!m_slowLook) {
            m_slowLook = new QTimer(this);
            m_slowLook->setInterval(kSlowLookInterval);
            connect(m_slowLook, &QTimer::timeout, this, &WindowsProcessTree::lookAtTree);
        }
        if (!m_slowLook->isActive())
            m_slowLook->start();
    }

    bool hold(DWORD processId)
    {
        const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
        if (!process)
            return false;
        // The process may have ended since the job listed it, and its id been given to another.
        BOOL inJob = FALSE;
        if (!IsProcessInJob(process, m_job, &inJob) || !inJob) {
            CloseHandle(process);
            return false;
        }
        auto *notifier = new QWinEventNotifier(process, this);
        m_holds[processId] = {process, notifier};
        connect(notifier, &QWinEventNotifier::activated, this, [this, processId] {
            release(processId);
            lookAtTree();
        });
        return true;
    }

    void release(DWORD processId)
    {
        const auto held = m_holds.find(processId);
        if (held == m_holds.end())
            return;
        // It may be the notifier whose signal is being handled: it goes once that has returned.
        held->second.notifier->setEnabled(false);
        held->second.notifier->deleteLater();
        CloseHandle(held->second.process);
        m_holds.erase(held);
    }

    // The reading thread: hands each chunk to the event loop, then the end.
    static DWORD WINAPI readPipe(void *context)
    {
        auto *tree = static_cast<WindowsProcessTree *>(context);
        char buffer[64 * 1024];
        DWORD got = 0;
        while (ReadFile(tree->m_readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            const QByteArray chunk(buffer, static_cast<qsizetype>(got));
            QMetaObject::invokeMethod(
                tree, [tree, chunk] { emit tree->outputArrived(chunk); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(tree, &ProcessTree::outputEnded, Qt::QueuedConnection);
        return 0;
    }

    static void closeHandle(HANDLE &handle)
    {
        if (handle)
            CloseHandle(handle);
        handle = nullptr;
    }

    HANDLE m_job;
    HANDLE m_readEnd = nullptr;
    HANDLE m_writeEnd = nullptr;
    HANDLE m_reader = nullptr;
    std::unique_ptr<PseudoConsole> m_console;
    struct Hold {
        HANDLE process;
        QWinEventNotifier *notifier;
    };
    std::map<DWORD, Hold> m_holds;
    QTimer *m_slowLook = nullptr;
    bool m_lastProcessWanted = false;
};

}  // namespace

std::unique_ptr<ProcessTree> makeProcessTree(ProcessOutput output)
{
    return std::make_unique<WindowsProcessTree>(output);
}

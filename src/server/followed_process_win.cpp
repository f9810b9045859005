// A process followed on Windows: a handle with the right to wait on it, which
// also keeps its id from being given to another process while it is held,
// and an event notifier that fires when the process ends.
#include "server/followed_process.h"

#include <QWinEventNotifier>

#include <unordered_map>

#include <windows.h>
#include <tlhelp32.h>

namespace {

// When `process` was created, in 100 ns since 1601; 0 when the system does not say.
ULONGLONG creationTime(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (ULONGLONG(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

ULONGLONG creationTimeOf(DWORD processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return 0;
    const ULONGLONG time = creationTime(process);
    CloseHandle(process);
    return time;
}

class WindowsFollowedProcess final : public FollowedProcess {
public:
    WindowsFollowedProcess(DWORD processId, HANDLE process)
        : m_processId(processId), m_process(process), m_created(creationTime(process)),
          m_notifier(new QWinEventNotifier(process, this))
    {
        connect(m_notifier, &QWinEventNotifier::activated, this, [this] {
            if (m_finished)
                return;
            m_finished = true;
            m_notifier->setEnabled(false);
            emit ended();
        });
    }

    ~WindowsFollowedProcess() override
    {
        m_notifier->setEnabled(false);
        CloseHandle(m_process);
    }

    QDateTime startedAt() const override
    {
        // From 1601 to 1970, in 100 ns.
        constexpr ULONGLONG kUnixEpoch = 116444736000000000ULL;
        if (m_created <= kUnixEpoch)
            return {};
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>((m_created - kUnixEpoch) / 10000));
    }

    std::vector<qint64> processIds() const override
    {
        if (m_finished || WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0)
            return {};
        std::vector<qint64> tree{static_cast<qint64>(m_processId)};
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return tree;
        std::unordered_multimap<DWORD, DWORD> children;
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
            if (entry.th32ProcessID != 0 && entry.th32ProcessID != m_processId)
                children.emplace(entry.th32ParentProcessID, entry.th32ProcessID);
        }
        CloseHandle(snapshot);
        // A parent's id outlives the parent, and may since name another
        // process: a child counts only when it was created after its parent.
        std::vector<ULONGLONG> created{m_created};
        for (std::size_t next = 0; next < tree.size(); ++next) {
            const auto [first, last] = children.equal_range(static_cast<DWORD>(tree[next]));
            for (auto child = first; child != last; ++child) {
                const ULONGLONG childCreated = creationTimeOf(child->second);
                if (childCreated == 0 || childCreated < created[next])
                    continue;
                tree.push_back(static_cast<qint64>(child->second));
                created.push_back(childCreated);
            }
        }
        return tree;
    }

    void endByForce() override
    {
        if (m_finished)
            return;
        for (const qint64 id : processIds()) {
            if (static_cast<DWORD>(id) == m_processId)
                continue;
            if (const HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id))) {
                TerminateProcess(child, 1);
                CloseHandle(child);
            }
        }
        TerminateProcess(m_process, 1);
    }

private:
    DWORD m_processId;
    HANDLE m_process;
    ULONGLONG m_created;
    QWinEventNotifier *m_notifier;
    bool m_finished = false;
};

}  // namespace

std::unique_ptr<FollowedProcess> followProcess(qint64 processId)
{
    const auto id = static_cast<DWORD>(processId);
    constexpr DWORD kFollow = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE;
    // A server run by another account (or elevated) may be followed but not ended.
    HANDLE process = OpenProcess(kFollow | PROCESS_TERMINATE, FALSE, id);
    if (!process)
        process = OpenProcess(kFollow, FALSE, id);
    if (!process)
        return nullptr;
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
        CloseHandle(process);
        return nullptr;
    }
    return std::make_unique<WindowsFollowedProcess>(id, process);
}

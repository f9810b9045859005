#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;
class QTimer;

// Tells when no process of a tree runs any more, without looking at the
// tree over and over: it holds a pidfd on each of the tree's processes, which
// the kernel makes readable when that process ends and which names that
// process even once its id is given to another. Each end is a moment to list
// the tree again, for a process that started another before it ended. What
// cannot be held so (a kernel without pidfds) is looked at every few seconds.
class TreeEndWatch final : public QObject {
    Q_OBJECT

public:
    // `living` lists the processes of the tree that run now.
    TreeEndWatch(std::function<std::vector<pid_t>()> living, QObject *parent);
    ~TreeEndWatch() override;

    // Looks at the tree now and then whenever one of its processes ends.
    void start();

signals:
    // Emitted once per start: the tree's last process has ended.
    void noProcessRuns();

private:
    struct Hold {
        int pidfd = -1;
        QSocketNotifier *notifier = nullptr;
        bool ended = false;
    };

    void look();
    bool hold(pid_t process);
    void release(pid_t process);

    std::function<std::vector<pid_t>()> m_living;
    std::map<pid_t, Hold> m_holds;
    QTimer *m_slowLook;
    int m_quickLooks = 0;
    bool m_watching = false;
};

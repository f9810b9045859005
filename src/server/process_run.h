#pragma once

#include "server/followed_process.h"
#include "server/server_command_line.h"
#include "server/process_tree.h"
#include "platform/clock.h"
#include "server/terminal_text.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QProcess;

// One started child and everything it starts in turn. The run ends when every
// process of its tree has exited and its output has been read to the end, not
// when the first process exits: SteamCMD, for one, restarts itself after an
// update and the new process goes on writing.
class ProcessRun final : public QObject {
    Q_OBJECT

public:
    enum class State { Starting, Running, Stopping, Ended, FailedToStart };
    Q_ENUM(State)

    // Only the text of the output arrives: escape sequences and the characters
    // that change how text is shown are left out, in a pipe as in a terminal.
    // Its start and end are stamped with `clock`'s time.
    explicit ProcessRun(CommandLine command, ProcessOutput output = ProcessOutput::Pipe,
                        const Clock &clock = systemClock());
    // Follows the running process `processId`, which the application did not
    // start (a server left running when it last quit), as a run of `command`
    // that runs already: it has no output, cannot be interrupted, and how it
    // ends is known but not its exit code. Deleting the run leaves the process
    // running. Nullptr when the process no longer runs or cannot be followed.
    static std::unique_ptr<ProcessRun> adopt(qint64 processId, CommandLine command, const Clock &clock = systemClock());
    ~ProcessRun() override;

    void start();
    // Whether the run follows a process that the application did not start.
    bool isAdopted() const { return m_followed != nullptr; }

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running || m_state == State::Stopping; }
    QDateTime startedAt() const { return m_startedAt; }
    QDateTime endedAt() const { return m_endedAt; }
    // How the first process ended: "exit code 0", "ended by signal 9", ... Empty while it runs.
    QString howItEnded() const { return m_howItEnded; }
    // Why the child could not be started: the executable's path and the system's message.
    QString startError() const { return m_startError; }
    const CommandLine &command() const { return m_command; }
    // The processes of the run's tree that run now; none once it has ended.
    std::vector<qint64> processIds() const;
    // What the run's tree has used so far (ProcessTree::usage); an adopted
    // run's, what its processes that run now have used. Nothing once it has ended.
    ProcessesUsage usage() const;

    // A graceful stop is under way, or has given up; what is shown follows it.
    void setStopping(bool stopping);
    // Asks the tree to quit, as Ctrl+C in its console would. False when it cannot be asked.
    bool interrupt();
    // Ends every process of the tree at once.
    void endByForce();
    // Whether the application ended the tree by force (rather than the tree ending on its own).
    bool wasEndedByForce() const { return m_endedByForce; }
    // Whether the first process ended on its own with exit code 0.
    bool succeeded() const { return m_state == State::Ended && m_exitedWithZero && !m_endedByForce; }

signals:
    void outputArrived(const QByteArray &chunk);
    void stateChanged(ProcessRun::State state);
    // Emitted once: the whole tree has ended, or the child could not be started.
    void ended();

private:
    ProcessRun(CommandLine command, std::unique_ptr<FollowedProcess> followed, const Clock &clock);

    void setState(State state);
    void childExited(int exitCode, int exitStatus);
    void finishWhenTreeIsGone();
    void passOutput(const QByteArray &chunk);

    CommandLine m_command;
    const Clock &m_clock;
    // A started run's child and tree; an adopted run has neither, only the process it follows.
    QProcess *m_process = nullptr;
    std::unique_ptr<ProcessTree> m_tree;
    std::unique_ptr<FollowedProcess> m_followed;
    TerminalTextFilter m_terminalText;
    // Whether the tree has been asked to say when its last process ends.
    bool m_treeWatched = false;
    State m_state = State::Starting;
    bool m_childExited = false;
    bool m_outputEnded = false;
    bool m_endedByForce = false;
    bool m_exitedWithZero = false;
    QDateTime m_startedAt;
    QDateTime m_endedAt;
    QString m_howItEnded;
    QString m_startError;
};

// "exit code N", or how the system says the process crashed.
QString describeExit(int exitCode, bool crashed);

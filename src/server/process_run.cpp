#include "server/process_run.h"

#include "platform/native_path.h"
#include "server/process_tree.h"

#include <QFileInfo>
#include <QProcess>

QString describeExit(int exitCode, bool crashed)
{
    if (!crashed)
        return ProcessRun::tr("exit code %1").arg(exitCode);
#if defined(Q_OS_WIN)
    return ProcessRun::tr("crashed (code 0x%1)").arg(static_cast<quint32>(exitCode), 8, 16, QLatin1Char('0'));
#else
    return ProcessRun::tr("ended by signal %1").arg(exitCode);
#endif
}

ProcessRun::ProcessRun(CommandLine command, ProcessOutput output, const Clock &clock)
    : m_command(std::move(command)), m_clock(clock), m_process(new QProcess(this)), m_tree(makeProcessTree(output))
{
    // An absolute path, so that nothing is looked up along PATH.
    m_process->setProgram(QFileInfo(nativePath(m_command.executable)).absoluteFilePath());
    QStringList arguments;
    for (const std::string &argument : m_command.arguments)
        arguments.append(QString::fromStdString(argument));
    m_process->setArguments(arguments);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_tree->prepare(*m_process);

    connect(m_tree.get(), &ProcessTree::lastProcessEnded, this, [this] {
        m_treeWatched = false;
        finishWhenTreeIsGone();
    });
    connect(m_tree.get(), &ProcessTree::outputArrived, this, &ProcessRun::passOutput);
    connect(m_tree.get(), &ProcessTree::outputEnded, this, [this] {
        m_outputEnded = true;
        finishWhenTreeIsGone();
    });
    connect(m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { childExited(exitCode, status); });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // On Linux a failed exec is reported after start() has returned.
        if (error != QProcess::FailedToStart || m_childExited || !(m_state == State::Starting || isRunning()))
            return;
        m_tree->abandon();
        m_startError =
            tr("Cannot start %1: %2").arg(QString::fromStdString(m_command.executable), m_process->errorString());
        m_endedAt = m_clock.nowAsDateTime();
        setState(State::FailedToStart);
        // Told from the event loop: on Windows the failure comes inside start(),
        // before whoever started the run has connected to its end.
        QMetaObject::invokeMethod(this, &ProcessRun::ended, Qt::QueuedConnection);
    });
}

std::unique_ptr<ProcessRun> ProcessRun::adopt(qint64 processId, CommandLine command, const Clock &clock)
{
    std::unique_ptr<FollowedProcess> followed = followProcess(processId);
    if (!followed)
        return nullptr;
    return std::unique_ptr<ProcessRun>(new ProcessRun(std::move(command), std::move(followed), clock));
}

ProcessRun::ProcessRun(CommandLine command, std::unique_ptr<FollowedProcess> followed, const Clock &clock)
    : m_command(std::move(command)), m_clock(clock), m_followed(std::move(followed)), m_state(State::Running),
      m_startedAt(m_followed->startedAt())
{
    if (!m_startedAt.isValid())
        m_startedAt = m_clock.nowAsDateTime();
    connect(m_followed.get(), &FollowedProcess::ended, this, [this] {
        if (!isRunning())
            return;
        // Only a process's parent learns its exit code, and the application is not this one's.
        m_howItEnded = tr("exit code unknown");
        m_endedAt = m_clock.nowAsDateTime();
        setState(State::Ended);
        emit ended();
    });
}

// The process is gone by then; QProcess's own destructor would otherwise kill
// it. An adopted run's process goes on: only the hold on it is let go.
ProcessRun::~ProcessRun() = default;

void ProcessRun::start()
{
    if (!m_process)
        return;
    m_startedAt = m_clock.nowAsDateTime();
    m_process->start();
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_tree->attach(*m_process);
    setState(State::Running);
}

std::vector<qint64> ProcessRun::processIds() const
{
    if (!isRunning())
        return {};
    return m_followed ? m_followed->processIds() : m_tree->processIds();
}

ProcessesUsage ProcessRun::usage() const
{
    if (!isRunning())
        return {};
    return m_followed ? measureProcesses(m_followed->processIds()) : m_tree->usage();
}

void ProcessRun::setStopping(bool stopping)
{
    if (isRunning())
        setState(stopping ? State::Stopping : State::Running);
}

bool ProcessRun::interrupt() { return isRunning() && m_tree && m_tree->interrupt(); }

void ProcessRun::endByForce()
{
    if (!isRunning())
        return;
    m_endedByForce = true;
    if (m_followed)
        m_followed->endByForce();
    else
        m_tree->endByForce();
}

void ProcessRun::passOutput(const QByteArray &chunk)
{
    // A chunk of nothing but sequences (a repaint, a title) is no output at all.
    const std::string text = m_terminalText.filter(std::string_view(chunk.constData(), chunk.size()));
    if (!text.empty())
        emit outputArrived(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void ProcessRun::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void ProcessRun::childExited(int exitCode, int exitStatus)
{
    m_childExited = true;
    m_howItEnded = describeExit(exitCode, exitStatus == QProcess::CrashExit);
    m_exitedWithZero = exitCode == 0 && exitStatus == QProcess::NormalExit;
    finishWhenTreeIsGone();
}

void ProcessRun::finishWhenTreeIsGone()
{
    if (!isRunning() || !m_childExited || !m_outputEnded)
        return;
    // The first process may have left others running with their output
    // closed: a launcher that started the game and exited.
    if (m_tree->hasLiveProcess()) {
        if (!m_treeWatched) {
            m_treeWatched = true;
            m_tree->watchForLastProcess();
        }
        return;
    }
    m_endedAt = m_clock.nowAsDateTime();
    setState(State::Ended);
    emit ended();
}

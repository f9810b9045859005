#include "server/server_commands.h"

#include "server/process_registry.h"

ServerCommands::ServerCommands(ProcessRegistry &registry, std::string installDir, RconClient::Limits limits,
                               QObject *parent)
    : QObject(parent), m_registry(registry), m_installDir(std::move(installDir)), m_limits(limits)
{
}

void ServerCommands::send(const std::string &command, Answered answered)
{
    m_pending.push_back({command, std::move(answered)});
    runNext();
}

void ServerCommands::runNext()
{
    if (m_running || m_pending.empty())
        return;
    m_running = true;
    ProcessRun *run = m_registry.serverRunningIn(m_installDir);
    if (!run)
        return finish(Why{ServerRemoteConsole::Failure::Unreachable, tr("The server does not run.")});
    m_console = new ServerRemoteConsole(*run, m_installDir, m_limits, this);
    m_console->open([this](const Result<Done, ServerRemoteConsole::Why> &opened) {
        if (!opened)
            return finish(Why{opened.failure().kind, opened.failure().reason});
        m_console->client().command(m_pending.front().command, [this](const Result<std::string> &answer) {
            if (!answer)
                return finish(Why{std::nullopt, answer.failure().reason});
            finish(answer.value());
        });
    });
}

void ServerCommands::finish(const Result<std::string, Why> &answer)
{
    if (m_console) {
        m_console->client().close();
        m_console->deleteLater();
        m_console = nullptr;
    }
    m_running = false;
    const Pending done = std::move(m_pending.front());
    m_pending.pop_front();
    // The caller may delete this object from its callback: nothing of it is touched after.
    QMetaObject::invokeMethod(this, &ServerCommands::runNext, Qt::QueuedConnection);
    done.answered(answer);
}

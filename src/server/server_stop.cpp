#include "server/server_stop.h"

#include "ini_file/ini_failure_line.h"
#include "platform/duration_text.h"
#include "platform/native_path.h"
#include "server/log_follower.h"
#include "server/process_run.h"
#include "server/server_remote_console.h"
#include "server/server_lifecycle.h"
#include "server/server_log_location.h"

#include <QTimer>

namespace {

// The log's word that a save is complete, as the user reads it.
const QString kWorldSavedLogLine = QString::fromUtf8(kWorldSavedLogText.data(), kWorldSavedLogText.size());

// The game's answer, quoted short enough for a dialog.
QString quotedAnswer(const std::string &answer)
{
    return QStringLiteral("\"%1\"").arg(QString::fromStdString(shortenedForDisplay(answer)));
}

}  // namespace

ServerStop::ServerStop(ProcessRun &run, std::string installDir, Limits limits, QObject *parent)
    : QObject(parent), m_run(&run), m_installDir(std::move(installDir)), m_limits(limits),
      m_console(new ServerRemoteConsole(run, m_installDir, limits.rcon, this)), m_exitWait(new QTimer(this)),
      m_saveLogWait(new QTimer(this))
{
    m_exitWait->setSingleShot(true);
    m_saveLogWait->setSingleShot(true);
    connect(m_saveLogWait, &QTimer::timeout, this, [this] {
        finish(Why{Failure::SaveNotLogged,
                   tr("The server answered that the world was saved, but its log did not say \"%1\" within "
                      "%2, so the save is not confirmed. It was not asked to exit and keeps running.")
                       .arg(kWorldSavedLogLine, durationText(m_limits.saveLogged))});
    });
    connect(m_exitWait, &QTimer::timeout, this, [this] {
        finish(Why{Failure::DidNotExit,
                   tr("The server did not end within %1 after DoExit.").arg(durationText(m_limits.exit))});
    });
    // However the stop goes, a server that has ended is stopped.
    connect(&run, &ProcessRun::ended, this, [this] { finish(Ending::Stopped); });
}

void ServerStop::report(const QString &step)
{
    m_step = step;
    emit progress(step);
}

void ServerStop::start()
{
    if (!m_run || !m_run->isRunning())
        return finish(Ending::Stopped);
    if (!m_limits.saveOnly)
        m_run->setStopping(true);
    report(tr("Reading the remote console settings from GameUserSettings.ini."));
    connect(m_console, &ServerRemoteConsole::connecting, this,
            [this](quint16 port) { report(tr("Connecting to the remote console on port %1.").arg(port)); });
    m_console->open([this](const Result<Done, ServerRemoteConsole::Why> &opened) {
        if (opened)
            return saveWorld();
        if (!m_run || !m_run->isRunning())
            return finish(Ending::Stopped);
        const QString &reason = opened.failure().reason;
        switch (opened.failure().kind) {
        case ServerRemoteConsole::Failure::SettingsUnreadable:
            return finish(Why{Failure::RconNotEnabled, reason});
        case ServerRemoteConsole::Failure::NotEnabled:
            return finish(Why{Failure::RconNotEnabled,
                              reason + tr(" Without it, the server cannot be asked to save the world and stop.")});
        case ServerRemoteConsole::Failure::NotThisServer:
            return finish(Why{Failure::NotThisServer, reason});
        case ServerRemoteConsole::Failure::Unreachable:
            return finish(Why{Failure::RconFailed, reason});
        }
    });
}

void ServerStop::saveWorld()
{
    report(tr("Saving the world (SaveWorld)."));
    if (m_limits.requireLoggedSave)
        watchLogForSave();
    m_console->client().command("SaveWorld", [this](const Result<std::string> &answer) {
        if (!answer)
            return finish(
                Why{Failure::SaveNotConfirmed,
                    tr("The world was not saved. %1 The server keeps running.").arg(answer.failure().reason)});
        if (answer.value().find(kWorldSavedAnswer) == std::string::npos)
            return finish(Why{Failure::SaveNotConfirmed,
                              tr("The world was not saved: the server answered SaveWorld with %1 instead of "
                                 "\"%2\", so it was not asked to exit and keeps running.")
                                  .arg(answer.value().empty() ? tr("nothing") : quotedAnswer(answer.value()),
                                       QLatin1String(kWorldSavedAnswer))});
        saveAnswered();
    });
}

// Only what the log gains from the command on counts: an earlier save's line
// says nothing about this one.
void ServerStop::watchLogForSave()
{
    const QString log = nativePath(serverLogFilePath(m_installDir));
    m_saveLog = new LogFollower(log, FilePosition::of(log), this);
    connect(m_saveLog, &LogFollower::linesArrived, this, [this](const QByteArray &lines) {
        if (m_saveLogged || !logSays(std::string_view(lines.constData(), lines.size()), kWorldSavedLogText))
            return;
        m_saveLogged = true;
        if (m_saveAnswered)
            exitServer();
    });
    m_saveLog->start();
}

void ServerStop::saveAnswered()
{
    m_saveAnswered = true;
    if (!m_limits.requireLoggedSave)
        return exitServer();
    // The line may have been read already, written before the answer came.
    if (m_saveLogged)
        return exitServer();
    // Or be there already, not yet read.
    m_saveLog->readNow();
    if (m_saveLogged || m_finished)
        return;
    report(
        tr("The server answered that the world was saved; waiting for its log to say \"%1\".").arg(kWorldSavedLogLine));
    m_saveLogWait->start(m_limits.saveLogged);
}

void ServerStop::exitServer()
{
    if (m_exitAsked || m_finished)
        return;
    m_exitAsked = true;
    m_saveLogWait->stop();
    if (m_limits.saveOnly) {
        report(tr("World saved."));
        return finish(Ending::Saved);
    }
    report(tr("World saved. Asking the server to exit (DoExit)."));
    m_exitWait->start(m_limits.exit);
    // A server may close the connection as it exits instead of answering, so
    // only the end of its processes counts.
    m_console->client().command("DoExit", [](const Result<std::string> &) {});
}

void ServerStop::finish(const End &end)
{
    if (m_finished)
        return;
    m_finished = true;
    m_exitWait->stop();
    m_saveLogWait->stop();
    m_console->client().close();
    if (m_run && !(end && end.value() == Ending::Stopped) && !m_limits.saveOnly)
        m_run->setStopping(false);
    emit finished(end);
}

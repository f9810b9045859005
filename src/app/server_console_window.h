#pragma once

#include "server/player_list.h"
#include "server/server_commands.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class Notifications;
class ProcessRegistry;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class ServerCommands;

// A running server's remote console: a command line whose commands are kept
// per server (Up and Down go through them) with each answer and its time
// below; the players online, refreshed every 30 seconds and on demand, whom
// the host can kick or ban after a confirmation that names them; and a
// message to all players in game. When the server's remote console is off it
// says so and offers to turn it on. Closed, it changes nothing later.
class ServerConsoleWindow final : public QWidget {
    Q_OBJECT

public:
    // The most lines of answers kept; older ones go first.
    static constexpr int kKeptAnswerLines = 5000;

    ServerConsoleWindow(ProcessRegistry &registry, std::string installDir, QWidget *parent = nullptr);

    // Asks for the players again; also done every 30 seconds while the window is open.
    void refreshPlayers();
    void showWatchedPlayers(const Notifications &notifications);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupLayout();
    void sendTypedCommand();
    void sendMessage();
    void actOnPlayer(const QString &verb, const char *command);
    void run(const std::string &command);
    void showAnswer(const std::string &command, const Result<std::string, ServerCommands::Why> &answer);
    void showPlayers(const std::vector<OnlinePlayer> &players);
    void enableRemoteConsole();

    ProcessRegistry &m_registry;
    std::string m_installDir;
    ServerCommands *m_commands;
    QLabel *m_notice;
    QPushButton *m_enableRcon;
    QTreeWidget *m_players;
    QPushButton *m_kick;
    QPushButton *m_ban;
    QLineEdit *m_message;
    QPlainTextEdit *m_answers;
    QLineEdit *m_command;
    // Where Up and Down stand in the server's command history; its size when at the typed line.
    qsizetype m_historyIndex = 0;
};

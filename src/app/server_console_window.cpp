#include "app/server_console_window.h"

#include "hosting/remote_console_switch.h"
#include "server/process_registry.h"
#include "platform/clock.h"
#include "server/install_dir_key.h"
#include "server/notifications.h"
#include "server/player_watch.h"
#include "server/server_commands.h"
#include "server/server_owner.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An answer as the console shows it: cut, as a whole answer may be a megabyte.
constexpr qsizetype kShownAnswerCharacters = 64 * 1024;

}  // namespace

ServerConsoleWindow::ServerConsoleWindow(ProcessRegistry &registry, std::string installDir, QWidget *parent)
    : QWidget(parent, Qt::Window), m_registry(registry), m_installDir(std::move(installDir)),
      m_commands(new ServerCommands(registry, m_installDir, {}, this)), m_notice(new QLabel(this)),
      m_enableRcon(new QPushButton(tr("Enable RCON for the Next Start"), this)), m_players(new QTreeWidget(this)),
      m_kick(new QPushButton(tr("Kick…"), this)), m_ban(new QPushButton(tr("Ban…"), this)),
      m_message(new QLineEdit(this)), m_answers(new QPlainTextEdit(this)), m_command(new QLineEdit(this))
{
    setObjectName(QStringLiteral("serverConsoleWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Remote Console: %1").arg(QString::fromStdString(m_installDir)));
    resize(720, 560);
    setupLayout();
    m_historyIndex = m_registry.owner(m_installDir).commandHistory().size();

    // While the notifications watch the server's players, the window shows
    // what they find instead of asking the server a second time.
    Notifications *notifications = m_registry.findChild<Notifications *>();
    if (notifications) {
        notifications->watchPlayersFor(this);
        connect(notifications, &Notifications::playersChanged, this,
                [this, notifications](const std::string &installDir) {
                    if (installDirKey(installDir) == installDirKey(m_installDir))
                        showWatchedPlayers(*notifications);
                });
    }
    auto *refresh = new QTimer(this);
    refresh->setInterval(std::chrono::seconds(30));
    connect(refresh, &QTimer::timeout, this, [this, notifications = QPointer<Notifications>(notifications)] {
        if (!notifications || !notifications->playersOf(m_installDir))
            refreshPlayers();
    });
    refresh->start();
    refreshPlayers();
}

void ServerConsoleWindow::setupLayout()
{
    m_notice->setObjectName(QStringLiteral("consoleNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    m_enableRcon->setObjectName(QStringLiteral("enableRconButton"));
    m_enableRcon->hide();
    connect(m_enableRcon, &QPushButton::clicked, this, &ServerConsoleWindow::enableRemoteConsole);

    m_players->setObjectName(QStringLiteral("playerList"));
    m_players->setHeaderLabels({tr("Player"), QStringLiteral("ID")});
    m_players->setRootIsDecorated(false);
    m_players->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto *refresh = new QPushButton(tr("Refresh"), this);
    connect(refresh, &QPushButton::clicked, this, &ServerConsoleWindow::refreshPlayers);
    m_kick->setObjectName(QStringLiteral("kickButton"));
    m_ban->setObjectName(QStringLiteral("banButton"));
    for (QPushButton *button : {m_kick, m_ban})
        button->setEnabled(false);
    connect(m_players, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool chosen = !m_players->selectedItems().isEmpty();
        m_kick->setEnabled(chosen);
        m_ban->setEnabled(chosen);
    });
    connect(m_kick, &QPushButton::clicked, this, [this] { actOnPlayer(tr("Kick"), "KickPlayer"); });
    connect(m_ban, &QPushButton::clicked, this, [this] { actOnPlayer(tr("Ban"), "BanPlayer"); });
    auto *playerButtons = new QVBoxLayout;
    playerButtons->addWidget(refresh);
    playerButtons->addWidget(m_kick);
    playerButtons->addWidget(m_ban);
    playerButtons->addStretch();
    auto *players = new QHBoxLayout;
    players->addWidget(m_players, 1);
    players->addLayout(playerButtons);

    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setPlaceholderText(tr("Message to all players"));
    auto *sendMessage = new QPushButton(tr("Send to All Players"), this);
    connect(sendMessage, &QPushButton::clicked, this, &ServerConsoleWindow::sendMessage);
    connect(m_message, &QLineEdit::returnPressed, this, &ServerConsoleWindow::sendMessage);
    auto *message = new QHBoxLayout;
    message->addWidget(m_message, 1);
    message->addWidget(sendMessage);

    m_answers->setObjectName(QStringLiteral("consoleAnswers"));
    m_answers->setReadOnly(true);
    m_answers->setMaximumBlockCount(kKeptAnswerLines);
    m_command->setObjectName(QStringLiteral("commandField"));
    m_command->setPlaceholderText(tr("Command (Up and Down go through the earlier ones)"));
    m_command->installEventFilter(this);
    connect(m_command, &QLineEdit::returnPressed, this, &ServerConsoleWindow::sendTypedCommand);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addWidget(m_enableRcon, 0, Qt::AlignLeft);
    layout->addWidget(new QLabel(tr("Players"), this));
    layout->addLayout(players, 1);
    layout->addLayout(message);
    layout->addWidget(m_answers, 2);
    layout->addWidget(m_command);
}

void ServerConsoleWindow::refreshPlayers()
{
    m_commands->send("ListPlayers", [this](const Result<std::string, ServerCommands::Why> &answer) {
        if (!answer)
            return showAnswer("ListPlayers", answer);
        // An answer that is no list says nothing of who is online: the list shown stays.
        const PlayerListAnswer players = readPlayerList(answer.value());
        if (players.kind != PlayerListAnswer::Kind::NotAList)
            showPlayers(players.players);
    });
}

void ServerConsoleWindow::showWatchedPlayers(const Notifications &notifications)
{
    const PlayerWatch *watch = notifications.playersOf(m_installDir);
    if (!watch)
        return;
    std::vector<OnlinePlayer> players;
    for (const PlayerWatch::Session &session : watch->online())
        players.push_back(session.player);
    showPlayers(players);
}

void ServerConsoleWindow::showPlayers(const std::vector<OnlinePlayer> &players)
{
    m_notice->hide();
    m_enableRcon->hide();
    m_players->clear();
    for (const OnlinePlayer &player : players)
        m_players->addTopLevelItem(
            new QTreeWidgetItem({QString::fromStdString(player.name), QString::fromStdString(player.id)}));
}

void ServerConsoleWindow::actOnPlayer(const QString &verb, const char *command)
{
    const QList<QTreeWidgetItem *> chosen = m_players->selectedItems();
    if (chosen.isEmpty())
        return;
    const QString name = chosen.front()->text(0);
    const QString id = chosen.front()->text(1);
    // The list holds only ids of the game's form; anything else must never reach a command.
    if (!isPlayerId(id.toStdString()))
        return;
    auto *question = new QMessageBox(QMessageBox::Question, tr("%1 Player").arg(verb),
                                     tr("%1 %2 (%3) from the server?").arg(verb, name, id), QMessageBox::Cancel, this);
    question->setObjectName(QStringLiteral("playerActionQuestion"));
    // A player chooses the name: it is shown as text, never read as markup.
    question->setTextFormat(Qt::PlainText);
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *confirm = question->addButton(verb, QMessageBox::DestructiveRole);
    question->setDefaultButton(QMessageBox::Cancel);
    connect(confirm, &QPushButton::clicked, this, [this, command, id] {
        run(std::string(command) + ' ' + id.toStdString());
        refreshPlayers();
    });
    question->open();
}

void ServerConsoleWindow::sendMessage()
{
    const std::optional<std::string> chat = serverChatCommand(m_message->text().toStdString());
    if (!chat)
        return;
    m_message->clear();
    run(*chat);
}

void ServerConsoleWindow::sendTypedCommand()
{
    const QString command = m_command->text().trimmed();
    if (command.isEmpty())
        return;
    ServerOwner &owner = m_registry.owner(m_installDir);
    owner.rememberCommand(command);
    m_historyIndex = owner.commandHistory().size();
    m_command->clear();
    // One command a line: a pasted line break would otherwise run a second one.
    run(command.simplified().toStdString());
}

void ServerConsoleWindow::run(const std::string &command)
{
    m_commands->send(command, [this, command](const Result<std::string, ServerCommands::Why> &answer) {
        showAnswer(command, answer);
    });
}

void ServerConsoleWindow::showAnswer(const std::string &command, const Result<std::string, ServerCommands::Why> &answer)
{
    if (!answer && answer.failure().kind == ServerRemoteConsole::Failure::NotEnabled) {
        m_notice->setText(answer.failure().reason +
                          tr(" The remote console can be turned on for the server's next start."));
        m_notice->show();
        m_enableRcon->show();
    }
    QString text =
        !answer ? tr("(no answer) ") + answer.failure().reason
                : QString::fromUtf8(answer.value().data(), static_cast<qsizetype>(answer.value().size())).trimmed();
    if (text.size() > kShownAnswerCharacters)
        text = text.left(kShownAnswerCharacters) + tr("… (cut)");
    m_answers->appendPlainText(QStringLiteral("[%1] > %2\n%3")
                                   .arg(m_registry.clock().nowAsDateTime().toString(QStringLiteral("HH:mm:ss")),
                                        QString::fromStdString(command), text));
}

void ServerConsoleWindow::enableRemoteConsole()
{
    m_enableRcon->setEnabled(false);
    enableRemoteConsoleIn(m_installDir, this, [this](std::optional<std::uint16_t> port, const QString &failure) {
        m_enableRcon->setEnabled(!port);
        m_notice->setText(port ? tr("RCON is enabled in GameUserSettings.ini on port %1. It takes effect "
                                    "when the server starts next.")
                                         .arg(*port) +
                                     QLatin1Char(' ') + adminPasswordWhereabouts()
                               : failure);
        m_enableRcon->setVisible(!port);
    });
}

bool ServerConsoleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_command || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const QStringList &history = m_registry.owner(m_installDir).commandHistory();
    m_historyIndex = std::clamp<qsizetype>(m_historyIndex + (key == Qt::Key_Up ? -1 : 1), 0, history.size());
    m_command->setText(m_historyIndex < history.size() ? history[m_historyIndex] : QString());
    return true;
}

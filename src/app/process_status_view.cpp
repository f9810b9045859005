#include "app/process_status_view.h"

#include "server/process_registry.h"
#include "platform/clock.h"
#include "server/server_owner.h"
#include "platform/duration_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Running entries always show, with their controls; of the ended ones, only
// the newest, up to this many rows in all.
constexpr qsizetype kShownRuns = 5;

QList<const ProcessRegistry::Entry *> shownEntries(const QList<ProcessRegistry::Entry> &entries)
{
    qsizetype running = 0;
    for (const ProcessRegistry::Entry &entry : entries)
        running += entry.running ? 1 : 0;
    qsizetype endedToSkip = std::max<qsizetype>(0, entries.size() - std::max(kShownRuns, running));
    QList<const ProcessRegistry::Entry *> shown;
    for (const ProcessRegistry::Entry &entry : entries) {
        if (!entry.running && endedToSkip > 0) {
            --endedToSkip;
            continue;
        }
        shown.append(&entry);
    }
    return shown;
}

// A path in a row is cut in the middle past this many characters (the whole
// path is the row's tooltip), so that what follows it stays in view.
constexpr qsizetype kShownPathCharacters = 48;

QString middleElided(const QString &path)
{
    if (path.size() <= kShownPathCharacters)
        return path;
    const qsizetype half = (kShownPathCharacters - 1) / 2;
    return path.left(half) + QStringLiteral("…") + path.right(kShownPathCharacters - 1 - half);
}

// The log lines shown in a row of a server that ended unexpectedly; all that
// its owner keeps are in the row's tooltip.
constexpr qsizetype kShownLogLines = 3;

// Where a running server stands, from its log: starting for how long until `now`, or ready since when.
QString serverStanding(const ServerOwner &server, const QString &since, const QDateTime &now)
{
    if (server.state() == ServerState::Starting)
        return ProcessStatusView::tr("Starting… (%1 min), running since %2")
            .arg(server.since().secsTo(now) / 60)
            .arg(since);
    if (server.state() == ServerState::Ready)
        return ProcessStatusView::tr("Ready since %1").arg(server.since().toString(QStringLiteral("HH:mm")));
    return ProcessStatusView::tr("running since %1").arg(since);
}

// The owner of the server that `entry` ran, when `entry` is its newest run.
const ServerOwner *currentOwner(const ProcessRegistry &registry, const ProcessRegistry::Entry &entry)
{
    if (entry.kind != ProcessRegistry::Kind::Server)
        return nullptr;
    for (auto other = registry.entries().crbegin(); other != registry.entries().crend(); ++other) {
        if (other->kind == ProcessRegistry::Kind::Server && other->installDir == entry.installDir)
            return other->id == entry.id ? registry.ownerOf(entry.installDir) : nullptr;
    }
    return nullptr;
}

QString describeRun(const ProcessRegistry::Entry &entry, const ServerOwner *server, const QDateTime &now)
{
    QString what = entry.kind == ProcessRegistry::Kind::SteamCmd ? QStringLiteral("SteamCMD")
                   : entry.name.isEmpty()                        ? ProcessStatusView::tr("Server")
                                                                 : entry.name;
    if (!entry.installDir.empty())
        what += QStringLiteral(" (%1)").arg(middleElided(QString::fromStdString(entry.installDir)));
    if (!entry.startedWith.isEmpty())
        what += QStringLiteral(" [%1]").arg(entry.startedWith);
    const QString since = dateTimeText(entry.startedAt);
    if (entry.stopping)
        return ProcessStatusView::tr("%1: stopping, running since %2").arg(what, since) +
               (entry.stopStep.isEmpty() ? QString() : QStringLiteral(". ") + entry.stopStep);
    if (entry.running && !entry.stopFailure.isEmpty())
        return ProcessStatusView::tr("%1: running since %2. The last stop failed: %3")
            .arg(what, since, entry.stopFailure);
    if (entry.running && server && !server->updateStatus().isEmpty())
        return QStringLiteral("%1: %2. %3").arg(what, serverStanding(*server, since, now), server->updateStatus());
    if (entry.running)
        return QStringLiteral("%1: %2").arg(what, server ? serverStanding(*server, since, now)
                                                         : ProcessStatusView::tr("running since %1").arg(since));
    QString ended = ProcessStatusView::tr("%1: ended %2 (%3), started %4")
                        .arg(what, dateTimeText(entry.endedAt), entry.outcome, since);
    if (server && (server->state() == ServerState::Crashed || server->state() == ServerState::WaitingToRestart)) {
        ended += QStringLiteral(". ") + server->reason();
        const QStringList lines = server->lastLogLines().mid(server->lastLogLines().size() - kShownLogLines);
        if (!lines.isEmpty())
            ended += ProcessStatusView::tr("\nLast log lines:\n") + lines.join(QLatin1Char('\n'));
    }
    return ended;
}

// A run's row, with what the server's owner noted last (a planned restart's
// step, or why it was given up).
QString describe(const ProcessRegistry::Entry &entry, const ServerOwner *server, const QDateTime &now)
{
    const QString run = describeRun(entry, server, now);
    if (!server || server->notice().isEmpty())
        return run;
    return run + QStringLiteral("\n") + server->notice();
}

}  // namespace

ProcessStatusView::ProcessStatusView(const ProcessRegistry &registry, QWidget *parent)
    : QWidget(parent), m_registry(registry), m_rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("processStatus"));
    m_rows->setContentsMargins(12, 4, 12, 4);
    m_rows->setSpacing(2);
    connect(&registry, &ProcessRegistry::changed, this, &ProcessStatusView::rebuild);
    // "Starting… (n min)" counts on while nothing else changes.
    auto *minutes = new QTimer(this);
    minutes->setInterval(std::chrono::seconds(30));
    connect(minutes, &QTimer::timeout, this, [this] {
        if (isAnyServerStarting())
            rebuild();
    });
    minutes->start();
    rebuild();
}

bool ProcessStatusView::isAnyServerStarting() const
{
    for (const ProcessRegistry::Entry &entry : m_registry.entries()) {
        const ServerOwner *server = entry.running ? currentOwner(m_registry, entry) : nullptr;
        if (server && server->state() == ServerState::Starting)
            return true;
    }
    return false;
}

void ProcessStatusView::rebuild()
{
    // A row's own Stop button may be what changed the registry: its row goes once the click is over.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    setVisible(!m_registry.entries().isEmpty());
    const QDateTime now = m_registry.clock().nowAsDateTime();
    for (const ProcessRegistry::Entry *shown : shownEntries(m_registry.entries())) {
        const ProcessRegistry::Entry &entry = *shown;
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        const ServerOwner *server = currentOwner(m_registry, entry);
        auto *text = new QLabel(describe(entry, server, now), row);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A stop's reason can be long: it wraps rather than widening the window.
        text->setWordWrap(true);
        QString tooltip = QString::fromStdString(entry.installDir);
        if (server && !entry.running && !server->lastLogLines().isEmpty())
            tooltip += QStringLiteral("\n\n") + server->lastLogLines().join(QLatin1Char('\n'));
        text->setToolTip(tooltip);
        layout->addWidget(text, 1);
        if (server) {
            auto *history = new QPushButton(tr("History"), row);
            connect(history, &QPushButton::clicked, this, [this, id = entry.id] { emit historyRequested(id); });
            layout->addWidget(history);
        }
        if (server && entry.running) {
            auto *check = new QPushButton(tr("Check for Update"), row);
            connect(check, &QPushButton::clicked, this, [this, id = entry.id] { emit updateCheckRequested(id); });
            layout->addWidget(check);
        }
        if (server && server->state() == ServerState::WaitingToRestart) {
            auto *cancel = new QPushButton(tr("Cancel Restart"), row);
            connect(cancel, &QPushButton::clicked, this, [this, id = entry.id] { emit cancelRestartRequested(id); });
            layout->addWidget(cancel);
        }
        if (server && server->remoteConsoleOffered()) {
            auto *enable = new QPushButton(tr("Enable RCON for the Next Start"), row);
            enable->setObjectName(QStringLiteral("enableRconButton"));
            connect(enable, &QPushButton::clicked, this,
                    [this, id = entry.id] { emit enableRemoteConsoleRequested(id); });
            layout->addWidget(enable);
        }
        if (entry.kind == ProcessRegistry::Kind::Server && entry.running) {
            auto *console = new QPushButton(tr("Console…"), row);
            console->setObjectName(QStringLiteral("consoleButton"));
            connect(console, &QPushButton::clicked, this, [this, id = entry.id] { emit consoleRequested(id); });
            layout->addWidget(console);
            auto *connection = new QPushButton(tr("Check Connection…"), row);
            connection->setObjectName(QStringLiteral("checkConnectionButton"));
            connect(connection, &QPushButton::clicked, this,
                    [this, id = entry.id] { emit connectionCheckRequested(id); });
            layout->addWidget(connection);
            auto *log = new QPushButton(tr("Follow Log"), row);
            connect(log, &QPushButton::clicked, this, [this, id = entry.id] { emit followLogRequested(id); });
            layout->addWidget(log);
            auto *stop = new QPushButton(tr("Stop"), row);
            stop->setEnabled(!entry.stopping);
            connect(stop, &QPushButton::clicked, this, [this, id = entry.id] { emit stopRequested(id); });
            layout->addWidget(stop);
        }
        m_rows->addWidget(row);
    }
}

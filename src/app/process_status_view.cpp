#include "app/process_status_view.h"

#include "app/process_status_row.h"
#include "app/server_dashboard_lines.h"
#include "server/process_registry.h"
#include "platform/clock.h"
#include "server/server_owner.h"
#include "platform/duration_text.h"

#include <QSet>
#include <QVBoxLayout>

#include <unordered_map>

namespace {

// Running entries always show, with their controls; of the ended ones, only
// the newest, up to this many rows in all.
constexpr qsizetype kShownRuns = 5;

// Of 8 entries with 2 running, max(5, 2) leaves 5 rows, so the first 3 ended ones in the list are
// skipped. With 6 running, max(5, 6) leaves 6 rows and both ended ones go. The returned pointers
// lead into `entries`, which must stay unchanged while they are used.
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
    // The ellipsis takes one of the 48 characters: half is 47 / 2 = 23, so 23 characters from the
    // start and 24 from the end remain.
    const qsizetype half = (kShownPathCharacters - 1) / 2;
    return path.left(half) + QStringLiteral("…") + path.right(kShownPathCharacters - 1 - half);
}

// The log lines shown in a row of a server that ended unexpectedly; all that
// its owner keeps are in the row's tooltip.
constexpr qsizetype kShownLogLines = 3;

constexpr qint64 kMillisecondsPerMinute = 60 * 1000;

// The whole minutes a server has been starting until `now`.
qint64 startingMinutes(const ServerOwner &server, const QDateTime &now)
{
    return server.since().msecsTo(now) / kMillisecondsPerMinute;
}

// When the minutes a server has been starting, counted as startingMinutes
// does (toward zero), next read differently.
QDateTime nextStartingMinute(const ServerOwner &server, const QDateTime &now)
{
    const qint64 elapsed = server.since().msecsTo(now);
    const qint64 minutes = elapsed / kMillisecondsPerMinute;
    // A clock set back before the start counts up toward zero, then on from it.
    const qint64 next =
        elapsed >= 0 || minutes == 0 ? (minutes + 1) * kMillisecondsPerMinute : minutes * kMillisecondsPerMinute + 1;
    return server.since().addMSecs(next);
}

// Where a running server stands, from its log: starting for how long until `now`, or ready since when.
QString serverStanding(const ServerOwner &server, const QString &since, const QDateTime &now)
{
    if (server.state() == ServerState::Starting)
        return ProcessStatusView::tr("Starting… (%1 min), running since %2")
            .arg(startingMinutes(server, now))
            .arg(since);
    if (server.state() == ServerState::Ready)
        return ProcessStatusView::tr("Ready since %1").arg(server.since().toString(QStringLiteral("HH:mm")));
    return ProcessStatusView::tr("running since %1").arg(since);
}

// The owners of the servers by their newest runs: a row tells what the owner
// says only while its run is the server's newest.
class CurrentOwners final {
public:
    explicit CurrentOwners(const ProcessRegistry &registry) : m_registry(registry)
    {
        for (const ProcessRegistry::Entry &entry : registry.entries()) {
            if (entry.kind == ProcessRegistry::Kind::Server)
                m_newestRuns[entry.installDir] = entry.id;
        }
    }

    // The owner of the server that `entry` ran, when `entry` is its newest run.
    const ServerOwner *of(const ProcessRegistry::Entry &entry) const
    {
        if (entry.kind != ProcessRegistry::Kind::Server)
            return nullptr;
        const auto newest = m_newestRuns.find(entry.installDir);
        return newest != m_newestRuns.end() && newest->second == entry.id ? m_registry.ownerOf(entry.installDir)
                                                                          : nullptr;
    }

private:
    const ProcessRegistry &m_registry;
    std::unordered_map<std::string, int> m_newestRuns;
};

// Whether the row of `entry` counts the minutes its server has been starting.
bool countsStartingMinutes(const ProcessRegistry::Entry &entry, const ServerOwner *server)
{
    return entry.running && !entry.stopping && entry.stopFailure.isEmpty() && server &&
           server->state() == ServerState::Starting;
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

ProcessStatusRow::Content rowContent(const ProcessRegistry::Entry &entry, const ServerOwner *server,
                                     const QDateTime &now)
{
    ProcessStatusRow::Content content;
    content.text = describe(entry, server, now);
    content.tooltip = QString::fromStdString(entry.installDir);
    if (server && !entry.running && !server->lastLogLines().isEmpty())
        content.tooltip += QStringLiteral("\n\n") + server->lastLogLines().join(QLatin1Char('\n'));
    content.history = server != nullptr;
    content.updateCheck = server && entry.running;
    content.cancelRestart = server && server->state() == ServerState::WaitingToRestart;
    content.enableRemoteConsole = server && server->remoteConsoleOffered();
    content.serverControls = entry.kind == ProcessRegistry::Kind::Server && entry.running;
    content.stopping = entry.stopping;
    return content;
}

Clock::TimePoint timePointOf(const QDateTime &time)
{
    return Clock::TimePoint(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// Whether the row of `entry` tells how its server is doing and what it does next.
bool showsDashboard(const ProcessRegistry::Entry &entry, const ServerOwner *server)
{
    return server && entry.running && !entry.stopping;
}

void keepSooner(std::optional<Clock::TimePoint> &soonest, std::optional<Clock::TimePoint> time)
{
    if (time && (!soonest || *time < *soonest))
        soonest = time;
}

}  // namespace

ProcessStatusView::ProcessStatusView(const ProcessRegistry &registry, QWidget *parent)
    : QWidget(parent), m_registry(registry), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("processStatus"));
    m_layout->setContentsMargins(12, 4, 12, 4);
    m_layout->setSpacing(2);
    connect(&registry, &ProcessRegistry::changed, this, &ProcessStatusView::refresh);
    refresh();
}

void ProcessStatusView::refresh()
{
    setVisible(!m_registry.entries().isEmpty());
    const QList<const ProcessRegistry::Entry *> shown = shownEntries(m_registry.entries());
    QSet<int> shownIds;
    for (const ProcessRegistry::Entry *entry : shown)
        shownIds.insert(entry->id);
    for (auto row = m_rows.begin(); row != m_rows.end();) {
        if (shownIds.contains(row.key())) {
            ++row;
            continue;
        }
        // A row's own button may be what changed the registry: the row goes once the click is over.
        m_layout->removeWidget(*row);
        (*row)->hide();
        (*row)->deleteLater();
        row = m_rows.erase(row);
    }

    const QDateTime now = m_registry.clock().nowAsDateTime();
    const CurrentOwners owners(m_registry);
    std::optional<Clock::TimePoint> nextChange;
    for (int index = 0; index < shown.size(); ++index) {
        const ProcessRegistry::Entry &entry = *shown[index];
        ProcessStatusRow *row = m_rows.value(entry.id);
        if (!row) {
            row = addRow(entry.id, index);
        } else if (m_layout->itemAt(index)->widget() != row) {
            m_layout->removeWidget(row);
            m_layout->insertWidget(index, row);
        }
        const ServerOwner *server = owners.of(entry);
        ProcessStatusRow::Content content = rowContent(entry, server, now);
        if (showsDashboard(entry, server)) {
            followUsageOf(*server);
            const ServerDashboardLines lines = serverDashboardLines(m_registry, entry, *server, timePointOf(now));
            content.usage = lines.usage;
            content.comingEvents = lines.comingEvents;
            content.warnings = server->warnings();
            content.usageRecord = &server->usage();
            keepSooner(nextChange, lines.nextChange);
        }
        row->setContent(content);
        if (countsStartingMinutes(entry, server))
            keepSooner(nextChange, timePointOf(nextStartingMinute(*server, now)));
    }
    refreshAt(nextChange);
}

ProcessStatusRow *ProcessStatusView::addRow(int id, int index)
{
    auto *row = new ProcessStatusRow(id, this);
    connect(row, &ProcessStatusRow::stopRequested, this, &ProcessStatusView::stopRequested);
    connect(row, &ProcessStatusRow::followLogRequested, this, &ProcessStatusView::followLogRequested);
    connect(row, &ProcessStatusRow::historyRequested, this, &ProcessStatusView::historyRequested);
    connect(row, &ProcessStatusRow::cancelRestartRequested, this, &ProcessStatusView::cancelRestartRequested);
    connect(row, &ProcessStatusRow::updateCheckRequested, this, &ProcessStatusView::updateCheckRequested);
    connect(row, &ProcessStatusRow::enableRemoteConsoleRequested, this,
            &ProcessStatusView::enableRemoteConsoleRequested);
    connect(row, &ProcessStatusRow::consoleRequested, this, &ProcessStatusView::consoleRequested);
    connect(row, &ProcessStatusRow::connectionCheckRequested, this, &ProcessStatusView::connectionCheckRequested);
    m_layout->insertWidget(index, row);
    m_rows.insert(id, row);
    return row;
}

void ProcessStatusView::followUsageOf(const ServerOwner &server)
{
    // A server's looks change its row alone: the others take the same content and stay as they are.
    connect(&server, &ServerOwner::usageRecorded, this, &ProcessStatusView::refresh, Qt::UniqueConnection);
    connect(&server, &ServerOwner::warningsChanged, this, &ProcessStatusView::refresh, Qt::UniqueConnection);
}

void ProcessStatusView::refreshAt(std::optional<Clock::TimePoint> due)
{
    if (due == m_nextRefreshDue)
        return;
    // The wait for another time goes with its context.
    delete m_nextRefresh;
    m_nextRefresh = nullptr;
    m_nextRefreshDue = due;
    if (!due)
        return;
    m_nextRefresh = new QObject(this);
    m_registry.clock().callAt(*due, m_nextRefresh, [this] {
        m_nextRefresh->deleteLater();
        m_nextRefresh = nullptr;
        m_nextRefreshDue.reset();
        refresh();
    });
}

#include "app/process_status_view.h"

#include "server/process_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

QString describe(const ProcessRegistry::Entry &entry)
{
    QString what = entry.kind == ProcessRegistry::Kind::Server ? QStringLiteral("Server") : QStringLiteral("SteamCMD");
    if (!entry.installDir.empty())
        what += QStringLiteral(" (%1)").arg(middleElided(QString::fromStdString(entry.installDir)));
    if (!entry.startedWith.isEmpty())
        what += QStringLiteral(" [%1]").arg(entry.startedWith);
    const QString since = entry.startedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (entry.stopping)
        return QStringLiteral("%1: stopping, running since %2").arg(what, since) +
               (entry.stopStep.isEmpty() ? QString() : QStringLiteral(". ") + entry.stopStep);
    if (entry.running && !entry.stopFailure.isEmpty())
        return QStringLiteral("%1: running since %2. The last stop failed: %3").arg(what, since, entry.stopFailure);
    if (entry.running)
        return QStringLiteral("%1: running since %2").arg(what, since);
    return QStringLiteral("%1: ended %2 (%3), started %4")
        .arg(what, entry.endedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), entry.outcome, since);
}

}  // namespace

ProcessStatusView::ProcessStatusView(const ProcessRegistry &registry, QWidget *parent)
    : QWidget(parent), m_registry(registry), m_rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("processStatus"));
    m_rows->setContentsMargins(12, 4, 12, 4);
    m_rows->setSpacing(2);
    connect(&registry, &ProcessRegistry::changed, this, &ProcessStatusView::rebuild);
    rebuild();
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
    for (const ProcessRegistry::Entry *shown : shownEntries(m_registry.entries())) {
        const ProcessRegistry::Entry &entry = *shown;
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *text = new QLabel(describe(entry), row);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A stop's reason can be long: it wraps rather than widening the window.
        text->setWordWrap(true);
        text->setToolTip(QString::fromStdString(entry.installDir));
        layout->addWidget(text, 1);
        if (entry.kind == ProcessRegistry::Kind::Server && entry.running) {
            auto *log = new QPushButton(QStringLiteral("Follow Log"), row);
            connect(log, &QPushButton::clicked, this, [this, id = entry.id] { emit followLogRequested(id); });
            layout->addWidget(log);
            auto *stop = new QPushButton(QStringLiteral("Stop"), row);
            stop->setEnabled(!entry.stopping);
            connect(stop, &QPushButton::clicked, this, [this, id = entry.id] { emit stopRequested(id); });
            layout->addWidget(stop);
        }
        m_rows->addWidget(row);
    }
}

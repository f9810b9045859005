/*
 * Builds the rows for stopped servers by matching the stored server list against the registry's
 * runs and history. Setting the list, a change in the registry and a newly recorded event all lead
 * to the same refresh, which throws the old rows away and derives new ones from scratch, so no row
 * has to be kept in step. A click changes nothing here: it leaves as a signal carrying the
 * server's id or install folder.
 */
#include "app/last_word_rows.h"

#include "server/activity_history.h"
#include "server/last_word.h"
#include "server/process_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString kindText(LastWord::Kind kind)
{
    switch (kind) {
    case LastWord::Kind::UpdateFailed:
        return LastWordRows::tr("stopped: its update failed");
    case LastWord::Kind::CrashRestartsGivenUp:
        return LastWordRows::tr("stopped: it crashed too often and was not started again");
    case LastWord::Kind::StartFailed:
        return LastWordRows::tr("stopped: its start failed");
    }
    // Reached with a value that has no case above; a new kind needs its own, or its row shows no
    // reason.
    return {};
}

}  // namespace

LastWordRows::LastWordRows(const ProcessRegistry &registry, QWidget *parent)
    : QWidget(parent), m_registry(registry), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("lastWordRows"));
    m_layout->setContentsMargins(12, 0, 12, 4);
    m_layout->setSpacing(2);
    connect(&registry, &ProcessRegistry::changed, this, &LastWordRows::refresh);
    connect(&registry.history(), &ActivityHistory::recorded, this, &LastWordRows::refresh);
    refresh();
}

void LastWordRows::setServers(QList<StoredServer> servers)
{
    m_servers = std::move(servers);
    refresh();
}

// The rows are few and change seldom: they are made anew, after the click that may have changed them.
void LastWordRows::refresh()
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // deleteLater keeps the row alive until control is back in the event loop, so it is
            // hidden at once; otherwise it could stay on screen beside its replacement.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QList<ProcessRegistry::Entry> &entries = m_registry.entries();
    for (const StoredServer &server : std::as_const(m_servers)) {
        // An entry counts whether it still runs or has ended, and the folders are compared as
        // exact strings.
        const bool hasRun = std::any_of(entries.begin(), entries.end(), [&](const ProcessRegistry::Entry &entry) {
            return entry.installDir == server.installDir;
        });
        if (hasRun)
            continue;
        const std::optional<LastWord> word = lastWordOf(m_registry.history().of(server.installDir));
        if (!word)
            continue;
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("lastWordRow"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *text = new QLabel(
            tr("%1: %2 (%3)")
                .arg(server.name, kindText(word->kind), word->time.toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
            row);
        text->setToolTip(word->reason);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(text, 1);
        // Copied, because the click handlers run after this loop's reference is gone, when
        // setServers may have replaced the list.
        const ServerId id = server.id;
        const std::string installDir = server.installDir;
        const auto addButton = [&](const QString &label, auto then) {
            auto *button = new QPushButton(label, row);
            connect(button, &QPushButton::clicked, this, then);
            layout->addWidget(button);
        };
        if (word->kind == LastWord::Kind::UpdateFailed)
            addButton(tr("Install Server"), [this, id] { emit installServerRequested(id); });
        else
            addButton(tr("Run Server"), [this, id] { emit runServerRequested(id); });
        addButton(tr("History"), [this, installDir] { emit historyRequested(installDir); });
        m_layout->addWidget(row);
    }
    // With no rows the whole widget is hidden, so that its margins take no room in the layout
    // around it.
    setVisible(m_layout->count() > 0);
}

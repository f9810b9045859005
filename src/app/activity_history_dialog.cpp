#include "app/activity_history_dialog.h"

#include "app/player_sessions_view.h"
#include "platform/duration_text.h"
#include "server/activity_history.h"
#include "server/install_dir_key.h"
#include "server/server_owner.h"
#include "ui/usage_graph.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

ActivityHistoryDialog::ActivityHistoryDialog(const ActivityHistory &history, std::string installDir, QWidget *parent,
                                             const Notifications *notifications, const ServerOwner *owner)
    : QDialog(parent), m_history(history), m_installDir(std::move(installDir)), m_events(new QListWidget(this))
{
    setObjectName(QStringLiteral("activityHistoryDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("History: %1").arg(QString::fromStdString(m_installDir)));
    resize(640, 360);
    m_events->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    if (notifications)
        layout->addWidget(new PlayerSessionsView(*notifications, m_installDir, this));
    if (owner) {
        m_graph = new UsageGraph(this);
        layout->addWidget(m_graph);
        connect(owner, &ServerOwner::usageRecorded, this, [this, owner] { graph(*owner); });
        graph(*owner);
    }
    layout->addWidget(m_events);
    layout->addWidget(buttons);
    connect(&history, &ActivityHistory::recorded, this, [this](const QString &key) {
        if (key == installDirKey(m_installDir))
            fill();
    });
    fill();
}

void ActivityHistoryDialog::graph(const ServerOwner &owner)
{
    m_graph->setRecord(owner.usage());
    m_graph->setVisible(!owner.usage().samples().empty());
}

void ActivityHistoryDialog::fill()
{
    m_events->clear();
    const QList<ActivityHistory::Event> events = m_history.of(m_installDir);
    if (events.isEmpty())
        m_events->addItem(tr("Nothing has happened to this server yet."));
    for (const ActivityHistory::Event &event : events) {
        m_events->addItem(
            QStringLiteral("%1  %2: %3")
                .arg(dateTimeText(event.time), event.what, event.reason));
    }
}

/*
 * Lays out one run as text lines above a graph, with the graph's toggle and the run's buttons to
 * their right. The constructor makes all the widgets, and setContent then shows, hides or refills
 * them by comparing the new Content with m_content, the one applied last. That comparison works
 * because the widgets start in the state an empty Content describes: buttons and optional lines
 * hidden, Stop enabled. A button's click goes out as a signal with the row's id; the toggle alone
 * acts within the row.
 */
#include "app/process_status_row.h"

#include "app/process_status_view.h"
#include "server/usage_record.h"
#include "ui/usage_graph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The texts are the status area's, translated in its context.
ProcessStatusRow::ProcessStatusRow(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_text(new QLabel(this)),
      m_history(addButton(ProcessStatusView::tr("History"), &ProcessStatusRow::historyRequested)),
      m_updateCheck(addButton(ProcessStatusView::tr("Check for Update"), &ProcessStatusRow::updateCheckRequested)),
      m_cancelRestart(addButton(ProcessStatusView::tr("Cancel Restart"), &ProcessStatusRow::cancelRestartRequested)),
      m_enableRemoteConsole(addButton(ProcessStatusView::tr("Enable RCON for the Next Start"),
                                      &ProcessStatusRow::enableRemoteConsoleRequested)),
      m_console(addButton(ProcessStatusView::tr("Console…"), &ProcessStatusRow::consoleRequested)),
      m_connectionCheck(
          addButton(ProcessStatusView::tr("Check Connection…"), &ProcessStatusRow::connectionCheckRequested)),
      m_followLog(addButton(ProcessStatusView::tr("Follow Log"), &ProcessStatusRow::followLogRequested)),
      m_stop(addButton(ProcessStatusView::tr("Stop"), &ProcessStatusRow::stopRequested)),
      m_usage(addLine(QStringLiteral("usageLine"))), m_comingEvents(addLine(QStringLiteral("comingEventsLine"))),
      m_warnings(addLine(QStringLiteral("usageWarnings"))), m_graphToggle(new QToolButton(this)),
      m_graph(new UsageGraph(this))
{
    m_enableRemoteConsole->setObjectName(QStringLiteral("enableRconButton"));
    m_console->setObjectName(QStringLiteral("consoleButton"));
    m_connectionCheck->setObjectName(QStringLiteral("checkConnectionButton"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A stop's reason can be long: it wraps rather than widening the window.
    m_text->setWordWrap(true);
    // A warning stands out in any style: after a ⚠, in red and bold.
    m_warnings->setStyleSheet(QStringLiteral("QLabel { color: #b3261e; font-weight: bold; }"));
    m_graphToggle->setObjectName(QStringLiteral("graphToggle"));
    m_graphToggle->setCheckable(true);
    m_graphToggle->hide();
    connect(m_graphToggle, &QToolButton::toggled, this, &ProcessStatusRow::showGraph);
    // No toggled signal has come yet, so this call gives the toggle its first label and hides the
    // graph.
    showGraph(false);
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    for (QWidget *line : std::initializer_list<QWidget *>{m_text, m_usage, m_comingEvents, m_warnings, m_graph})
        lines->addWidget(line);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lines, 1);
    layout->addWidget(m_graphToggle, 0, Qt::AlignTop);
    // Hidden buttons take no room in the layout, so those on offer close up in this order.
    for (QPushButton *button : {m_history, m_updateCheck, m_cancelRestart, m_enableRemoteConsole, m_console,
                                m_connectionCheck, m_followLog, m_stop})
        layout->addWidget(button);
}

// Called from the constructor's initializer list, so it may use the QWidget base and m_id, which
// is declared first, but no member declared after the buttons.
QPushButton *ProcessStatusRow::addButton(const QString &text, void (ProcessStatusRow::*requested)(int))
{
    auto *button = new QPushButton(text, this);
    // Shown once the run offers it.
    button->hide();
    // One handler serves all the buttons: the member pointer picks the signal to emit, and m_id
    // tells the receiver which run is meant.
    connect(button, &QPushButton::clicked, this, [this, requested] { emit(this->*requested)(m_id); });
    return button;
}

namespace {

// A line of the row shows only while it has something to say.
void setLine(QLabel &line, const QString &text)
{
    line.setText(text);
    line.setVisible(!text.isEmpty());
}

}  // namespace

QLabel *ProcessStatusRow::addLine(const QString &objectName)
{
    auto *line = new QLabel(this);
    line->setObjectName(objectName);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setWordWrap(true);
    // Shown once there is something to say.
    line->hide();
    return line;
}

void ProcessStatusRow::showGraph(bool shown)
{
    m_graphToggle->setText(shown ? ProcessStatusView::tr("Graph ▾") : ProcessStatusView::tr("Graph ▸"));
    // An opened toggle is not enough: m_content must hold a record too, so it has to be up to date
    // before this is called.
    m_graph->setVisible(shown && m_content.usageRecord);
}

void ProcessStatusRow::graphAnew(const UsageRecord &record)
{
    // The count alone would miss a new look in a record that drops an old one for it: 10 looks up
    // to 12:00:05 and 10 up to 12:00:10 differ in the time. An empty record gives nullopt, which
    // equals the initial m_graphed, so the graph is handed nothing before the first look.
    const auto graphed =
        record.latest() ? std::optional(std::pair(record.samples().size(), record.latest()->at)) : std::nullopt;
    if (graphed == m_graphed)
        return;
    m_graphed = graphed;
    m_graph->setRecord(record);
}

// Only what differs is set: a label set anew lays out and paints again even
// when its text has stayed the same.
void ProcessStatusRow::setContent(const Content &content)
{
    if (content.text != m_content.text)
        m_text->setText(content.text);
    if (content.tooltip != m_content.tooltip)
        m_text->setToolTip(content.tooltip);
    if (content.history != m_content.history)
        m_history->setVisible(content.history);
    if (content.updateCheck != m_content.updateCheck)
        m_updateCheck->setVisible(content.updateCheck);
    if (content.cancelRestart != m_content.cancelRestart)
        m_cancelRestart->setVisible(content.cancelRestart);
    if (content.enableRemoteConsole != m_content.enableRemoteConsole)
        m_enableRemoteConsole->setVisible(content.enableRemoteConsole);
    if (content.serverControls != m_content.serverControls) {
        m_console->setVisible(content.serverControls);
        m_connectionCheck->setVisible(content.serverControls);
        m_followLog->setVisible(content.serverControls);
        m_stop->setVisible(content.serverControls);
    }
    // Stop is greyed out rather than hidden during a stop; whether it shows at all follows
    // serverControls.
    if (content.stopping != m_content.stopping)
        m_stop->setEnabled(!content.stopping);
    if (content.usage != m_content.usage)
        setLine(*m_usage, content.usage);
    if (content.comingEvents != m_content.comingEvents)
        setLine(*m_comingEvents, content.comingEvents);
    // join puts the sign before each warning but the first, which gets it from the prefix: "A" and
    // "B" become "⚠ A" and "⚠ B" on two lines. An empty list gives an empty text, which hides the
    // line.
    if (content.warnings != m_content.warnings)
        setLine(*m_warnings, content.warnings.isEmpty()
                                 ? QString()
                                 : QStringLiteral("⚠ ") + content.warnings.join(QStringLiteral("\n⚠ ")));
    // The pointer is not compared as the other fields are: it can stay the same while the record
    // behind it gains looks, so graphAnew checks what the record holds.
    if (content.usageRecord)
        graphAnew(*content.usageRecord);
    // Both are taken before m_content is overwritten, and showGraph comes after it because it
    // reads the new record from there. The pointer kept in m_content is merely tested for null;
    // the record itself is read during this call, through content.
    const bool graphOffered = content.usageRecord != nullptr;
    const bool graphWasOffered = m_content.usageRecord != nullptr;
    m_content = content;
    if (graphOffered != graphWasOffered) {
        m_graphToggle->setVisible(graphOffered);
        // The toggle keeps its state while no graph is offered, so a graph left open shows again
        // when a record returns.
        showGraph(m_graphToggle->isChecked());
    }
}

#include "app/process_status_row.h"

#include "app/process_status_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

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
      m_stop(addButton(ProcessStatusView::tr("Stop"), &ProcessStatusRow::stopRequested))
{
    m_enableRemoteConsole->setObjectName(QStringLiteral("enableRconButton"));
    m_console->setObjectName(QStringLiteral("consoleButton"));
    m_connectionCheck->setObjectName(QStringLiteral("checkConnectionButton"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A stop's reason can be long: it wraps rather than widening the window.
    m_text->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text, 1);
    for (QPushButton *button : {m_history, m_updateCheck, m_cancelRestart, m_enableRemoteConsole, m_console,
                                m_connectionCheck, m_followLog, m_stop})
        layout->addWidget(button);
}

QPushButton *ProcessStatusRow::addButton(const QString &text, void (ProcessStatusRow::*requested)(int))
{
    auto *button = new QPushButton(text, this);
    // Shown once the run offers it.
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, requested] { emit(this->*requested)(m_id); });
    return button;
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
    if (content.stopping != m_content.stopping)
        m_stop->setEnabled(!content.stopping);
    m_content = content;
}

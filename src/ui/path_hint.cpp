/*
 * Holds the newest look until the edits pause, hands it to a background task, and shows its answer
 * unless a later request has raised the generation.
 */
#include "ui/path_hint.h"

#include "platform/background_work.h"

#include <QTimer>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kEditPause{250};

}  // namespace

PathHint::PathHint(QWidget *parent) : QLabel(parent), m_pause(new QTimer(this))
{
    setObjectName(QStringLiteral("pathHint"));
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
    setForegroundRole(QPalette::PlaceholderText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    m_pause->setSingleShot(true);
    m_pause->setInterval(kEditPause);
    connect(m_pause, &QTimer::timeout, this, &PathHint::start);
}

void PathHint::request(Look look)
{
    m_pending = std::move(look);
    ++m_generation;
    // Starting a running timer begins its interval again, so fast edits keep putting off the look.
    m_pause->start();
}

void PathHint::requestNow(Look look)
{
    m_pending = std::move(look);
    ++m_generation;
    m_pause->stop();
    start();
}

void PathHint::start()
{
    if (!m_pending)
        return;
    // An answer that comes after the label has gone reaches nobody.
    runInBackground(this, std::exchange(m_pending, {}), [this, generation = m_generation](const QString &hint) {
        // If request 2 comes while request 1 is still looking, the answer carrying 1 meets
        // generation 2 and is dropped.
        if (generation != m_generation)
            return;
        setText(hint);
        emit settled();
    });
}

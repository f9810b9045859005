#include "ui/path_hint.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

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
    // The watcher is this label's child: an answer that comes after the label has gone
    // reaches nobody.
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, generation = m_generation] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        setText(watcher->result());
        emit settled();
    });
    watcher->setFuture(QtConcurrent::run(std::exchange(m_pending, {})));
}

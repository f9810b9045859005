#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

// How long the thread it lives on keeps its event loop from turning: a timer
// that wants to fire every 10 ms, and the largest gap beyond that between two
// of its ticks.
class StallProbe final {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 stallNs = m_sinceTick.nsecsElapsed() - kTickMs * 1'000'000;
            m_sinceTick.restart();
            m_worstNs = std::max(m_worstNs, stallNs);
            m_over100 += stallNs > 100'000'000 ? 1 : 0;
        });
        m_sinceTick.start();
        m_timer.start(kTickMs);
    }

    double worstStallMs() const { return static_cast<double>(m_worstNs) / 1e6; }
    // How many stalls were longer than the 100 ms that a person notices.
    int stallsOver100Ms() const { return m_over100; }

private:
    static constexpr int kTickMs = 10;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_worstNs = 0;
    int m_over100 = 0;
};

// Turns the event loop until `done`, for `limitMs` at most; whether it is done.
// What was deleted later goes too, as it does once control is back in the
// application's event loop: without it, memory would grow by what only waits
// to be deleted.
inline bool waitUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

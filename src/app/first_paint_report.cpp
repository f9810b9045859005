#include "app/first_paint_report.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdlib>

namespace {

// How long the window must go unpainted to count as settled: longer than the
// deferred start-up work takes, so that a paint it causes is counted.
constexpr std::chrono::milliseconds settleTime(1000);

long long steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void FirstPaintReport::installIfAsked(QWidget &window, std::FILE *out)
{
    if (!std::getenv("HARBRIX_REPORT_FIRST_PAINT"))
        return;
    qApp->installEventFilter(new FirstPaintReport(window, out));
}

FirstPaintReport::FirstPaintReport(QWidget &window, std::FILE *out) : QObject(&window), m_window(window), m_out(out)
{
    m_settled.setSingleShot(true);
    m_settled.setInterval(settleTime);
    connect(&m_settled, &QTimer::timeout, this, &FirstPaintReport::report);
}

bool FirstPaintReport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == &m_window)
        notePaint();
    return false;
}

void FirstPaintReport::notePaint()
{
    if (m_inPass)
        return;
    m_inPass = true;
    if (m_paints++ == 0)
        std::fprintf(m_out, "first-paint %lld\n", steadyNanoseconds());
    // The pass's paint events are sent one after another within one turn of the event loop.
    QTimer::singleShot(0, this, [this] { m_inPass = false; });
    m_settled.start();
}

void FirstPaintReport::report()
{
    std::fprintf(m_out, "paints %d\n", m_paints);
    std::fflush(m_out);
    QCoreApplication::exit(EXIT_SUCCESS);
}

/*
 * Draws the kept usage samples as three lines over one time axis. Setting a record copies its
 * samples and asks for a repaint; painting then turns each series into shares of the height and
 * hands them to a plot, which breaks the line wherever looks are missing or too far apart.
 */
#include "ui/usage_graph.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using TimePoint = std::chrono::system_clock::time_point;
using Value = std::function<std::optional<double>(const UsageSample &)>;

// The players' scale: up to the next ten at or above the hour's most, so
// that two or three players do not fill the graph.
double playersScale(const std::vector<UsageSample> &samples)
{
    int most = 0;
    for (const UsageSample &sample : samples)
        most = std::max(most, sample.players.value_or(0));
    // Integer division rounds up to a ten: 12 gives 21 / 10 * 10 = 20, 10 stays 10, and an hour
    // without players still gets 10.
    return std::max(10, (most + 9) / 10 * 10);
}

double memoryScale(const std::vector<UsageSample> &samples)
{
    std::uint64_t most = 0;
    for (const UsageSample &sample : samples)
        most = std::max(most, sample.memoryBytes);
    return static_cast<double>(most);
}

// Where the looks of one series go in `area`: each value (0 to 1 of the
// height) at its time, the newest at the right edge.
class Plot final {
public:
    // The samples must not be empty, as the last one sets the right edge. The start is computed
    // from the end, so the end has to stay declared before it.
    Plot(QPainter &painter, const QRect &area, const std::vector<UsageSample> &samples)
        : m_painter(painter), m_area(area), m_samples(samples), m_end(samples.back().at),
          m_start(m_end - UsageRecord::kKept)
    {
    }

    void draw(const QColor &colour, const Value &share)
    {
        m_painter.setPen(QPen(colour, 2));
        // The brush fills the dot of a lone look; a polyline ignores it.
        m_painter.setBrush(colour);
        std::vector<QPoint> run;
        std::optional<TimePoint> previous;
        for (const UsageSample &sample : m_samples) {
            const std::optional<double> value = share(sample);
            // A step back in time, as when the system clock is set back, ends the line just as a
            // long gap does.
            const bool joined =
                previous && sample.at >= *previous && sample.at - *previous <= UsageGraph::kLongestJoined;
            if (!value || !joined)
                drawRun(run);
            // Set even for a look without a value, so the gap is measured between looks and not
            // between values.
            previous = sample.at;
            if (value && sample.at >= m_start)
                run.push_back(pointAt(sample.at, *value));
        }
        drawRun(run);
    }

private:
    QPoint pointAt(TimePoint at, double share) const
    {
        // The share of the kept span that has passed: a look halfway through it in an area 100
        // pixels wide lands 50 pixels from the left.
        const double x =
            std::chrono::duration<double>(at - m_start) / std::chrono::duration<double>(UsageRecord::kKept);
        const double y = std::clamp(share, 0.0, 1.0);
        return {m_area.left() + static_cast<int>(x * m_area.width()),
                m_area.bottom() - static_cast<int>(y * m_area.height())};
    }

    // A look alone is a dot; more are a line.
    void drawRun(std::vector<QPoint> &run)
    {
        if (run.size() == 1)
            m_painter.drawRect(QRect(run.front() - QPoint(1, 1), QSize(3, 3)));
        else if (run.size() > 1)
            m_painter.drawPolyline(run.data(), static_cast<int>(run.size()));
        // Emptied even when nothing was drawn, so the caller can start the next run in the same
        // vector.
        run.clear();
    }

    QPainter &m_painter;
    const QRect m_area;
    const std::vector<UsageSample> &m_samples;
    const TimePoint m_end;
    const TimePoint m_start;
};

}  // namespace

UsageGraph::UsageGraph(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("usageGraph"));
    setMinimumHeight(60);
    setToolTip(tr("The last hour: CPU share of the whole PC (blue), memory up to the hour's highest (green) and "
                  "players online (orange)."));
}

void UsageGraph::setRecord(const UsageRecord &record)
{
    // A copy, so painting does not depend on the record living on.
    m_samples.assign(record.samples().begin(), record.samples().end());
    update();
}

void UsageGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_samples.empty())
        return;
    const QRect area = rect().adjusted(3, 3, -4, -4);
    Plot plot(painter, area, m_samples);
    const double memory = memoryScale(m_samples);
    // With no memory measured the series is left out, which also avoids dividing by zero.
    if (memory > 0)
        plot.draw(kMemoryColour, [memory](const UsageSample &sample) {
            return std::optional(static_cast<double>(sample.memoryBytes) / memory);
        });
    const double players = playersScale(m_samples);
    plot.draw(kPlayersColour, [players](const UsageSample &sample) {
        // An unknown player count gives no value and breaks the line, whereas zero players is
        // drawn at the bottom.
        return sample.players ? std::optional(*sample.players / players) : std::nullopt;
    });
    // Drawn last, so it lies over the other two where they cross.
    plot.draw(kCpuColour, [](const UsageSample &sample) { return sample.cpuShareOfPc; });
}

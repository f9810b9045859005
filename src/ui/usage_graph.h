#pragma once

#include "server/usage_record.h"

#include <QColor>
#include <QWidget>

#include <vector>

// A small graph of a server's last hour: its CPU share of the whole PC (0 to
// 100 %), its memory (up to the hour's highest) and its players online. The
// newest look is at the right edge, an hour before it at the left; where no
// looks were taken for a while (Harbrix was not running, the PC slept) or a
// look has no value, the line breaks rather than drawing what nobody saw.
class UsageGraph final : public QWidget {
    Q_OBJECT

public:
    static inline const QColor kCpuColour{0x1e, 0x88, 0xe5};
    static inline const QColor kMemoryColour{0x2e, 0x9d, 0x4a};
    static inline const QColor kPlayersColour{0xf5, 0x7c, 0x00};
    // Looks further apart than this are not joined. Hidden, a server is
    // looked at every minute; a gap of three means looks were missed.
    static constexpr std::chrono::minutes kLongestJoined{3};

    explicit UsageGraph(QWidget *parent = nullptr);

    // Shows `record` as it is now, and paints again only for that.
    void setRecord(const UsageRecord &record);
    QSize sizeHint() const override { return {360, 80}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<UsageSample> m_samples;
};

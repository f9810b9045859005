#include "platform/duration_text.h"

#include <QCoreApplication>

QString durationText(std::chrono::milliseconds duration)
{
    const double seconds = std::chrono::duration<double>(duration).count();
    if (seconds >= 120)
        return QCoreApplication::translate("DurationText", "%1 minutes").arg(seconds / 60);
    return seconds == 1 ? QCoreApplication::translate("DurationText", "1 second")
                        : QCoreApplication::translate("DurationText", "%1 seconds").arg(seconds);
}

QString dateTimeText(const QDateTime &time)
{
    return time.toString(QCoreApplication::translate("DateTimeText", "yyyy-MM-dd HH:mm:ss"));
}

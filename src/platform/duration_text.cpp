#include "platform/duration_text.h"

#include <QCoreApplication>
#include <QLocale>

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
    // The default locale is the one of the language Harbrix speaks.
    return QLocale().toString(time, QLocale::ShortFormat);
}

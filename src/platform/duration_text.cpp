#include "platform/duration_text.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

QString durationText(std::chrono::milliseconds duration)
{
    const double seconds = std::chrono::duration<double>(duration).count();
    if (seconds >= 120)
        return QCoreApplication::translate("DurationText", "%1 minutes").arg(seconds / 60);
    return seconds == 1 ? QCoreApplication::translate("DurationText", "1 second")
                        : QCoreApplication::translate("DurationText", "%1 seconds").arg(seconds);
}

QString spanText(std::chrono::minutes span)
{
    const auto total = std::max<std::chrono::minutes::rep>(0, span.count());
    const auto days = total / (24 * 60);
    const auto hours = total / 60 % 24;
    const auto mins = total % 60;
    if (days > 0)
        return hours == 0 ? QCoreApplication::translate("DurationText", "%1 d").arg(days)
                          : QCoreApplication::translate("DurationText", "%1 d %2 h").arg(days).arg(hours);
    if (hours > 0)
        return mins == 0 ? QCoreApplication::translate("DurationText", "%1 h").arg(hours)
                         : QCoreApplication::translate("DurationText", "%1 h %2 min").arg(hours).arg(mins);
    return QCoreApplication::translate("DurationText", "%1 min").arg(mins);
}

QString dateTimeText(const QDateTime &time)
{
    // The default locale is the one of the language Harbrix speaks. Its short
    // time leaves the seconds out, which tell apart backups of one minute.
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1String("ss")))
        timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), timeFormat);
}

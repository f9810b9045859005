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
    // The default locale is the one of the language Harbrix speaks. Its short
    // time leaves the seconds out, which tell apart backups of one minute.
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1String("ss")))
        timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), timeFormat);
}

#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

// A wait for people: "1 second", "0.2 seconds", "10 minutes" (minutes from two on).
QString durationText(std::chrono::milliseconds duration);

// A date and time as the application's language writes it: "2026-12-15 04:00:00"
// in English, "2026/12/15 04:00:00" in Japanese.
QString dateTimeText(const QDateTime &time);

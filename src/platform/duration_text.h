#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

// A wait for people: "1 second", "0.2 seconds", "10 minutes" (minutes from two on).
QString durationText(std::chrono::milliseconds duration);

// A span in whole minutes for people: "47 min", "3 h", "3 h 12 min", "2 d 5 h".
QString spanText(std::chrono::minutes span);

// A date and time in the short form of the language the application speaks,
// with the seconds: "12/15/26 4:00:30 AM" in English, "2026/12/15 4:00:30" in Japanese.
QString dateTimeText(const QDateTime &time);

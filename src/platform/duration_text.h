#pragma once

#include <QString>

#include <chrono>

// A wait for people: "1 second", "0.2 seconds", "10 minutes" (minutes from two on).
QString durationText(std::chrono::milliseconds duration);

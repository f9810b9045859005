#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

// Appends log lines to `path` at `bytesPerSecond`, in a hundred writes a
// second, until told to stop, as a busy (or a mad) server would.
inline void writeLog(const QString &path, qint64 bytesPerSecond, const std::atomic<bool> &stop,
                     std::atomic<qint64> &written)
{
    constexpr int kWritesPerSecond = 100;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray burst;
    for (int line = 0; burst.size() < bytesPerSecond / kWritesPerSecond; ++line)
        burst += "[2026.12.14-12.00.00:000][  0]LogNet: a player did something worth logging, line " +
                 QByteArray::number(line) + '\n';
    const auto period = std::chrono::milliseconds(1000 / kWritesPerSecond);
    auto next = std::chrono::steady_clock::now();
    while (!stop) {
        file.write(burst);
        file.flush();
        written += burst.size();
        next += period;
        std::this_thread::sleep_until(next);
    }
}

#pragma once

#include "console/console_decoder.h"

#include <QObject>

class ConsoleChannel;
class ConsoleLines;

// The console: the channel that child processes write into and the text that
// the console panels show. The application owns one, so that every home
// screen shows the same console and nothing a child prints is lost when a
// screen is replaced; a home screen made on its own owns its own.
class ApplicationConsole final : public QObject {
    Q_OBJECT

public:
    explicit ApplicationConsole(QObject *parent = nullptr);

    ConsoleChannel &channel() const { return *m_channel; }
    ConsoleLines &lines() const { return *m_lines; }

private:
    void onChunk(const QByteArray &chunk);

    ConsoleChannel *m_channel;
    ConsoleLines *m_lines;
    ConsoleDecoder m_decoder;
};

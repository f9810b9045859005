#pragma once

#include "platform/failure.h"
#include "server/rcon_packet.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class QTcpSocket;
class QTimer;

// A remote-console connection to one server: logs in with the admin password,
// then runs one command at a time. Every step ends exactly once, with its
// answer or with a sentence that says what went wrong; every wait is bounded,
// and so is what an answer may hold, whatever the server sends. Nothing is
// called back once the client is gone.
class RconClient final : public QObject {
    Q_OBJECT

public:
    struct Limits {
        // Connecting and logging in.
        std::chrono::milliseconds login{std::chrono::seconds(10)};
        // From a command to the end of its whole answer, however it arrives.
        std::chrono::milliseconds answer{std::chrono::seconds(60)};
        // An answer is whole when the marker sent after the command comes back,
        // or, for servers that do not send it back, after this long without more.
        std::chrono::milliseconds settle{std::chrono::milliseconds(500)};
        // The most an answer may hold. The game's longest answers (a player
        // list of a full server) are a few kilobytes.
        std::size_t answerBytes = 1024 * 1024;
    };

    using Opened = std::function<void(const Result<Done> &login)>;
    using Answered = std::function<void(const Result<std::string> &answer)>;

    explicit RconClient(QObject *parent = nullptr);
    RconClient(Limits limits, QObject *parent);
    ~RconClient() override;

    void open(const QString &host, quint16 port, const std::string &password, Opened opened);
    void command(const std::string &text, Answered answered);
    void close();

private:
    enum class Step { Idle, Connecting, LoggingIn, Ready, Commanding, Failed };

    void readPackets();
    void readLater();
    void handle(const rcon::Packet &packet);
    void fail(const QString &reason);
    void finishCommand();
    bool send(const rcon::Packet &packet);
    void armDeadline(std::chrono::milliseconds wait, QString reason);

    Limits m_limits;
    QTcpSocket *m_socket;
    // The whole step's limit: the login, or a command with all of its answer.
    QTimer *m_deadline;
    // The quiet after the last packet of an answer whose marker never comes.
    QTimer *m_settle;
    bool m_readQueued = false;
    QString m_timeoutReason;
    rcon::PacketReader m_reader;
    Step m_step = Step::Idle;
    std::string m_password;
    std::string m_commandText;
    std::int32_t m_nextId = 1;
    std::int32_t m_loginId = 0;
    std::int32_t m_commandId = 0;
    std::int32_t m_markerId = 0;
    std::string m_answer;
    bool m_answerStarted = false;
    Opened m_opened;
    Answered m_answered;
};

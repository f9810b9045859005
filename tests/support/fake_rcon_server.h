#pragma once

#include "server/rcon_packet.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QTcpSocket;

// A remote-console server on 127.0.0.1 that speaks the protocol the way the
// game's server does, with switches for the ways a server goes wrong.
class FakeRconServer final : public QObject {
    Q_OBJECT

public:
    enum class Misbehaviour {
        None,
        NeverAnswer,
        CloseOnCommand,
        MalformedAnswer,
        OversizedAnswer,
        NoMarkerEcho,
        // Answers a command with a packet every 100 ms, without end.
        Drip,
    };

    // Listens on `port`, or on a free port when it is 0.
    explicit FakeRconServer(std::string password, quint16 port = 0, QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }

    // The answer to a command, as the bodies of the packets that carry it.
    void setAnswers(std::function<std::vector<std::string>(const std::string &command)> answers);
    void setMisbehaviour(Misbehaviour misbehaviour) { m_misbehaviour = misbehaviour; }
    // Writes a few bytes at a time, so the client reads packets in pieces.
    void setTrickle(bool trickle) { m_trickle = trickle; }
    // Handles each packet this long after it arrived, in order, as a busy server does.
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }

    const QStringList &commands() const { return m_commands; }
    int logins() const { return m_logins; }

signals:
    void commandReceived(const QString &command);

private:
    void serve(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const rcon::Packet &packet);
    void write(QTcpSocket *socket, const QByteArray &bytes);
    static QByteArray packet(std::int32_t id, std::int32_t type, const std::string &body);

    QTcpServer m_server;
    std::string m_password;
    std::function<std::vector<std::string>(const std::string &)> m_answers;
    Misbehaviour m_misbehaviour = Misbehaviour::None;
    bool m_trickle = false;
    std::chrono::milliseconds m_delay{0};
    QStringList m_commands;
    int m_logins = 0;
};

/*
 * Each connection gets a packet reader of its own, and every complete packet goes to handle, at
 * once or after the set delay. handle tells logins, markers and commands apart by the packet's
 * type and answers through packet and write. The password, the answers, the chosen misbehaviour
 * and the record of commands are shared by all connections. Everything runs from the event loop,
 * so nothing is answered unless the owner runs one.
 */
#include "support/fake_rcon_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

FakeRconServer::FakeRconServer(std::string password, quint16 port, QObject *parent)
    : QObject(parent), m_password(std::move(password)),
      m_answers([](const std::string &command) { return std::vector<std::string>{"answer to " + command}; })
{
    // When listening fails, port() stays 0, which callers can check.
    m_server.listen(QHostAddress::LocalHost, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

void FakeRconServer::setAnswers(std::function<std::vector<std::string>(const std::string &)> answers)
{
    m_answers = std::move(answers);
}

void FakeRconServer::serve(QTcpSocket *socket)
{
    // The readyRead lambda shares ownership, so a packet that arrived in part waits here for the
    // next read.
    auto reader = std::make_shared<rcon::PacketReader>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader] {
        const QByteArray bytes = socket->readAll();
        reader->feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // One read may bring several packets or only a piece of one.
        for (auto next = reader->next(); std::holds_alternative<rcon::Packet>(next); next = reader->next()) {
            const rcon::Packet request = std::get<rcon::Packet>(next);
            // With the socket as context, a delayed packet is dropped if the socket is deleted
            // first.
            if (m_delay.count() == 0)
                handle(socket, request);
            else
                QTimer::singleShot(m_delay, socket, [this, socket, request] { handle(socket, request); });
        }
    });
}

void FakeRconServer::handle(QTcpSocket *socket, const rcon::Packet &request)
{
    if (request.type == rcon::kAuth) {
        ++m_logins;
        // The game's server sends an empty answer ahead of the login's verdict.
        write(socket, packet(request.id, rcon::kResponseValue, {}));
        const bool right = request.body == m_password;
        write(socket, packet(right ? request.id : rcon::kAuthFailedId, rcon::kAuthResponse, {}));
        return;
    }
    // A client sends this type as a marker behind its command; the echo tells it that the answer
    // before it is complete.
    if (request.type == rcon::kResponseValue) {
        if (m_misbehaviour == Misbehaviour::NoMarkerEcho || m_misbehaviour == Misbehaviour::NeverAnswer ||
            m_misbehaviour == Misbehaviour::Drip)
            return;
        write(socket, packet(request.id, rcon::kResponseValue, {}));
        // Followed by a packet whose body is four raw bytes, as Source servers do.
        QByteArray trailer = packet(request.id, rcon::kResponseValue, {});
        // The body starts at byte 12, after size, id and type. Four more bytes raise the size from
        // 10 to 14, which changes only its lowest byte, the first one.
        trailer.insert(12, QByteArray("\x00\x00\x00\x01", 4));
        trailer[0] = static_cast<char>(trailer[0] + 4);
        write(socket, trailer);
        return;
    }
    // Recorded ahead of the switch, so a test sees the command even when no answer follows.
    m_commands.append(QString::fromStdString(request.body));
    emit commandReceived(QString::fromStdString(request.body));
    switch (m_misbehaviour) {
    case Misbehaviour::NeverAnswer:
        return;
    case Misbehaviour::CloseOnCommand:
        socket->disconnectFromHost();
        return;
    case Misbehaviour::MalformedAnswer: {
        QByteArray broken = packet(request.id, rcon::kResponseValue, "no terminator");
        // This overwrites the last of the two closing NULs and leaves the size field correct.
        broken[broken.size() - 1] = 'x';
        return write(socket, broken);
    }
    case Misbehaviour::Drip: {
        // As a child of the socket, the timer ends when the disconnected socket is deleted.
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket,
                [this, socket, id = request.id] { write(socket, packet(id, rcon::kResponseValue, "more ")); });
        drip->start(100);
        return;
    }
    case Misbehaviour::OversizedAnswer:
        // The size field announces kMaxSize + 10, but at most 8192 bytes are sent.
        return write(socket, packet(request.id, rcon::kResponseValue, std::string(rcon::kMaxSize, 'a')).left(8192));
    default:
        break;
    }
    for (const std::string &body : m_answers(request.body))
        write(socket, packet(request.id, rcon::kResponseValue, body));
}

QByteArray FakeRconServer::packet(std::int32_t id, std::int32_t type, const std::string &body)
{
    // Built by hand rather than with the codec under test.
    QByteArray bytes;
    const auto appendInt32 = [&bytes](std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>((bits >> shift) & 0xFF));
    };
    // The size leaves out its own four bytes and counts id, type, body and two NULs: "World Saved"
    // has 11 bytes, so the field says 21 and the packet takes 25.
    appendInt32(static_cast<std::int32_t>(body.size() + 10));
    appendInt32(id);
    appendInt32(type);
    bytes.append(body.data(), static_cast<qsizetype>(body.size()));
    bytes.append('\0');
    bytes.append('\0');
    return bytes;
}

void FakeRconServer::write(QTcpSocket *socket, const QByteArray &bytes)
{
    if (!m_trickle) {
        socket->write(bytes);
        return;
    }
    // Three bytes per turn of the event loop, each flushed on its own.
    for (qsizetype at = 0; at < bytes.size(); at += 3) {
        // The piece is copied because the caller's bytes may be gone when the timer fires. A
        // packet of 25 bytes goes out in nine pieces, the last a single byte.
        QTimer::singleShot(0, socket, [socket, piece = bytes.mid(at, 3)] {
            socket->write(piece);
            socket->flush();
        });
    }
}

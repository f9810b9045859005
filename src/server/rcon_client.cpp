/*
 * Logs in to a remote console over TCP and runs commands on it, driven wholly by socket and timer
 * signals on the event loop. m_step says what is awaited, and every handler checks it before
 * acting. Bytes go from readPackets() through the packet reader to handle(), which matches ids
 * against those given out for the login, the command and its marker. Every error ends in fail(),
 * which drops the connection and reports to the pending callback. open() has to succeed before
 * command() is accepted, and the next command has to wait for the previous answer.
 */
#include "server/rcon_client.h"

#include "platform/byte_size.h"
#include "platform/duration_text.h"

#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {

// Read in pieces, each followed by a turn of the event loop, so that a server
// that floods the connection never holds the window up.
constexpr qint64 kReadPiece = 64 * 1024;
// What the socket takes from the system ahead of the reads; past it the
// system holds the rest back, so a flood costs no memory here.
constexpr qint64 kSocketBuffer = 4 * kReadPiece;

}  // namespace

RconClient::RconClient(QObject *parent) : RconClient(Limits{}, parent) {}

RconClient::RconClient(Limits limits, QObject *parent)
    : QObject(parent), m_limits(limits), m_socket(new QTcpSocket(this)), m_deadline(new QTimer(this)),
      m_settle(new QTimer(this))
{
    m_socket->setReadBufferSize(kSocketBuffer);
    m_deadline->setSingleShot(true);
    // The reason is read when the timer fires, so one timer serves both the login and the
    // commands.
    connect(m_deadline, &QTimer::timeout, this, [this] { fail(m_timeoutReason); });
    m_settle->setSingleShot(true);
    // A command whose answer has begun is whole once the server has fallen quiet.
    connect(m_settle, &QTimer::timeout, this, [this] {
        if (m_step == Step::Commanding && m_answerStarted)
            finishCommand();
    });
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_step = Step::LoggingIn;
        m_loginId = m_nextId++;
        if (!send({m_loginId, rcon::kAuth, m_password}))
            fail(tr("The admin password cannot be sent to the remote console."));
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &RconClient::readPackets);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            fail(tr("The server closed the remote console connection."));
        else
            fail(tr("The remote console cannot be reached: %1").arg(m_socket->errorString()));
    });
}

RconClient::~RconClient()
{
    // Late socket signals must not reach callbacks of a client being torn down.
    m_socket->disconnect(this);
}

void RconClient::open(const QString &host, quint16 port, const std::string &password, Opened opened)
{
    m_opened = std::move(opened);
    m_password = password;
    m_step = Step::Connecting;
    // Step, callback and deadline are set before connecting because fail() ignores errors while
    // the step is Idle.
    armDeadline(m_limits.login,
                tr("The remote console did not accept the login within %1.").arg(durationText(m_limits.login)));
    m_socket->connectToHost(host, port);
}

void RconClient::command(const std::string &text, Answered answered)
{
    // A refusal calls back before command() returns and leaves a command already running
    // untouched.
    if (m_step != Step::Ready) {
        answered(Failure{tr("The remote console is not ready for a command.")});
        return;
    }
    m_answered = std::move(answered);
    m_commandText = text;
    m_answer.clear();
    m_answerStarted = false;
    // Ids are never reused within a client: after login 1, the first command gets 2 and its marker
    // 3, the next 4 and 5. A late marker 3 then matches neither and is dropped.
    m_commandId = m_nextId++;
    m_markerId = m_nextId++;
    m_step = Step::Commanding;
    armDeadline(
        m_limits.answer,
        tr("The server did not answer %1 within %2.").arg(QString::fromStdString(text), durationText(m_limits.answer)));
    // The empty packet after the command comes back once the command's answer is complete.
    if (!send({m_commandId, rcon::kExecCommand, text}) || !send({m_markerId, rcon::kResponseValue, {}}))
        fail(tr("The command cannot be sent to the remote console."));
}

void RconClient::close()
{
    // Idle comes first, so whatever abort() signals is ignored by fail() and readPackets(). No
    // callback is called from here.
    m_step = Step::Idle;
    m_deadline->stop();
    m_settle->stop();
    m_socket->abort();
}

// True means that the packet was encoded and passed to the socket, not that the server has
// received it.
bool RconClient::send(const rcon::Packet &packet)
{
    const std::optional<std::string> bytes = rcon::encode(packet);
    if (!bytes)
        return false;
    m_socket->write(bytes->data(), static_cast<qint64>(bytes->size()));
    return true;
}

void RconClient::armDeadline(std::chrono::milliseconds wait, QString reason)
{
    m_timeoutReason = std::move(reason);
    m_deadline->start(wait);
}

void RconClient::readPackets()
{
    m_readQueued = false;
    // A queued read can still arrive after close() or fail().
    if (m_step == Step::Failed || m_step == Step::Idle)
        return;
    const QByteArray bytes = m_socket->read(kReadPiece);
    m_reader.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    for (;;) {
        auto next = m_reader.next();
        if (std::holds_alternative<std::monostate>(next))
            break;
        if (const auto *malformed = std::get_if<rcon::Malformed>(&next))
            return fail(
                tr("The remote console sent a malformed packet: %1").arg(QString::fromStdString(malformed->reason)));
        handle(std::get<rcon::Packet>(next));
        // The packet may have failed the client, or its callback may have called close(); the
        // packets behind it are then left alone.
        if (m_step == Step::Failed || m_step == Step::Idle)
            return;
    }
    // With 150 KiB waiting, three turns read 64, 64 and 22 KiB.
    if (m_socket->bytesAvailable() > 0)
        readLater();
}

void RconClient::readLater()
{
    // The socket says readyRead again only for new data, not for what it still holds.
    if (std::exchange(m_readQueued, true))
        return;
    QMetaObject::invokeMethod(this, &RconClient::readPackets, Qt::QueuedConnection);
}

void RconClient::handle(const rcon::Packet &packet)
{
    if (m_step == Step::LoggingIn) {
        // Some servers send an empty answer before the login's verdict.
        if (packet.type != rcon::kAuthResponse)
            return;
        if (packet.id == rcon::kAuthFailedId)
            return fail(tr("The remote console refused the admin password."));
        if (packet.id != m_loginId)
            return;
        // Ready is set before the callback runs, so that it can call command() at once.
        m_step = Step::Ready;
        m_deadline->stop();
        if (Opened opened = std::exchange(m_opened, nullptr))
            opened(Done{});
        return;
    }
    if (m_step != Step::Commanding)
        return;
    // The marker also ends a command that got no answer packet; its callback then receives an
    // empty string.
    if (packet.id == m_markerId)
        return finishCommand();
    if (packet.id != m_commandId || packet.type != rcon::kResponseValue)
        return;
    // Checked before appending; an answer of exactly the limit still passes.
    if (m_answer.size() + packet.body.size() > m_limits.answerBytes)
        return fail(tr("The server's answer to %1 is larger than %2, so it was not read further.")
                        .arg(QString::fromStdString(m_commandText), byteSizeText(qint64(m_limits.answerBytes))));
    m_answer += packet.body;
    m_answerStarted = true;
    // Each packet restarts the quiet period but not the deadline, so an answer that trickles in is
    // still cut off.
    m_settle->start(m_limits.settle);
}

void RconClient::finishCommand()
{
    m_step = Step::Ready;
    m_deadline->stop();
    m_settle->stop();
    if (Answered answered = std::exchange(m_answered, nullptr))
        answered(m_answer);
}

void RconClient::fail(const QString &reason)
{
    if (m_step == Step::Failed || m_step == Step::Idle)
        return;
    // Set before abort(), so that an error raised by it cannot report a second failure. If the
    // connection drops while Ready, no callback is pending, and the next command() is what reports
    // it.
    m_step = Step::Failed;
    m_deadline->stop();
    m_settle->stop();
    m_answer.clear();
    m_socket->abort();
    if (Opened opened = std::exchange(m_opened, nullptr))
        opened(Failure{reason});
    if (Answered answered = std::exchange(m_answered, nullptr))
        answered(Failure{reason});
}

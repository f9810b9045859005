// A stand-in for the game's dedicated server: it listens for the remote console
// on 127.0.0.1 at FAKE_SERVER_RCON_PORT with the admin password
// FAKE_SERVER_PASSWORD, answers SaveWorld with "World Saved" (or with
// FAKE_SERVER_SAVE_ANSWER when that is set; "(nothing)" for an empty answer,
// as Windows drops a variable set to the empty text), and exits when
// it receives DoExit (unless FAKE_SERVER_IGNORE_EXIT is set). With
// FAKE_SERVER_DELAY_MS it handles each packet that long after it arrived. It
// appends each command it receives, one a line, to the file named by
// FAKE_SERVER_COMMANDS_FILE.
//
// Like the game, it writes its log, ShooterGame.log, two folders above its own
// (…/ShooterGame/Binaries/Win64 → …/ShooterGame/Saved/Logs), or to
// FAKE_SERVER_LOG_FILE: "World Save Complete" before it answers SaveWorld
// (unless FAKE_SERVER_SAVE_UNLOGGED is set), and with FAKE_SERVER_READY_AFTER_MS
// the line that says it takes players that long after it started. With
// FAKE_SERVER_CRASH_AFTER_MS it ends with exit code 3 that long after it started.
//
// ListPlayers lists the players named in the file FAKE_SERVER_PLAYERS_FILE
// (one "name,id" a line, read at each command, so a test can let players come
// and go), or says "No Players Connected"; while the file named by
// FAKE_SERVER_LIST_ANSWER_FILE exists, ListPlayers answers with what it holds,
// as it is (an error text, a cut or forged list). KickPlayer and BanPlayer
// answer that the player was kicked.
//
// With FAKE_SERVER_GAME_PORT it holds a UDP socket bound to that port on
// every address, where the game takes its players' packets.
#include "support/fake_rcon_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

namespace {

QString logFilePath()
{
    if (qEnvironmentVariableIsSet("FAKE_SERVER_LOG_FILE"))
        return qEnvironmentVariable("FAKE_SERVER_LOG_FILE");
    QDir binaries(QCoreApplication::applicationDirPath());
    if (!QDir::fromNativeSeparators(binaries.path()).endsWith(QLatin1String("ShooterGame/Binaries/Win64")))
        return {};
    return binaries.absoluteFilePath(QStringLiteral("../../Saved/Logs/ShooterGame.log"));
}

// One line as the game writes it, after its time stamps.
void writeLog(const QString &text)
{
    const QString path = logFilePath();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd-HH.mm.ss:zzz"));
    if (log.open(QIODevice::Append))
        log.write(QStringLiteral("[%1][  0]%2\n").arg(now, text).toUtf8());
}

// The players as the game lists them: "0. Name, id" a line.
std::string playerList()
{
    QFile ownAnswer(qEnvironmentVariable("FAKE_SERVER_LIST_ANSWER_FILE"));
    if (ownAnswer.open(QIODevice::ReadOnly))
        return ownAnswer.readAll().toStdString();
    QFile players(qEnvironmentVariable("FAKE_SERVER_PLAYERS_FILE"));
    std::string answer;
    if (players.open(QIODevice::ReadOnly)) {
        int number = 0;
        for (const QByteArray &line : players.readAll().split('\n')) {
            const qsizetype comma = line.lastIndexOf(',');
            if (comma > 0)
                answer += std::to_string(number++) + ". " + line.left(comma).toStdString() + ", " +
                          line.mid(comma + 1).trimmed().toStdString() + "\n";
        }
    }
    return answer.empty() ? "No Players Connected " : answer;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const quint16 port = static_cast<quint16>(qEnvironmentVariableIntValue("FAKE_SERVER_RCON_PORT"));
    const bool ignoreExit = qEnvironmentVariableIsSet("FAKE_SERVER_IGNORE_EXIT");
    FakeRconServer server(qgetenv("FAKE_SERVER_PASSWORD").toStdString(), port);
    if (server.port() == 0) {
        std::fputs("fake server: cannot listen\n", stderr);
        return 2;
    }
    server.setDelay(std::chrono::milliseconds(qEnvironmentVariableIntValue("FAKE_SERVER_DELAY_MS")));
    const bool ownSaveAnswer = qEnvironmentVariableIsSet("FAKE_SERVER_SAVE_ANSWER");
    std::string saveAnswer = qgetenv("FAKE_SERVER_SAVE_ANSWER").toStdString();
    if (saveAnswer == "(nothing)")
        saveAnswer.clear();
    const bool saveUnlogged = qEnvironmentVariableIsSet("FAKE_SERVER_SAVE_UNLOGGED");
    server.setAnswers(
        [ignoreExit, ownSaveAnswer, saveAnswer, saveUnlogged](const std::string &command) -> std::vector<std::string> {
            if (command == "SaveWorld") {
                if (!saveUnlogged)
                    writeLog(QStringLiteral("World Save Complete"));
                return {ownSaveAnswer ? saveAnswer : "World Saved"};
            }
            if (command == "ListPlayers")
                return {playerList()};
            if (command.starts_with("KickPlayer ") || command.starts_with("BanPlayer "))
                return {"Kicked " + command.substr(command.find(' ') + 1)};
            if (command.starts_with("ServerChat "))
                return {"Server received, But no response!! "};
            if (command == "DoExit") {
                if (!ignoreExit)
                    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
                return {"Exiting..."};
            }
            return {};
        });
    QObject::connect(&server, &FakeRconServer::commandReceived, [](const QString &command) {
        QFile log(qEnvironmentVariable("FAKE_SERVER_COMMANDS_FILE"));
        if (log.open(QIODevice::Append))
            log.write(command.toUtf8() + '\n');
    });
    if (qEnvironmentVariableIsSet("FAKE_SERVER_READY_AFTER_MS"))
        QTimer::singleShot(qEnvironmentVariableIntValue("FAKE_SERVER_READY_AFTER_MS"), [] {
            writeLog(QStringLiteral("Server has completed startup and is now advertising for join."));
        });
    if (qEnvironmentVariableIsSet("FAKE_SERVER_CRASH_AFTER_MS"))
        QTimer::singleShot(qEnvironmentVariableIntValue("FAKE_SERVER_CRASH_AFTER_MS"), [] {
            writeLog(QStringLiteral("Fatal error!"));
            QCoreApplication::exit(3);
        });
    QUdpSocket game;
    if (qEnvironmentVariableIsSet("FAKE_SERVER_GAME_PORT") &&
        !game.bind(QHostAddress::AnyIPv4,
                   static_cast<quint16>(qEnvironmentVariableIntValue("FAKE_SERVER_GAME_PORT")))) {
        std::fputs("fake server: cannot take the game port\n", stderr);
        return 2;
    }
    std::printf("fake server listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

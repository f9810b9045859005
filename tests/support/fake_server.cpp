// A stand-in for the game's dedicated server: it listens for the remote console
// on 127.0.0.1 at FAKE_SERVER_RCON_PORT with the admin password
// FAKE_SERVER_PASSWORD, answers SaveWorld with "World Saved" (or with
// FAKE_SERVER_SAVE_ANSWER when that is set; "(nothing)" for an empty answer,
// as Windows drops a variable set to the empty text), and exits when
// it receives DoExit (unless FAKE_SERVER_IGNORE_EXIT is set). With
// FAKE_SERVER_DELAY_MS it handles each packet that long after it arrived. It
// appends each command it receives, one a line, to the file named by
// FAKE_SERVER_COMMANDS_FILE.
#include "support/fake_rcon_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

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
    server.setAnswers([ignoreExit, ownSaveAnswer, saveAnswer](const std::string &command) -> std::vector<std::string> {
        if (command == "SaveWorld")
            return {ownSaveAnswer ? saveAnswer : "World Saved"};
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
    std::printf("fake server listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

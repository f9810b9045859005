#pragma once

#include "support/free_port.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The fake server's remote console and log in a folder of the test's own.
class FakeServerFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const quint16 port = freeLocalPort();
        ASSERT_NE(port, 0);
        qputenv("FAKE_SERVER_RCON_PORT", QByteArray::number(port));
        qputenv("FAKE_SERVER_PASSWORD", "admin-pass");
        qputenv("FAKE_SERVER_LOG_FILE", (dir.path() + "/ShooterGame/Saved/Logs/ShooterGame.log").toUtf8());
        writeServerSettings(dir.path(), port);
        qputenv("FAKE_SERVER_COMMANDS_FILE", commandsFile().toUtf8());
        qputenv("FAKE_SERVER_PLAYERS_FILE", (dir.path() + QStringLiteral("/players")).toUtf8());
        qputenv("FAKE_SERVER_LIST_ANSWER_FILE", listAnswerFile().toUtf8());
    }

    void TearDown() override
    {
        for (const char *name :
             {"FAKE_SERVER_RCON_PORT", "FAKE_SERVER_PASSWORD", "FAKE_SERVER_LOG_FILE", "FAKE_SERVER_READY_AFTER_MS",
              "FAKE_SERVER_CRASH_AFTER_MS", "FAKE_SERVER_SAVE_UNLOGGED", "FAKE_SERVER_COMMANDS_FILE",
              "FAKE_SERVER_PLAYERS_FILE", "FAKE_SERVER_LIST_ANSWER_FILE"})
            qunsetenv(name);
    }

    // The game's settings of the server in `folder`, whose remote console the fake server opens on `port`.
    static void writeServerSettings(const QString &folder, quint16 port)
    {
        const QString config = folder + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer");
        ASSERT_TRUE(QDir().mkpath(config));
        QFile settings(config + QStringLiteral("/GameUserSettings.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
                       "\nServerAdminPassword=admin-pass\n");
    }

    // Null removes the variable, which matters for switches such as FAKE_SERVER_SAVE_UNLOGGED that
    // count as on whatever their value.
    static void setOrUnset(const char *name, const char *value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    // The commands the fake server received, one a line.
    QString commandsFile() const { return dir.path() + QStringLiteral("/commands"); }
    QStringList commandsReceived() const
    {
        QFile file(commandsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The commands of the host's work: a ready server's players are also asked
    // for (ListPlayers) whenever its owner looks, which no step waits for.
    QStringList commandsBesidesPlayerLists() const
    {
        QStringList commands = commandsReceived();
        commands.removeAll(QStringLiteral("ListPlayers"));
        return commands;
    }
    // Who the fake server's ListPlayers names: "name,id" each.
    void setPlayersOnline(const QStringList &players) const
    {
        QFile file(dir.path() + QStringLiteral("/players"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(players.join(QLatin1Char('\n')).toUtf8());
    }

    // What the fake server answers to ListPlayers instead of its players, from now on.
    QString listAnswerFile() const { return dir.path() + QStringLiteral("/list-answer"); }
    void setListAnswer(const QByteArray &answer) const
    {
        QFile file(listAnswerFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(answer);
    }

    QTemporaryDir dir;
};

#pragma once

#include "platform/listening_ports.h"
#include "support/detached_process.h"
#include "support/fake_server_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <optional>
#include <string>

// A fake server that the application did not start, as one left running by
// an earlier run of it: a copy of the fake server where the game's server
// lies in the fixture's install folder, started detached. Ended at the test's
// end if it still runs.
class DetachedFakeServer : public FakeServerFolder {
protected:
    void SetUp() override
    {
        FakeServerFolder::SetUp();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(executable()).absolutePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_SERVER), executable()));
    }

    void TearDown() override
    {
        if (processId > 0 && processRuns(processId))
            endProcess(processId);
        FakeServerFolder::TearDown();
    }

    std::string installDir() const { return dir.path().toStdString(); }
    QString executable() const
    {
        return dir.path() + QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");
    }
    QString logFile() const { return dir.path() + QStringLiteral("/ShooterGame/Saved/Logs/ShooterGame.log"); }

    // Starts the copy detached and waits until its remote console listens (and,
    // when `untilReady`, until its log says it takes players); false when it did not.
    bool startDetached(bool untilReady = true)
    {
        if (untilReady)
            qputenv("FAKE_SERVER_READY_AFTER_MS", "0");
        QProcess process;
        process.setProgram(executable());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (!process.startDetached(&processId))
            return false;
        return QTest::qWaitFor(
            [this, untilReady] {
                QFile log(logFile());
                const bool ready = log.open(QIODevice::ReadOnly) && log.readAll().contains("advertising for join");
                return (!untilReady || ready) && listens();
            },
            20000);
    }

    static bool listens()
    {
        const std::optional<PortListeners> listeners =
            listenersOn(static_cast<quint16>(qEnvironmentVariableIntValue("FAKE_SERVER_RCON_PORT")));
        return listeners && listeners->listening;
    }

    qint64 processId = 0;
};

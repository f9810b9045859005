#pragma once

#include "platform/failure.h"
#include "platform/upnp_router.h"
#include "platform/windows_firewall.h"
#include "preferences/server_settings.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PreferenceStore;
class ProcessRegistry;

// Whether players on the internet can reach one server, in five checks, and
// the fixes Harbrix can make where one fails. It reads this PC and asks the
// router of the local network, never anything on the internet (the public
// build is the update check's last answer, not a new question to Steam). It
// outlives the dialog that shows it: a fix under way ends and is remembered
// when the dialog has gone.
class ConnectionCheck final : public QObject {
    Q_OBJECT

public:
    enum class Item { Listening, Firewall, Router, Build, Finding };
    static constexpr std::size_t kItems = 5;

    enum class State { Checking, Passed, Failed, CouldNotTell };

    enum class Fix { None, AllowInFirewall, ForwardOnRouter, RemoveForward, InstallServer, CopyJoinDetails };

    // One check as the host reads it.
    struct Line {
        State state = State::Checking;
        // What was found.
        QString finding;
        // What to do about it; empty when nothing.
        QString advice;
        // What Harbrix can do about it.
        Fix fix = Fix::None;
    };

    // How a whole run of the checks came out.
    struct Outcome {
        std::vector<Item> failed;
        std::vector<Item> couldNotTell;
    };

    // What the check asks besides the server: Windows Firewall, and the
    // router at a root description URL (empty: the one that answers on the
    // local network).
    struct Means {
        std::shared_ptr<WindowsFirewall> firewall;
        QString routerUrl;
    };

    // Checks the server `id` of `store` as `processes` knows it.
    ConnectionCheck(ProcessRegistry &processes, PreferenceStore &store, ServerId id, Means means,
                    QObject *parent = nullptr);

    // Runs the five checks; a run under way or a fix under way lets it wait for its end.
    void start();
    bool isBusy() const { return m_pending > 0 || m_fixRunning; }
    const Line &line(Item item) const { return m_lines[std::size_t(item)]; }
    // The server's name as the host knows it.
    const QString &serverName() const { return m_serverName; }
    // What the host sends friends: address, port, session name and whether a
    // password is needed (never the password).
    QString joinDetails() const;

    // Does what `line(item).fix` offers; InstallServer and CopyJoinDetails are the screen's.
    void applyFix(Item item);
    // Deletes the check now, or once what runs has ended.
    void releaseWhenIdle();

signals:
    void lineChanged(ConnectionCheck::Item item);
    // Once for each start(), when every check has its state.
    void finished(const ConnectionCheck::Outcome &outcome);
    // Once for each fix applied, then its check runs again.
    void fixFinished(ConnectionCheck::Item item, const Result<Done> &result);

private:
    struct GameSettings;
    void readGameSettings();
    void checkAll(const GameSettings &settings);
    void checkListening();
    void checkFirewall();
    void checkRouter();
    void checkBuild();
    void showFinding();
    void setLine(Item item, Line line);
    void partEnded();
    void fixEnded(Item item, const Result<Done> &result);
    void allowInFirewall();
    void forwardOnRouter();
    void removeForward();
    FirewallQuestion firewallQuestion() const;
    ServerSettings settings() const { return ServerSettings(m_store, m_id); }

    ProcessRegistry &m_processes;
    PreferenceStore &m_store;
    ServerId m_id;
    Means m_means;
    std::array<Line, kItems> m_lines;
    QString m_serverName;
    std::string m_installDir;
    quint16 m_gamePort = 0;
    std::optional<quint16> m_remoteConsolePort;
    bool m_settingsRead = false;
    QString m_sessionName;
    bool m_passwordNeeded = false;
    std::optional<upnp_router::Look> m_router;
    int m_pending = 0;
    bool m_fixRunning = false;
    bool m_startAgain = false;
    bool m_released = false;
};

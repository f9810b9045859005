#pragma once

#include "server/port_conflicts.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QSpinBox;
class ServerSettings;

// How players reach the server, in "Server launch": the port it listens on
// for them, and whether players on Xbox and PlayStation may join as well as
// those on PC. A port that the server's remote console, or another of the
// host's servers, uses too is warned of.
class ConnectionFields final : public QWidget {
    Q_OBJECT

public:
    explicit ConnectionFields(QWidget *parent = nullptr);

    void load(const ServerSettings &settings);
    // The port is stored only once the host has changed it, or when one was stored before.
    void save(ServerSettings &settings) const;
    QStringList values() const;

    // The port of the server's remote console; nothing while it is off.
    void setRemoteConsolePort(std::optional<std::uint16_t> port);
    // The ports of the host's other servers, each by its name.
    void setOtherServerPorts(std::vector<ServerPorts> others);

private:
    void showPortWarning();
    // Who else uses the game port `port`, and as what, in words.
    static QString portUserSentence(const PortUser &user, std::uint16_t port);
    // Which other server uses this server's remote console port `port`, and as what, in words.
    static QString remoteConsoleSentence(const PortUser &other, std::uint16_t port);

    QSpinBox *m_gamePort;
    QLabel *m_gamePortWarning;
    QComboBox *m_platforms;
    int m_loadedGamePort = 0;
    std::optional<std::uint16_t> m_remoteConsolePort;
    std::vector<ServerPorts> m_otherServers;
};

/*
 * Edits the game port and the choice of platforms, and warns of port clashes without refusing the
 * entry. A change of the port, load() and the two setters for ports in use elsewhere each lead to
 * showPortWarning(), which works the warning out afresh from the spin box and the stored ports, so
 * the setters may be called in either order. load() also remembers the port as shown, which save()
 * needs to tell a port the user picked from one merely displayed.
 */
#include "settings_page/connection_fields.h"

#include "preferences/server_settings.h"
#include "settings_page/spin_fields.h"
#include "server/server_launch_options.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <utility>

ConnectionFields::ConnectionFields(QWidget *parent)
    : QWidget(parent), m_gamePort(preferenceSpinBox(QStringLiteral("gamePortField"), static_cast<int>(minGamePort),
                                                    static_cast<int>(maxGamePort), QString(), this)),
      m_gamePortWarning(new QLabel(this)), m_platforms(new QComboBox(this))
{
    setObjectName(QStringLiteral("connectionFields"));
    m_gamePort->setAccessibleName(tr("Game port"));
    m_gamePort->setToolTip(tr("The UDP port players connect to; open it in the firewall and the router."));
    m_gamePortWarning->setObjectName(QStringLiteral("gamePortWarning"));
    m_gamePortWarning->setStyleSheet(QStringLiteral("color: #b26a00;"));
    m_gamePortWarning->setWordWrap(true);
    m_gamePortWarning->hide();

    m_platforms->setObjectName(QStringLiteral("serverPlatformField"));
    m_platforms->setAccessibleName(tr("Players"));
    // load() selects these two by position while save() reads the bool attached to them, so their
    // order and their data have to agree.
    m_platforms->addItem(tr("PC only"), false);
    m_platforms->addItem(tr("All platforms: PC, Xbox and PlayStation"), true);

    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Game port"), m_gamePort);
    form->addRow(QString(), m_gamePortWarning);
    form->addRow(tr("Players"), m_platforms);

    connect(m_gamePort, &QSpinBox::valueChanged, this, &ConnectionFields::showPortWarning);
}

void ConnectionFields::load(const ServerSettings &settings)
{
    showPreferenceValue(*m_gamePort, settings.gamePort());
    // Read back from the spin box, not from the settings: the box cannot hold a stored port
    // outside its range, and save() compares with what was shown to see whether the host changed
    // it.
    m_loadedGamePort = m_gamePort->value();
    m_platforms->setCurrentIndex(settings.allPlatforms() ? 1 : 0);
    // valueChanged is not emitted when the loaded port equals the one already shown, so the
    // warning is brought up to date here.
    showPortWarning();
}

void ConnectionFields::save(ServerSettings &settings) const
{
    // A stored port outside what the field offers (put there by hand) stays as
    // it is unless the host picks another; it does not reach the server.
    if (m_gamePort->value() != m_loadedGamePort)
        settings.gamePort(m_gamePort->value());
    // Both stored values of this choice have an entry in the box, so it is written back without a
    // test for a change.
    settings.allPlatforms(m_platforms->currentData().toBool());
}

QStringList ConnectionFields::values() const
{
    return {QString::number(m_gamePort->value()), QString::number(m_platforms->currentIndex())};
}

void ConnectionFields::setRemoteConsolePort(std::optional<std::uint16_t> port)
{
    m_remoteConsolePort = port;
    showPortWarning();
}

void ConnectionFields::setOtherServerPorts(std::vector<ServerPorts> others)
{
    m_otherServers = std::move(others);
    showPortWarning();
}

void ConnectionFields::showPortWarning()
{
    const auto port = static_cast<std::uint16_t>(m_gamePort->value());
    // This server goes by no name, which no other server has, and comes first,
    // so a conflict of one of its ports has that port as its first use.
    const PortUser gamePort{std::string(), PortUse::Game};
    const PortUser remoteConsole{std::string(), PortUse::RemoteConsole};
    std::vector<ServerPorts> servers{{gamePort.server, port, m_remoteConsolePort}};
    servers.insert(servers.end(), m_otherServers.begin(), m_otherServers.end());
    QStringList sentences;
    // Say this server has game port 7777 and remote console port 27020, and another's game port is
    // 27020: the conflict's first use is this remote console, so remoteConsoleSentence() words it.
    // If this server's own two ports are both 7777, the first use is the game port and
    // portUserSentence() words it. Conflicts between two other servers match neither and are
    // dropped.
    for (const PortConflict &conflict : portConflicts(servers)) {
        if (conflict.first == gamePort)
            sentences << portUserSentence(conflict.second, port);
        else if (conflict.first == remoteConsole)
            sentences << remoteConsoleSentence(conflict.second, conflict.port);
    }
    if (sentences.isEmpty())
        return m_gamePortWarning->hide();
    m_gamePortWarning->setText(sentences.join(QLatin1Char('\n')));
    m_gamePortWarning->show();
}

// `other` belongs to another server here: a clash between this server's own two ports has the game
// port as its first use and goes to portUserSentence().
QString ConnectionFields::remoteConsoleSentence(const PortUser &other, std::uint16_t port)
{
    const QString name = QString::fromStdString(other.server);
    if (other.use == PortUse::Game)
        return tr("The remote console (RCON) port %1 in GameUserSettings.ini is also %2's game port. Choose another "
                  "RCONPort there.")
            .arg(port)
            .arg(name);
    return tr("The remote console (RCON) port %1 in GameUserSettings.ini is also %2's. Choose another RCONPort in "
              "one of the two servers' GameUserSettings.ini.")
        .arg(port)
        .arg(name);
}

QString ConnectionFields::portUserSentence(const PortUser &user, std::uint16_t port)
{
    // The empty name stands for this server, and its game port is the first use of the conflict,
    // so the second can only be its own remote console.
    if (user.server.empty())
        return tr("The remote console (RCON) uses port %1 too, as GameUserSettings.ini sets it. "
                  "Choose another game port, or another RCONPort there.")
            .arg(port);
    const QString name = QString::fromStdString(user.server);
    if (user.use == PortUse::Game)
        return tr("%1 uses port %2 as its game port too.").arg(name).arg(port);
    return tr("%1's remote console (RCON) uses port %2 too.").arg(name).arg(port);
}

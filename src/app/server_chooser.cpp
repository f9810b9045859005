/*
 * Fills a drop-down list with the servers in the settings and turns what the user does in the row
 * into signals. The widget changes no settings: whoever receives the signals acts on them and
 * calls showServers() again to bring the row up to date. Each item carries its ServerId as data,
 * and that id, not the row number, is what serverChosen() reports.
 */
#include "app/server_chooser.h"

#include "hosting/session_name.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "server/server_command_line.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

ServerChooser::ServerChooser(QWidget *parent)
    : QWidget(parent), m_list(new QComboBox(this)), m_sessionName(new QLabel(this)),
      m_add(new QPushButton(tr("Add Server…"), this)), m_remove(new QPushButton(tr("Remove Server…"), this))
{
    setObjectName(QStringLiteral("serverChooser"));
    m_list->setObjectName(QStringLiteral("serverList"));
    m_list->setAccessibleName(tr("Server"));
    // Sized to the names it holds when it first shows, and to the names again each time they
    // change after that (showServers): a list that fits its contents anew on every change
    // paints once more a moment after it is filled, which the first frame would then do.
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_list->setMinimumContentsLength(16);
    m_sessionName->setObjectName(QStringLiteral("sessionNameLabel"));
    m_sessionName->setToolTip(tr("The session name players search for in the game's server list "
                                 "(SessionName in the server's GameUserSettings.ini)"));
    m_sessionName->setTextFormat(Qt::PlainText);
    // Hidden until showServers() finds a session name to show.
    m_sessionName->hide();
    m_add->setObjectName(QStringLiteral("addServerButton"));
    m_remove->setObjectName(QStringLiteral("removeServerButton"));
    m_remove->setToolTip(tr("Harbrix forgets the chosen server; its files stay where they are"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 0);
    auto *caption = new QLabel(tr("Server:"), this);
    caption->setBuddy(m_list);
    layout->addStretch();
    layout->addWidget(caption);
    layout->addWidget(m_list);
    layout->addWidget(m_sessionName);
    layout->addWidget(m_add);
    layout->addWidget(m_remove);
    layout->addStretch();

    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // showing a server never reports it as chosen.
    connect(m_list, &QComboBox::activated, this,
            [this](int index) { emit serverChosen(m_list->itemData(index).value<ServerId>()); });
    connect(m_add, &QPushButton::clicked, this, &ServerChooser::addRequested);
    connect(m_remove, &QPushButton::clicked, this, &ServerChooser::removeRequested);
}

void ServerChooser::showServers(const SettingsService &settings, ServerId chosen)
{
    // Clearing and refilling moves the current index on the way to the chosen server; the blocker
    // keeps those steps from anyone listening to the list.
    const QSignalBlocker blocker(m_list);
    if (m_list->isVisible())
        m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_list->clear();
    const std::string commandPath = settings.commandPath();
    for (const ServerId id : settings.serverIds()) {
        const ServerSettings server = settings.server(id);
        m_list->addItem(serverName(server), QVariant::fromValue(id));
        const std::string installDir = effectiveInstallDir(server.appInstallDir(), commandPath);
        // addItem() appends, so the new item is the last one: after the third server, count() is 3
        // and the tooltip goes to index 2.
        m_list->setItemData(m_list->count() - 1, QString::fromStdString(installDir), Qt::ToolTipRole);
    }
    // findData() gives -1 for an id that is not in the list; max() turns that into 0, the first
    // server.
    m_list->setCurrentIndex(std::max(0, m_list->findData(QVariant::fromValue(chosen))));
    const std::optional<std::string> session =
        sessionNameOf(effectiveInstallDir(settings.server(chosen).appInstallDir(), commandPath));
    // Without a session name the text is emptied and the label hidden, so the previous server's
    // name does not linger.
    m_sessionName->setText(session ? tr("Players see: %1").arg(QString::fromStdString(*session)) : QString());
    m_sessionName->setVisible(session.has_value());
}

void ServerChooser::setRemoveEnabled(bool enabled) { m_remove->setEnabled(enabled); }

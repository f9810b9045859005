/*
 * Gathers the settings of a server's launch on one page, together with some that hold for the
 * whole program. load fills the widgets from the stores, checkInput refuses entries that cannot be
 * stored, and save writes the widgets back. Mods, cluster, connection, watch limits and world
 * backups have widgets of their own, and each step is passed on to those it concerns. load also
 * remembers the stored player limit and the sign-in state, which save needs to tell a choice of
 * the user from a value that was merely displayed. Call checkInput before save.
 */
#include "settings_page/server_launch_group.h"

#include "server/restart_times.h"
#include "server/server_launch_options.h"
#include "settings_page/cluster_fields.h"
#include "settings_page/connection_fields.h"
#include "settings_page/mod_fields.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "settings_page/watch_limit_fields.h"
#include "settings_page/world_backup_fields.h"
#include "platform/sign_in_start.h"
#include "ui/form_label_alignment.h"
#include "ui/text_fit.h"
#include "ui/width_folding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Lets only a map's class name be typed: anything else (a "?", a space, a quote) is
// refused as it is typed or pasted. The empty text may stand while editing.
class MapNameValidator final : public QValidator {
public:
    using QValidator::QValidator;

    // Invalid makes the field reject the keystroke or paste, so a wrong name does not get into it
    // by typing. Empty text is Intermediate, because the user has to be able to clear the field
    // before typing another name. checkInput catches a field that is still empty.
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        return isServerMapName(input.toStdString()) ? Acceptable : Invalid;
    }
};

// load displays the limit through this function and save compares with it. Both have to use the
// same bounds, or save would take a clamped value for the user's choice.
std::int64_t clampedPlayerLimit(std::int64_t value) { return std::clamp(value, minPlayerLimit, maxPlayerLimit); }

}  // namespace

ServerLaunchGroup::ServerLaunchGroup(QWidget *parent)
    : QWidget(parent), m_maxPlayers(new NumberSpinBox(this)), m_map(new QComboBox(this)),
      m_restartAfterCrash(new QCheckBox(tr("Start the server again when it crashes"), this)),
      m_checkForUpdates(new QCheckBox(tr("Check for a newer server build while the server runs"), this)),
      m_restartTimes(new QLineEdit(this)),
      m_automaticUpdates(new QCheckBox(tr("Install a newer server build by itself, with a restart that "
                                          "warns the players 15 minutes before"),
                                       this)),
      m_keepInTray(
          new QCheckBox(tr("Keep Harbrix in the system tray when its window is closed while servers run"), this)),
      m_startWithHarbrix(new QCheckBox(tr("Start this server when Harbrix starts"), this)),
      m_startAtSignIn(new QCheckBox(tr("Start Harbrix when I sign in (in the system tray)"), this)),
      m_watchLimits(new WatchLimitFields(this)), m_worldBackups(new WorldBackupFields(this)),
      m_connection(new ConnectionFields(this)), m_mods(new ModFields(this)), m_cluster(new ClusterFields(this)),
      m_error(new QLabel(this)), m_restartTimesError(new QLabel(this))
{
    setObjectName(QStringLiteral("serverLaunchGroup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *heading = new QLabel(tr("Server launch"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(18);
    heading->setFont(font);
    layout->addWidget(heading);

    m_maxPlayers->setObjectName(QStringLiteral("maxPlayersField"));
    m_maxPlayers->setRange(static_cast<int>(minPlayerLimit), static_cast<int>(maxPlayerLimit));
    m_maxPlayers->setAccessibleName(tr("Player limit"));

    m_map->setObjectName(QStringLiteral("serverMapField"));
    m_map->setEditable(true);
    // A typed map name stays in the edit field and is not added to the list when Enter is pressed.
    m_map->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view map : officialServerMaps)
        m_map->addItem(QString::fromLatin1(map.data(), static_cast<qsizetype>(map.size())));
    m_map->setValidator(new MapNameValidator(m_map));
    m_map->setAccessibleName(tr("Map"));
    m_map->setMinimumContentsLength(20);

    m_error->setObjectName(QStringLiteral("serverMapError"));
    m_error->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_error->hide();
    // The message goes as soon as another map is typed or picked. The restart times' error below
    // is tied to its field in the same way.
    connect(m_map, &QComboBox::currentTextChanged, m_error, &QWidget::hide);

    m_restartTimes->setObjectName(QStringLiteral("restartTimesField"));
    m_restartTimes->setValidator(new WidthFoldingValidator(m_restartTimes));
    m_restartTimes->setPlaceholderText(tr("e.g. 04:00, 16:00 (empty: never)"));
    fitWidthToPlaceholder(*m_restartTimes);
    m_restartTimes->setToolTip(tr("The players are warned in game 15, 5 and 1 minutes before; the world "
                                  "is saved before the server stops."));
    m_restartTimesError->setObjectName(QStringLiteral("restartTimesError"));
    m_restartTimesError->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_restartTimesError->hide();
    connect(m_restartTimes, &QLineEdit::textChanged, m_restartTimesError, &QWidget::hide);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Player limit"), m_maxPlayers);
    form->addRow(tr("Map"), m_map);
    form->addRow(QString(), m_error);
    form->addRow(tr("Restart every day at"), m_restartTimes);
    form->addRow(QString(), m_restartTimesError);
    layout->addLayout(form);
    layout->addWidget(m_connection);
    layout->addWidget(m_mods);
    layout->addWidget(m_cluster);
    m_restartAfterCrash->setObjectName(QStringLiteral("restartAfterCrashField"));
    layout->addWidget(m_restartAfterCrash);
    m_checkForUpdates->setObjectName(QStringLiteral("checkForUpdatesField"));
    layout->addWidget(m_checkForUpdates);
    layout->addWidget(m_watchLimits);
    m_automaticUpdates->setObjectName(QStringLiteral("automaticUpdatesField"));
    layout->addWidget(m_automaticUpdates);
    layout->addWidget(m_worldBackups);
    m_keepInTray->setObjectName(QStringLiteral("keepInTrayField"));
    layout->addWidget(m_keepInTray);
    m_startWithHarbrix->setObjectName(QStringLiteral("startWithHarbrixField"));
    m_startWithHarbrix->setToolTip(tr("Once the PC is on a network; the servers that start with Harbrix start "
                                      "one after the other, 30 seconds apart."));
    layout->addWidget(m_startWithHarbrix);
    m_startAtSignIn->setObjectName(QStringLiteral("startAtSignInField"));
    layout->addWidget(m_startAtSignIn);

    // The launch options' fields start on one line; the backups' limits, whose labels are sentences, keep their own.
    QList<QFormLayout *> launchForms{form};
    // These widgets build their form layouts themselves, so the layouts are looked up among their
    // children. They have to be aligned together with the form above for the columns to match
    // across separate widgets.
    for (const QWidget *fields : std::initializer_list<const QWidget *>{m_connection, m_mods, m_cluster, m_watchLimits})
        launchForms += fields->findChildren<QFormLayout *>();
    alignFormLabels(launchForms);
}

void ServerLaunchGroup::load(const SettingsService &settings, const ServerSettings &server)
{
    // Kept unclamped, because save has to know the stored number. The field gets the clamped one,
    // which also makes the cast to int lossless.
    m_loadedMaxPlayers = server.maxPlayers();
    m_maxPlayers->setValue(static_cast<int>(clampedPlayerLimit(m_loadedMaxPlayers)));
    const QString map = QString::fromStdString(server.serverMap());
    // findText gives -1 for a map that is not in the list, such as one from a mod. Its name is
    // then set as free text, so that it is displayed and saved again unchanged.
    const int index = m_map->findText(map);
    if (index >= 0)
        m_map->setCurrentIndex(index);
    else
        m_map->setEditText(map);
    const ServerScheduleSettings schedule = settings.schedule(server.id());
    m_restartAfterCrash->setChecked(schedule.restartAfterCrash());
    m_checkForUpdates->setChecked(schedule.checkForUpdates());
    m_watchLimits->load(schedule);
    m_restartTimes->setText(QString::fromStdString(restartTimesText(schedule.restartTimes())));
    m_automaticUpdates->setChecked(schedule.automaticUpdates());
    m_keepInTray->setChecked(settings.keepInTray());
    m_startWithHarbrix->setChecked(schedule.startWithHarbrix());
    // Read from the system's sign-in entry, not from the settings. The value is kept so that save
    // touches that entry only after a change of the box.
    m_loadedStartAtSignIn = storedSignInStart().has_value();
    m_startAtSignIn->setChecked(m_loadedStartAtSignIn);
    m_worldBackups->load(settings, schedule);
    m_connection->load(server);
    m_mods->load(server);
    m_cluster->load(server);
    QList<ClusterFields::JoinableCluster> joinable;
    // Offers the clusters of the host's other servers, each with the server's name, its cluster id
    // and its folder, for this server to join.
    for (const ServerId id : clusteredServers(settings, server.id())) {
        const ServerSettings other = settings.server(id);
        joinable.append({serverName(other), QString::fromStdString(other.clusterId()),
                         QString::fromStdString(other.clusterFolder())});
    }
    m_cluster->setJoinableClusters(joinable);
    // Setting a field to the text it already has emits no signal, so errors from an earlier check
    // are hidden explicitly.
    m_error->hide();
    m_restartTimesError->hide();
}

// Checks the restart times first, then the mods, the cluster and the map, and stops at the first
// refusal. One error is reported at a time, and the focus goes to the field it belongs to. Nothing
// is stored here.
bool ServerLaunchGroup::checkInput()
{
    // An empty result means that the text is not a list of times. A list without times is a valid
    // value and stands for no daily restart.
    if (!parseRestartTimes(m_restartTimes->text().toStdString())) {
        m_restartTimesError->setText(tr("Enter times of day such as 04:00, separated by commas."));
        m_restartTimesError->show();
        m_restartTimes->setFocus();
        return false;
    }
    if (!m_mods->checkInput() || !m_cluster->checkInput())
        return false;
    // The validator lets the empty text stand, and load can set a stored name without it being
    // typed, so the name is tested once more here.
    if (isServerMapName(m_map->currentText().toStdString()))
        return true;
    m_error->setText(tr("Enter the map's class name, for example TheIsland_WP."));
    m_error->show();
    m_map->setFocus();
    return false;
}

void ServerLaunchGroup::save(SettingsService &settings, ServerSettings &server) const
{
    // A stored limit outside what the field offers (put there by hand) stays as it is
    // unless the user picks another one.
    const std::int64_t shown = m_maxPlayers->value();
    // Suppose the field ended at 100 and 500 was stored: it would show 100. Left alone, 100
    // differs from 500 but equals the clamped 500, so nothing is written and 500 stays. Picking 50
    // matches neither, so 50 is stored. A stored 70 shown as 70 is simply written again.
    if (m_loadedMaxPlayers == shown || shown != clampedPlayerLimit(m_loadedMaxPlayers))
        server.maxPlayers(shown);
    server.serverMap(m_map->currentText().toStdString());
    ServerScheduleSettings schedule = settings.schedule(server.id());
    schedule.restartAfterCrash(m_restartAfterCrash->isChecked());
    schedule.checkForUpdates(m_checkForUpdates->isChecked());
    m_watchLimits->save(schedule);
    // After a successful checkInput the text parses. Without that check, text that does not parse
    // would be stored as an empty list, and the daily restarts would be lost.
    schedule.restartTimes(parseRestartTimes(m_restartTimes->text().toStdString()).value_or(RestartTimes{}));
    schedule.automaticUpdates(m_automaticUpdates->isChecked());
    settings.keepInTray(m_keepInTray->isChecked());
    schedule.startWithHarbrix(m_startWithHarbrix->isChecked());
    saveStartAtSignIn();
    // The backups take both stores, as they do in load, while the connection, mods and cluster
    // below write to the server alone.
    m_worldBackups->save(settings, schedule);
    m_connection->save(server);
    m_mods->save(server);
    m_cluster->save(server);
}

// Adds or removes the system's sign-in entry for this program, and reports a failure without
// stopping the rest of save.
void ServerLaunchGroup::saveStartAtSignIn() const
{
    const bool chosen = m_startAtSignIn->isChecked();
    // With the box as it was loaded, the entry is left alone, so an ordinary save cannot bring up
    // the warning below.
    if (chosen == m_loadedStartAtSignIn)
        return;
    // The entry gets the path of the running executable, so it starts the copy of the program in
    // which the box was ticked.
    const Result<Done> written =
        chosen ? startAtSignIn(QCoreApplication::applicationFilePath()) : stopStartingAtSignIn();
    if (written)
        return;
    // The screen goes once saved: the window says it.
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Start at sign-in"),
                                (chosen ? tr("Harbrix could not be set to start when you sign in: %1.")
                                        : tr("Harbrix could not be kept from starting when you sign in: %1."))
                                    .arg(written.failure().reason),
                                QMessageBox::Ok, window());
    // The box belongs to the window and deletes itself when closed. open returns at once, so save
    // goes on to the backups and the fields after them while the message is still on the screen.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ServerLaunchGroup::setRemoteConsolePort(std::optional<std::uint16_t> port)
{
    m_connection->setRemoteConsolePort(port);
}

void ServerLaunchGroup::setOtherServerPorts(std::vector<ServerPorts> others)
{
    // The list was taken by value, so it can be moved on without another copy.
    m_connection->setOtherServerPorts(std::move(others));
}

// A snapshot of the page as text, for comparing one state with another. An unticked box adds an
// empty string instead of leaving its entry out, so each of the page's own entries keeps its
// position. The lists of the inner widgets follow in a fixed order.
QStringList ServerLaunchGroup::values() const
{
    return QStringList{QString::number(m_maxPlayers->value()),
                       m_map->currentText(),
                       m_restartAfterCrash->isChecked() ? QStringLiteral("restart") : QString(),
                       m_checkForUpdates->isChecked() ? QStringLiteral("updates") : QString(),
                       m_restartTimes->text(),
                       m_automaticUpdates->isChecked() ? tr("automatic updates") : QString(),
                       m_keepInTray->isChecked() ? QStringLiteral("tray") : QString(),
                       m_startWithHarbrix->isChecked() ? QStringLiteral("with Harbrix") : QString(),
                       m_startAtSignIn->isChecked() ? QStringLiteral("at sign-in") : QString()} +
           m_watchLimits->values() + m_worldBackups->values() + m_connection->values() + m_mods->values() +
           m_cluster->values();
}

/*
 * Ties the window's life to the runs in its registry. The constructor builds what the first frame
 * needs and puts off the rest: preferences, notifications, usage sampling, following the running
 * servers and starting the chosen ones, in that order. Closing can pass through closeEvent more
 * than once: while something runs, the close is refused and may hide the window in the tray or
 * open a quit dialog, which closes again once m_mayQuit is set. m_preferences stays null until the
 * store has been obtained, so its users check it first.
 */
#include "app/my_app.h"

#include "console/application_console.h"
#include "app/home_page.h"
#include "app/notifications_hookup.h"
#include "app/quit_dialog.h"
#include "hosting/running_server_discovery.h"
#include "hosting/servers_at_launch.h"
#include "app/tray_keeper.h"
#include "app/window_placement.h"
#include "app/usage_sampling_hookup.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "ui/after_first_paint.h"
#include "ui/navigation_stack.h"
#include "console/console_lines.h"
#include "platform/network_address.h"

#include <QCloseEvent>
#include <QDir>
#include <QStandardPaths>

#include <utility>

namespace {

QString activityHistoryFile()
{
    // Without a folder the path stays empty; joining the name to an empty folder would instead
    // give a file in the working directory.
    const QString folder = applicationConfigFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("activity-history.json"));
}


}  // namespace

QString applicationConfigFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

MyApp::MyApp(QWidget *parent)
    : QMainWindow(parent), m_processes(new ProcessRegistry(this, new ActivityHistory(activityHistoryFile(), this))),
      m_console(new ApplicationConsole(this)), m_navigation(new NavigationStack(this)), m_tray(new TrayKeeper(*this))
{
    setWindowTitle(QStringLiteral("Harbrix"));
    restoreWindowPlacement(*this, SharedPreferenceStore::instance().settingsAtOnce());
    setCentralWidget(m_navigation);
    m_navigation->registerRoute(QStringLiteral("/"), [this] { return new MyHomePage(*m_processes, *m_console); });
    m_navigation->pushNamed(QStringLiteral("/"));
    connect(m_tray, &TrayKeeper::quitRequested, this, [this] {
        // Shown first so that the question opens over a visible window; the flag must be set
        // before close(), which runs closeEvent before it returns.
        m_tray->showWindow();
        m_quitFromTray = true;
        close();
    });
    // None of them shows in the first frame: they go after it.
    runAfterFirstPaint(*this, [this] {
        // Read when the window closes: the choice may change in between.
        SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) { m_preferences = store; });
        // Before the running servers are followed, so that what they do from then on is told.
        Notifications &notifications = startNotifications(*m_processes, *m_tray);
        startUsageSampling(*m_processes, notifications, *this);
        followRunningServers(*m_processes, m_console->channel(), m_stopLimits);
        // After those that run already are followed, so that none of them is started twice.
        SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) {
            if (store)
                startServersWithHarbrix(*store);
        });
    });
}

void MyApp::showAtStart(bool inTray)
{
    // Unless hideWindow reports success, the start falls through to a normal show, so that the
    // host is not left without a window.
    if (inTray && m_tray->hideWindow())
        return;
    show();
}

void MyApp::startServersWithHarbrix(PreferenceStore &store)
{
    auto *launch = new ServersAtLaunch(*m_processes, &m_console->channel(), hasNetworkAddress, this);
    // Both connections are made before start(), so that lines or an end reported during it are not
    // missed. The object deletes itself when finished, or goes with the window if that is sooner.
    connect(launch, &ServersAtLaunch::lineAdded, this,
            [this](const QString &line) { m_console->lines().append(line); });
    connect(launch, &ServersAtLaunch::finished, launch, &QObject::deleteLater);
    launch->start(SettingsService(store), m_stopLimits);
}

// The screens go first: they show the console and the registry.
MyApp::~MyApp() { delete m_navigation; }

void MyApp::comeForward()
{
    if (m_tray->isHidden())
        return m_tray->showWindow();
    // A maximised window that was minimised comes back maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MyApp::closeEvent(QCloseEvent *event)
{
    if (m_mayQuit || !m_processes->hasRunning()) {
        rememberPlacement();
        return event->accept();
    }
    event->ignore();
    const bool keepInTray = m_preferences && SettingsService(*m_preferences).keepInTray();
    // The exchange comes first so that a tray Quit is used up by this close, whatever the other
    // conditions say. hideWindow comes last because it acts: the window is hidden once all else
    // holds. With just a SteamCMD run going there are no running servers, and the question is
    // asked.
    if (!std::exchange(m_quitFromTray, false) && keepInTray && !m_processes->runningServers().isEmpty() &&
        m_tray->hideWindow()) {
        rememberPlacement();
        return;
    }
    if (const QuitDialog *asking = findChild<QuitDialog *>(); asking && asking->isVisible())
        return;
    auto *dialog = new QuitDialog(*m_processes, m_stopLimits, this);
    // m_mayQuit is set before close(), or closeEvent would refuse the close again.
    connect(dialog, &QuitDialog::readyToQuit, this, [this] {
        m_mayQuit = true;
        close();
    });
    // open() returns at once; the answer comes later through readyToQuit.
    dialog->open();
}

void MyApp::rememberPlacement()
{
    // A close soon after the start can come before m_preferences is set; the store available at
    // once serves then, and with neither the placement is not kept.
    if (PreferenceStore *store = m_preferences ? m_preferences : SharedPreferenceStore::instance().settingsAtOnce())
        storeWindowPlacement(*store, windowPlacementOf(*this));
}

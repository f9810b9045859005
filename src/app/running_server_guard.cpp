#include "app/running_server_guard.h"

#include "app/stop_server_dialog.h"
#include "game_config/game_rules_page.h"
#include "game_config/game_settings_page.h"
#include "server/process_registry.h"
#include "server/server_owner.h"
#include "ui/guard_banner.h"

#include <QCoreApplication>
#include <QPointer>

const char *const kRunningServerWarning = "runningServer";

namespace {

template <typename Page> void updateWarning(Page &page, ProcessRegistry &registry, ServerStop::Limits limits)
{
    GuardBanner *banner = page.guardArea();
    if (!banner || !page.isLoaded())
        return;
    const QString id = QString::fromLatin1(kRunningServerWarning);
    const ServerOwner *owner = registry.ownerOf(page.serverInstallDir());
    const ProcessRegistry::Entry *server = registry.runningServerIn(page.serverInstallDir());
    if (!owner || !server) {
        banner->clearWarning(id);
        return;
    }
    if (owner->state() == ServerState::Stopping) {
        banner->showWarning(
            id, QCoreApplication::translate("RunningServerGuard",
                                            "The server started from this install directory is stopping. It "
                                            "rewrites this file as it stops: save once it has stopped."));
        return;
    }
    const int serverId = server->id;
    const QPointer<ProcessRegistry> processes(&registry);
    const QPointer<QWidget> screen(&page);
    banner->showWarning(
        id,
        QCoreApplication::translate(
            "RunningServerGuard",
            "A server started from this install directory is running. It rewrites this file when it "
            "stops, so what you save now is lost at its next stop: stop the server first."),
        {{QCoreApplication::translate("RunningServerGuard", "Stop Server"), [processes, serverId, screen, limits] {
              if (!processes || !screen)
                  return;
              auto *dialog = new StopServerDialog(*processes, serverId, limits, screen);
              dialog->start();
          }}});
}

template <typename Page> void guard(Page &page, ProcessRegistry &registry, ServerStop::Limits limits)
{
    const QPointer<ProcessRegistry> processes(&registry);
    const auto update = [&page, processes, limits] {
        if (processes)
            updateWarning(page, *processes, limits);
    };
    // The page is the context of each connection: once it has gone, nothing runs.
    QObject::connect(&page, &Page::loadingEnded, &page, update);
    QObject::connect(&page, &Page::reloaded, &page, update);
    QObject::connect(&page, &Page::saveFinished, &page, update);
    QObject::connect(&registry, &ProcessRegistry::changed, &page, update);
}

}  // namespace

void guardAgainstRunningServer(GameSettingsPage &page, ProcessRegistry &registry, ServerStop::Limits limits)
{
    guard(page, registry, limits);
}

void guardAgainstRunningServer(GameRulesPage &page, ProcessRegistry &registry, ServerStop::Limits limits)
{
    guard(page, registry, limits);
}

/*
 * Sets up a Notifications object as a child of the registry and feeds it the stored choices and
 * the webhook. Both are delivered to callbacks, so nothing here relies on their being set when
 * startNotifications returns. A change of the webhook secret reads both again.
 */
#include "app/notifications_hookup.h"

#include "app/tray_keeper.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "preferences/webhook_secret.h"
#include "server/notifications.h"
#include "server/process_registry.h"
#include "server/webhook_post.h"

#include <QNetworkAccessManager>

namespace {

void applySettings(Notifications &notifications)
{
    SharedPreferenceStore::instance().obtain(&notifications, [&notifications](PreferenceStore *store) {
        // Without a store the choices are left as they were.
        if (store)
            notifications.setChoices(SettingsService(*store).notificationChoices());
    });
    WebhookSecret::instance().read(&notifications, [&notifications](const std::optional<QUrl> &url) {
        // A missing webhook and one that webhookUrlProblem objects to are both handed on as an
        // empty QUrl, in place of any earlier address.
        notifications.setWebhook(url && !webhookUrlProblem(*url) ? *url : QUrl());
    });
}

}  // namespace

Notifications &startNotifications(ProcessRegistry &registry, TrayKeeper &tray)
{
    auto *network = new QNetworkAccessManager(&registry);
    auto *notifications = new Notifications(registry, *network, &registry);
    // The tray shows them only while the window is hidden in it.
    notifications->setDesktopListening(true);
    QObject::connect(notifications, &Notifications::desktopNotice, &tray, &TrayKeeper::notify);
    QObject::connect(&WebhookSecret::instance(), &WebhookSecret::changed, notifications,
                     [notifications] { applySettings(*notifications); });
    applySettings(*notifications);
    return *notifications;
}

/*
 * Creates the usage sampler and ties it to the registry, the notifications, the window and the
 * settings. The registry owns the sampler and the sampler owns the window watch, so both go when
 * the registry does.
 */
#include "app/usage_sampling_hookup.h"

#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/notifications.h"
#include "server/process_registry.h"
#include "server/usage_sampler.h"

#include <QEvent>

#include <cstdint>
#include <QWidget>

namespace {

// Tells the sampler whether the window is on the screen, as the window's own
// events say: shown, hidden (also into the tray) and minimised.
class WindowShownWatch final : public QObject {
public:
    WindowShownWatch(QWidget &window, UsageSampler &sampler) : QObject(&sampler), m_window(window), m_sampler(sampler)
    {
        // The first tell() reports the state as it is now, since a window already on the screen
        // may send no further event.
        window.installEventFilter(this);
        tell();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange)
            tell();
        // Only looks on: the base class returns false, so the event still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    // A minimised window still counts as visible in Qt, hence the second test.
    void tell() { m_sampler.setWindowShown(m_window.isVisible() && !m_window.isMinimized()); }

    QWidget &m_window;
    UsageSampler &m_sampler;
};

UsageWarningLimits limitsIn(const SettingsService &settings)
{
    UsageWarningLimits limits;
    limits.memoryPercent = static_cast<int>(settings.memoryWarningPercent());
    // Negative settings become 0 before the cast, which would otherwise wrap them to a huge
    // number. The shift turns gigabytes into bytes: 5 gives 5,368,709,120.
    limits.freeDiskFloorBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(0, settings.freeDiskWarningGb()))
                                << 30;
    return limits;
}

}  // namespace

UsageSampler &startUsageSampling(ProcessRegistry &registry, Notifications &notifications, QWidget &window)
{
    auto *sampler = new UsageSampler(registry, &notifications, pcResources(), &registry);
    new WindowShownWatch(window, *sampler);
    notifications.watchPlayersFor(sampler);
    // The sampler is given a function rather than numbers, so every call reads the settings
    // afresh. Without a store no limits are set here.
    SharedPreferenceStore::instance().obtain(sampler, [sampler](PreferenceStore *store) {
        // The shared store lives as long as the application.
        if (store)
            sampler->setWarningLimits([store] { return limitsIn(SettingsService(*store)); });
    });
    return *sampler;
}

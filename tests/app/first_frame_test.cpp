// The window's first frame: the home screen drawn once from the stored
// servers, and what that frame does not show (the password entry, the
// servers left running) taken up after it.
#include "app/home_page.h"
#include "app/my_app.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "ui/navigation_stack.h"

#include "support/detached_fake_server.h"
#include "support/home_page_driver.h"
#include "support/loaded_preference_store.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the home screen shows of the stored servers.
struct ShownServers {
    int listed = 0;
    QString chosen;
    bool listEnabled = false;
    bool settingsEnabled = false;

    // Comparing all four members at once lets a test check a whole frame with a single EXPECT_EQ.
    bool operator==(const ShownServers &) const = default;
};

ShownServers shownServers(const MyHomePage &home)
{
    const auto *list = home.findChild<QComboBox *>(QStringLiteral("serverList"));
    return {list->count(), list->currentText(), list->isEnabled(),
            buttonLabelled(&home, QStringLiteral("Settings"))->isEnabled()};
}

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as, for
// example, "3 listed, Ragnarok chosen, list enabled, Settings enabled" instead of raw bytes.
void PrintTo(const ShownServers &shown, std::ostream *out)
{
    *out << shown.listed << " listed, " << shown.chosen.toStdString() << " chosen, list "
         << (shown.listEnabled ? "enabled" : "disabled") << ", Settings "
         << (shown.settingsEnabled ? "enabled" : "disabled");
}

// Counts the passes in which the window is painted (one pass paints each widget
// it draws, within one turn of the event loop), and calls `first` at the first.
class PaintPasses final : public QObject {
public:
    PaintPasses(QWidget &window, std::function<void()> first) : m_window(window), m_first(std::move(first))
    {
        // Paint events are sent to each widget separately, so the filter sits on the application,
        // where it sees those of the window's children too.
        qApp->installEventFilter(this);
    }
    ~PaintPasses() override { qApp->removeEventFilter(this); }

    int count() const { return m_passes; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The order of the tests matters: an application-wide filter also sees objects that are no
        // widgets, so isWidgetType() has to hold before the static_cast.
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget *>(watched)->window() != &m_window || m_inPass)
            return false;
        m_inPass = true;
        // The zero timer fires only once control is back in the event loop, so twenty widgets
        // painted in one turn count as one pass. With this object as its context, the timer is
        // dropped if the counter is destroyed first.
        QTimer::singleShot(0, this, [this] { m_inPass = false; });
        // The post-increment yields 0 for the first pass only. The callback runs before the paint
        // event reaches its widget, so it sees the state that this frame is about to draw.
        if (m_passes++ == 0 && m_first)
            m_first();
        // Returning true would swallow the event and leave the widget unpainted.
        return false;
    }

private:
    QWidget &m_window;
    std::function<void()> m_first;
    int m_passes = 0;
    bool m_inPass = false;
};

// Holds only while the home page is on top of the navigation stack; for another page the cast
// gives null.
MyHomePage &homeOf(const MyApp &app) { return *qobject_cast<MyHomePage *>(app.navigation().top()); }

class FirstFrame : public DetachedFakeServer {
protected:
    void SetUp() override
    {
        DetachedFakeServer::SetUp();
        SettingsService settings(loadedPreferenceStore());
        settings.server(firstServerId).appInstallDir(installDir());
        settings.server(firstServerId).noBattlEye(false);
        // The second of the three stored servers becomes the chosen one, so a frame that merely
        // showed the first entry of the list would not pass.
        const ServerId ragnarok = settings.addServer(dir.filePath(QStringLiteral("ragnarok")).toStdString());
        settings.server(ragnarok).name("Ragnarok");
        settings.server(settings.addServer(dir.filePath(QStringLiteral("aberration")).toStdString()))
            .name("Aberration");
        settings.chosenServer(ragnarok);
    }

    void TearDown() override
    {
        // Removes the servers that SetUp stored and empties the first server's directory, so that
        // nothing of them is left in the store for a later test.
        SettingsService settings(loadedPreferenceStore());
        for (const ServerId id : settings.serverIds())
            settings.removeServer(id);
        settings.server(firstServerId).appInstallDir("");
        DetachedFakeServer::TearDown();
    }
};

TEST_F(FirstFrame, ShowsTheStoredServersAsTheStoreLoadedShowsThemAndIsNotDrawnAgain)
{
    MyApp app;
    std::optional<ShownServers> firstFrame;
    // Created before show() so that the first paint is not missed, and declared after the
    // variables its callback uses, so that it is destroyed before them.
    const PaintPasses passes(app, [&] { firstFrame = shownServers(homeOf(app)); });
    app.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeOf(app).hasSettingsService(); }, 20000));

    ASSERT_TRUE(firstFrame);
    EXPECT_EQ(*firstFrame, (ShownServers{3, QStringLiteral("Ragnarok"), true, true}));
    // The copy taken at the first paint must equal what the page shows now that it has its
    // settings service.
    EXPECT_EQ(*firstFrame, shownServers(homeOf(app)));
    // Here running into the time-out is the success: no second pass may come within 300 ms.
    EXPECT_FALSE(QTest::qWaitFor([&] { return passes.count() > 1; }, 300))
        << "the window was drawn " << passes.count() << " times";
}

TEST_F(FirstFrame, AServerLeftRunningIsFollowedAfterTheFirstFrame)
{
    // The server runs before the application object exists, so the application has to discover it
    // instead of having started it.
    ASSERT_TRUE(startDetached());
    MyApp app;
    ProcessRegistry &processes = app.processes();
    std::optional<ShownServers> firstFrame;
    // Stays at -1 if no frame is ever painted, which the later comparison with 0 tells apart from
    // a frame painted while no server was followed.
    int followedAtFirstFrame = -1;
    const PaintPasses passes(app, [&] {
        firstFrame = shownServers(homeOf(app));
        followedAtFirstFrame = int(processes.runningServers().size());
    });
    app.show();
    ASSERT_TRUE(QTest::qWaitFor([&processes] { return processes.runningServers().size() == 1; }, 10000));

    ASSERT_TRUE(firstFrame);
    EXPECT_EQ(firstFrame->chosen, QStringLiteral("Ragnarok"));
    // Zero at the first paint and one after the wait: the running server was picked up after the
    // frame and did not hold it up.
    EXPECT_EQ(followedAtFirstFrame, 0);
    const ProcessRegistry::Entry *entry = processes.entry(processes.runningServers().front());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->startedWith, QStringLiteral("found running when Harbrix started"));
}

}  // namespace

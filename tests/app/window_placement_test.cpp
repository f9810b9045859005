// Where the window opens: where the host left it, on a screen the host can reach,
// or at a first size that fits a small screen.
#include "app/my_app.h"
#include "app/window_placement.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

#include "support/loaded_preference_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the frame that the window gets from two calculations, and then that the app uses them.
// The first sizes and the stored frames are tested with made-up screens, so those results do not
// depend on the machine. The fixture for the app works on the real primary screen: closing a
// window stores its frame, and the next MyApp reads it when it is constructed.
struct FirstSizeCase {
    const char *screen;
    QRect available;
    QSize expected;
};

class FirstWindowSize : public testing::TestWithParam<FirstSizeCase> {};

TEST_P(FirstWindowSize, FitsTheScreensFreeAreaAndIsCentredInIt)
{
    const FirstSizeCase &given = GetParam();
    const QRect first = firstWindowGeometry(given.available);
    EXPECT_EQ(first.size(), given.expected);
    EXPECT_TRUE(given.available.contains(first));
    // Whole pixels can put the two centres one apart when the widths differ by an odd number.
    EXPECT_LE(std::abs(first.center().x() - given.available.center().x()), 1);
}

// 900×640 is used where it fits. The 910 px screen gets nine tenths of its width, 819. The last
// case starts at -1280, so a frame placed from 0 would miss the screen.
INSTANTIATE_TEST_SUITE_P(Screens, FirstWindowSize,
                         testing::Values(
                             // 1366×768 at 150 %: 910×512 logical, less a 32 px taskbar.
                             FirstSizeCase{"1366x768 at 150 %", QRect(0, 0, 910, 480), QSize(819, 403)},
                             FirstSizeCase{"1280x720 at 125 %", QRect(0, 0, 1024, 544), QSize(900, 460)},
                             FirstSizeCase{"1920x1080 at 100 %", QRect(0, 0, 1920, 1040), QSize(900, 640)},
                             FirstSizeCase{"second screen at the left", QRect(-1280, 0, 1280, 984), QSize(900, 640)}),
                         [](const testing::TestParamInfo<FirstSizeCase> &info) {
                             return "Case" + std::to_string(info.index);
                         });

// The stored frame and the one expected after the check against the screens; they are equal where
// the frame may stay.
struct PlacementCase {
    const char *what;
    QRect stored;
    QRect expected;
};

class StoredPlacement : public testing::TestWithParam<PlacementCase> {};

const QRect primary(0, 0, 1280, 984);
const QRect secondAtTheRight(1280, 0, 1920, 1040);

TEST_P(StoredPlacement, StaysWhereTheHostCanReachIt)
{
    EXPECT_EQ(placedOnAScreen(GetParam().stored, {primary, secondAtTheRight}, primary), GetParam().expected)
        << GetParam().what;
}

// A frame that is moved is centred on the primary screen: (1280 - 900) / 2 = 190 and (984 - 640) /
// 2 = 172. The corner case leaves 20×24 px visible, which is too little to stay. A frame larger
// than the screen is cut to its size.
INSTANTIATE_TEST_SUITE_P(
    Frames, StoredPlacement,
    testing::Values(
        PlacementCase{"on the primary screen", QRect(100, 80, 800, 600), QRect(100, 80, 800, 600)},
        PlacementCase{"on the second screen", QRect(1500, 100, 900, 640), QRect(1500, 100, 900, 640)},
        PlacementCase{"across both screens", QRect(1000, 100, 900, 640), QRect(1000, 100, 900, 640)},
        PlacementCase{"on a screen that is gone", QRect(4000, 100, 900, 640), QRect(190, 172, 900, 640)},
        PlacementCase{"above every screen", QRect(100, -900, 900, 640), QRect(190, 172, 900, 640)},
        PlacementCase{"only a corner left on screen", QRect(-880, 960, 900, 640), QRect(190, 172, 900, 640)},
        PlacementCase{"larger than the primary screen, and gone", QRect(5000, 0, 2560, 1400), QRect(0, 0, 1280, 984)}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return "Case" + std::to_string(info.index); });

class WindowPlacementOfTheApp : public testing::Test {
protected:
    // Closing a window stores its frame, which would otherwise decide where later windows open.
    void TearDown() override
    {
        loadedPreferenceStore().remove(preference_keys::windowGeometry.name);
        loadedPreferenceStore().remove(preference_keys::windowMaximised.name);
    }

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowPlacementOfTheApp, OpensFirstAtASizeThatFitsTheScreen)
{
    // Cleared beforehand too, since a frame stored earlier would be used instead of the first
    // size.
    TearDown();
    MyApp app;
    EXPECT_EQ(app.geometry(), firstWindowGeometry(screenArea()));
    EXPECT_TRUE(screenArea().contains(app.geometry()));
}

TEST_F(WindowPlacementOfTheApp, OpensWhereItWasClosedAndMaximisedWhenItWas)
{
    // Differs from the first geometry in its position, so a window that ignored the stored frame
    // would be noticed.
    const QRect left = QRect(screenArea().topLeft() + QPoint(20, 30), QSize(820, 420));
    {
        MyApp app;
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
        app.setGeometry(left);
        app.close();
    }
    {
        MyApp app;
        // Checked before show(), so the constructor has to restore the frame.
        EXPECT_EQ(app.geometry(), left);
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
        app.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&app] { return app.isMaximized(); }, 5000));
        app.close();
    }
    const std::optional<WindowPlacement> stored = storedWindowPlacement(loadedPreferenceStore());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->maximised);
    // Closing a maximised window must store the frame from before, or restoring it later would
    // leave it at the size of the screen.
    EXPECT_EQ(stored->geometry, left) << "the frame it had before it was maximised";
    MyApp app;
    app.show();
    EXPECT_TRUE(app.isMaximized());
}

TEST_F(WindowPlacementOfTheApp, AFrameLeftOnAScreenThatIsGoneComesBackOnThePrimaryOne)
{
    // Starts 3000 px beyond the right edge of the primary screen.
    storeWindowPlacement(loadedPreferenceStore(), {QRect(screenArea().right() + 3000, 200, 500, 400), false});
    MyApp app;
    EXPECT_TRUE(screenArea().contains(app.geometry()));
    // Only the position is changed, as 500×400 fits.
    EXPECT_EQ(app.geometry().size(), QSize(500, 400));
}

}  // namespace

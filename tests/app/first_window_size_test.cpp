// The window's first place on the screen: all of it shows, however small the
// screen's free area is next to the window's usual size.
#include "app/my_app.h"

#include "support/loaded_preference_store.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FirstWindowSize, TheWholeWindowShowsOnAScreenSmallerThanItsUsualSize)
{
    MyApp app;
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app, 5000));
    const QRect area = app.screen()->availableGeometry();
    // The tests' screen is smaller than the window's usual 900×640.
    ASSERT_TRUE(area.width() < 900 || area.height() < 640) << area.width() << "×" << area.height();
    EXPECT_TRUE(area.contains(app.frameGeometry()))
        << app.frameGeometry().width() << "×" << app.frameGeometry().height() << " at " << app.frameGeometry().x()
        << "," << app.frameGeometry().y();
}

}  // namespace

#include "ui/spinner.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Spinner, TurnsOnlyWhileShown)
{
    QWidget screen;
    auto *spinner = new Spinner(&screen);
    spinner->resize(spinner->sizeHint());
    EXPECT_FALSE(spinner->isSpinning());

    screen.show();
    EXPECT_TRUE(spinner->isSpinning());
    const QImage first = spinner->grab().toImage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinner->grab().toImage() != first; }, 2000));

    screen.hide();
    EXPECT_FALSE(spinner->isSpinning());
}

}  // namespace

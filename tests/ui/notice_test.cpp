#include "ui/notice.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(Notice, ShowsAtTheBottomOfTheScreenAndGoesAwayByItself)
{
    QWidget screen;
    screen.resize(600, 400);
    screen.show();
    QPointer<Notice> notice = Notice::show(&screen, QStringLiteral("設定を保存しました。"), 50ms);

    ASSERT_FALSE(notice.isNull());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("設定を保存しました。"));
    const QRect area = notice->geometry();
    EXPECT_TRUE(screen.rect().contains(area));
    EXPECT_GT(area.top(), screen.height() / 2);
    EXPECT_NEAR(area.center().x(), screen.rect().center().x(), 1);

    screen.resize(800, 300);
    EXPECT_TRUE(screen.rect().contains(notice->geometry()));
    EXPECT_NEAR(notice->geometry().center().x(), screen.rect().center().x(), 1);

    ASSERT_TRUE(QTest::qWaitFor([&notice] { return notice.isNull(); }, 5000));
}

TEST(Notice, WrapsOnlyATextWiderThanTheScreen)
{
    QWidget screen;
    screen.resize(600, 400);
    screen.show();
    Notice *shortNotice = Notice::show(&screen, QStringLiteral("設定を保存しました。"));
    EXPECT_EQ(shortNotice->height(), shortNotice->sizeHint().height());
    EXPECT_GE(shortNotice->width(), shortNotice->sizeHint().width());

    Notice *longNotice = Notice::show(&screen, QStringLiteral("long words ").repeated(40));
    EXPECT_LE(longNotice->width(), screen.width());
    EXPECT_GT(longNotice->height(), 2 * longNotice->fontMetrics().height());
    EXPECT_TRUE(screen.rect().contains(longNotice->geometry()));
}

TEST(Notice, ANewNoticeReplacesTheOneShown)
{
    QWidget screen;
    screen.resize(600, 400);
    screen.show();
    QPointer<Notice> first = Notice::show(&screen, QStringLiteral("first"));
    QPointer<Notice> second = Notice::show(&screen, QStringLiteral("second"));
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(screen.findChildren<Notice *>().size(), 1);
}

TEST(Notice, GoesWithItsScreen)
{
    auto screen = std::make_unique<QWidget>();
    QPointer<Notice> notice = Notice::show(screen.get(), QStringLiteral("text"), 20ms);
    screen.reset();
    EXPECT_TRUE(notice.isNull());
    // The notice's own time-out must not reach it once it has gone (AddressSanitizer
    // fails the test on a use after free): wait for a timer that fires after it.
    bool pastTheTimeOut = false;
    QTimer::singleShot(40ms, [&pastTheTimeOut] { pastTheTimeOut = true; });
    ASSERT_TRUE(QTest::qWaitFor([&pastTheTimeOut] { return pastTheTimeOut; }, 5000));
}

}  // namespace

// The notice shown before the server starts.
#include "app/home_page.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(RunServerNotice, ShowsItsTextWholeWithoutAScrollBar)
{
    MyHomePage home;
    home.show();
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
    QDialog *notice = shownDialog(&home, QStringLiteral("runServerDialog"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    auto *body = notice->findChild<QScrollArea *>();
    ASSERT_NE(body, nullptr);
    const auto *text = qobject_cast<QLabel *>(body->widget());
    ASSERT_NE(text, nullptr);

    EXPECT_FALSE(body->verticalScrollBar()->isVisible());
    EXPECT_FALSE(body->horizontalScrollBar()->isVisible());
    EXPECT_GE(body->viewport()->height(), text->heightForWidth(body->viewport()->width()));
    notice->close();
}

}  // namespace

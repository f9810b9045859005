// Work put off until a widget's first frame: after that frame when the widget
// is shown, on the event loop when it is not, never once the widget is gone.
#include "ui/after_first_paint.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A widget that notes whether the work had run when it was first painted.
class PaintedWidget final : public QWidget {
public:
    bool *ran = nullptr;
    std::optional<bool> ranAtFirstPaint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!ranAtFirstPaint)
            ranAtFirstPaint = *ran;
    }
};

TEST(AfterFirstPaint, RunsOnceTheShownWidgetHasBeenPainted)
{
    bool ran = false;
    PaintedWidget widget;
    widget.ran = &ran;
    runAfterFirstPaint(widget, [&ran] { ran = true; });
    // Shown, but held from painting while the event loop runs.
    widget.setUpdatesEnabled(false);
    widget.show();
    EXPECT_FALSE(QTest::qWaitFor([&ran] { return ran; }, 100)) << "ran before the widget was painted";
    widget.setUpdatesEnabled(true);
    widget.update();
    ASSERT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 5000));
    ASSERT_TRUE(widget.ranAtFirstPaint);
    EXPECT_FALSE(*widget.ranAtFirstPaint);
}

TEST(AfterFirstPaint, RunsOnTheEventLoopForAWidgetThatIsNotShown)
{
    bool ran = false;
    QWidget widget;
    runAfterFirstPaint(widget, [&ran] { ran = true; });
    EXPECT_FALSE(ran) << "ran before the event loop did";
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 5000));
}

TEST(AfterFirstPaint, RunsNothingOnceTheWidgetHasGone)
{
    bool ran = false;
    auto widget = std::make_unique<QWidget>();
    runAfterFirstPaint(*widget, [&ran] { ran = true; });
    widget.reset();
    QWidget other;
    bool otherRan = false;
    runAfterFirstPaint(other, [&otherRan] { otherRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&otherRan] { return otherRan; }, 5000));
    EXPECT_FALSE(ran);
}

}  // namespace

// Forms built one under another by separate groups of a screen: their fields
// start on one line once their labels are aligned.
#include "ui/form_label_alignment.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(FormLabelAlignment, FieldsOfFormsOneUnderAnotherStartOnOneLine)
{
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *shortLabels = new QFormLayout;
    auto *port = new QLineEdit(&screen);
    shortLabels->addRow(QStringLiteral("Port"), port);
    layout->addLayout(shortLabels);
    // A group of its own, as the screen's sections are.
    auto *group = new QWidget(&screen);
    auto *longLabels = new QFormLayout(group);
    longLabels->setContentsMargins(0, 0, 0, 0);
    auto *restartTimes = new QLineEdit(group);
    longLabels->addRow(QStringLiteral("Restart every day at"), restartTimes);
    longLabels->addRow(QString(), new QLineEdit(group));
    layout->addWidget(group);

    alignFormLabels({shortLabels, longLabels});
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    EXPECT_EQ(port->mapTo(&screen, QPoint(0, 0)).x(), restartTimes->mapTo(&screen, QPoint(0, 0)).x());
}

}  // namespace

/*
 * Checks the icon a helper gives for a widget against the one the widget's style gives, by
 * comparing their pixels. The cases change what the icon depends on: the widget's style, the
 * layout direction of the whole application, and a style sheet rule. QWidget::setStyle leaves the
 * style with its caller, so each test keeps its style alive for as long as a widget uses it.
 */
#include "ui/standard_icon.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// QIcon has no equality operator, so icons are compared as rendered images.
QImage imageOf(const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }

// A style whose icons are filled with one colour, told apart from the
// application's and from each other.
class PlainIconStyle final : public QProxyStyle {
public:
    explicit PlainIconStyle(QColor colour) : QProxyStyle(QStringLiteral("Fusion")), m_colour(colour) {}

    QIcon standardIcon(StandardPixmap, const QStyleOption *, const QWidget *) const override
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(m_colour);
        return QIcon(pixmap);
    }

private:
    QColor m_colour;
};

TEST(StandardIcon, IsTheIconOfTheWidgetsOwnStyle)
{
    QWidget plain;
    const QIcon application = standardIcon(plain, QStyle::SP_DialogSaveButton);
    EXPECT_EQ(imageOf(application), imageOf(plain.style()->standardIcon(QStyle::SP_DialogSaveButton)));

    // Declared before the widget that uses it, and so destroyed after it.
    const auto red = std::make_unique<PlainIconStyle>(Qt::red);
    QWidget styled;
    styled.setStyle(red.get());
    EXPECT_EQ(imageOf(standardIcon(styled, QStyle::SP_DialogSaveButton)),
              imageOf(red->standardIcon(QStyle::SP_DialogSaveButton, nullptr, nullptr)));
    // The other widgets keep the application's.
    EXPECT_EQ(imageOf(standardIcon(plain, QStyle::SP_DialogSaveButton)), imageOf(application));
}

TEST(StandardIcon, IsMadeAgainForAStyleThatTookTheAddressOfOneThatHasGone)
{
    QWidget styled;
    auto style = std::make_unique<PlainIconStyle>(Qt::red);
    styled.setStyle(style.get());
    // The result is dropped: the call only lets the helper meet the red style, so that an icon
    // kept under its address would come back red below.
    standardIcon(styled, QStyle::SP_ArrowBack);
    styled.setStyle(nullptr);
    // Freed before the next one is made; assigning directly would build the blue style while the
    // red one still held its address.
    style.reset();
    // Made where the last one stood, as the allocator tends to.
    style = std::make_unique<PlainIconStyle>(Qt::blue);
    styled.setStyle(style.get());
    EXPECT_EQ(imageOf(standardIcon(styled, QStyle::SP_ArrowBack)),
              imageOf(style->standardIcon(QStyle::SP_ArrowBack, nullptr, nullptr)));
    // The style was declared after the widget and goes first, so the widget must let go of it
    // here.
    styled.setStyle(nullptr);
}

TEST(StandardIcon, TurnsTheBackArrowWithTheLayoutDirection)
{
    QWidget widget;
    const QImage leftToRight = imageOf(standardIcon(widget, QStyle::SP_ArrowBack));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = imageOf(standardIcon(widget, QStyle::SP_ArrowBack));
    // Asked for while right-to-left still holds, as the style answers for the current direction.
    const QImage expected = imageOf(widget.style()->standardIcon(QStyle::SP_ArrowBack));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // Without this, a style whose arrow ignores the direction would let the next check pass for
    // nothing.
    EXPECT_NE(rightToLeft, leftToRight);
    EXPECT_EQ(rightToLeft, expected);
    EXPECT_EQ(imageOf(standardIcon(widget, QStyle::SP_ArrowBack)), leftToRight);
}

TEST(StandardIcon, FollowsTheStyleSheetRuleOfEachWidget)
{
    const QTemporaryDir folder;
    const QString redFile = folder.filePath(QStringLiteral("red.png"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(redFile));
    QWidget parent;
    auto *named = new QWidget(&parent);
    named->setObjectName(QStringLiteral("named"));
    auto *other = new QWidget(&parent);
    // Set on the parent, the sheet reaches both children, but its selector matches one object
    // name; an icon kept for the sheet as a whole would show up on the other child.
    parent.setStyleSheet(QStringLiteral("#named { dialog-save-icon: url(%1); }").arg(redFile));

    EXPECT_EQ(imageOf(standardIcon(*named, QStyle::SP_DialogSaveButton)), imageOf(QIcon(red)));
    EXPECT_NE(imageOf(standardIcon(*other, QStyle::SP_DialogSaveButton)), imageOf(QIcon(red)));
}

}  // namespace

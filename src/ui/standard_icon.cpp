#include "ui/standard_icon.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// What the style's icon depends on: back and forward arrows turn with the
// layout direction, and a style may take its icons from the icon theme.
struct MadeIcon {
    QPointer<QStyle> style;
    QStyle::StandardPixmap which;
    Qt::LayoutDirection direction;
    QString theme;
    QIcon icon;
};

std::vector<MadeIcon> &madeIcons()
{
    static std::vector<MadeIcon> made;
    return made;
}

}  // namespace

QIcon standardIcon(const QWidget &widget, QStyle::StandardPixmap which)
{
    QStyle *style = widget.style();
    // Under a style sheet the icon follows the rules that match this widget
    // (dialog-save-icon and the like), which other widgets need not share.
    if (style->inherits("QStyleSheetStyle"))
        return style->standardIcon(which, nullptr, &widget);
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    const QString theme = QIcon::themeName();
    std::vector<MadeIcon> &made = madeIcons();
    const auto found = std::find_if(made.begin(), made.end(), [&](const MadeIcon &icon) {
        return icon.style == style && icon.which == which && icon.direction == direction && icon.theme == theme;
    });
    if (found != made.end())
        return found->icon;
    // A style that has gone may leave its address to a new one.
    std::erase_if(made, [](const MadeIcon &icon) { return icon.style.isNull(); });
    QIcon icon = style->standardIcon(which, nullptr, &widget);
    made.push_back({style, which, direction, theme, icon});
    return icon;
}

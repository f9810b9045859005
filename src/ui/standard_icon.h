#pragma once

#include <QIcon>
#include <QStyle>

// The icon that `widget`'s style gives for `which`, made once per style,
// icon theme and layout direction: a style makes it anew from its image files
// on every call, which costs a screen that opens often more than all its other
// widgets together. For the UI thread only.
QIcon standardIcon(const QWidget &widget, QStyle::StandardPixmap which);

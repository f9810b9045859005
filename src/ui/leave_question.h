#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks, before a screen with edits is left, whether to save them: Save (the
// default), Discard, or Stay (also Escape), in a window-modal question named
// `objectName` below `screen`. `save` or `discard` runs on its answer, nothing
// on Stay. While one such question is open, a second is not asked.
void askToSaveBeforeLeaving(QWidget &screen, const QString &objectName, const QString &title, const QString &text,
                            std::function<void()> save, std::function<void()> discard);

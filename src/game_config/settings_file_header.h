#pragma once

#include <QString>

#include <functional>

class GuardBanner;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The top of a screen that edits one of a server's settings files: the
// title bar with its Back and Restore… controls, which file it edits (for a
// host with more than one server), and the banner for its warnings.
struct SettingsFileHeader {
    QToolButton *restoreButton = nullptr;
    GuardBanner *guardArea = nullptr;
};

// Adds that top to `layout` of `view`. Back calls `leave` instead of the
// bar's own pop, since it asks first when edits are unsaved.
SettingsFileHeader addSettingsFileHeader(QWidget &view, QVBoxLayout &layout, const QString &title,
                                         const QString &restoreTooltip, const QString &filePath,
                                         std::function<void()> leave, std::function<void()> restore);

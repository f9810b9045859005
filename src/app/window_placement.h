#pragma once

#include <QList>
#include <QRect>

#include <optional>

class PreferenceStore;
class QWidget;

// Where the window stands on screen: its normal (not maximised) frame and
// whether it is maximised over it.
struct WindowPlacement {
    QRect geometry;
    bool maximised = false;

    bool operator==(const WindowPlacement &) const = default;
};

// The size the window opens at before the host chose one: 900×640 at most, and
// never more than 90 % of the screen's free area below room for the title bar
// (a 1366×768 screen at 150 % leaves about 910×480), centred in it.
QRect firstWindowGeometry(const QRect &available);

// `stored` where the host can reach it: a frame that shows too little on every
// one of `screens` (their free areas; a screen that was unplugged, a lower
// resolution) goes onto `primary`, centred and shrunk to fit.
QRect placedOnAScreen(const QRect &stored, const QList<QRect> &screens, const QRect &primary);

std::optional<WindowPlacement> storedWindowPlacement(const PreferenceStore &store);
void storeWindowPlacement(PreferenceStore &store, const WindowPlacement &placement);

// Gives `window` the placement the host left it at, on one of today's screens,
// or its first size when none is stored (or there is no store).
void restoreWindowPlacement(QWidget &window, const PreferenceStore *store);
WindowPlacement windowPlacementOf(const QWidget &window);

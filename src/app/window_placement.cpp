/*
 * Decides where the window opens and remembers where it was left. restoreWindowPlacement() reads
 * the stored placement and checks it against today's screens, or falls back to a first size;
 * windowPlacementOf() and storeWindowPlacement() go the other way. The geometry functions work
 * only on the rectangles passed to them, while the screens are asked for in two small helpers.
 */
#include "app/window_placement.h"

#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// How much of the frame must lie on a screen for the host to take hold of it.
constexpr int reachableWidth = 120;
constexpr int reachableHeight = 60;
// Room for a title bar and its border (about 31 px at any scale on Windows 10 and 11).
constexpr int kFrameAbove = 32;

QRect centredIn(const QRect &area, QSize size)
{
    // Cut to the area first, so that a frame larger than it does not hang over its edges once
    // centred.
    size = size.boundedTo(area.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(area.center());
    return frame;
}

bool reachableOn(const QRect &frame, const QRect &screen)
{
    // The frame's own size caps the limits, so a very small frame can still pass when all of it
    // shows. An 800 wide frame at x 1850 on a screen 1920 wide shows 70 pixels, less than 120, and
    // fails.
    const QRect shown = frame.intersected(screen);
    return shown.width() >= std::min(reachableWidth, frame.width()) &&
           shown.height() >= std::min(reachableHeight, frame.height()) &&
           // The title bar is what the host drags: it must be on the screen.
           frame.top() >= screen.top() && frame.top() < screen.bottom();
}

QList<QRect> availableScreens()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QRect primaryArea()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // With no screen at all there is still an area to centre in.
    return primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QRect firstWindowGeometry(const QRect &available)
{
    // The geometry is the client area's; the title bar and borders, whose size
    // is not known before the window first shows, go above it.
    const QRect room = available.adjusted(0, kFrameAbove, 0, 0);
    // Multiplied before dividing, as 9 / 10 alone is 0 in whole numbers. A free area of 910×480
    // leaves room of 910×448, so the window gets 819×403.
    const QSize fits(room.width() * 9 / 10, room.height() * 9 / 10);
    return centredIn(room, QSize(900, 640).boundedTo(fits));
}

QRect placedOnAScreen(const QRect &stored, const QList<QRect> &screens, const QRect &primary)
{
    // One screen must show enough by itself; parts on two screens are not added up. An empty list
    // of screens leads to the primary area.
    if (std::any_of(screens.begin(), screens.end(), [&](const QRect &screen) { return reachableOn(stored, screen); }))
        return stored;
    return centredIn(primary, stored.size());
}

std::optional<WindowPlacement> storedWindowPlacement(const PreferenceStore &store)
{
    const QStringList parts =
        QString::fromStdString(store.text(preference_keys::windowGeometry.name).value_or("")).split(u',');
    // A value that was never stored splits into one part and is turned down here too.
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only the size must be positive: x and y are negative on a screen left of or above the
    // primary one.
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return WindowPlacement{QRect(numbers[0], numbers[1], numbers[2], numbers[3]),
                           store.flag(preference_keys::windowMaximised.name).value_or(false)};
}

void storeWindowPlacement(PreferenceStore &store, const WindowPlacement &placement)
{
    const QRect &frame = placement.geometry;
    // The same order that storedWindowPlacement() reads back, for example 100,80,900,640. Change
    // both together.
    store.setText(preference_keys::windowGeometry.name, QStringLiteral("%1,%2,%3,%4")
                                                            .arg(frame.x())
                                                            .arg(frame.y())
                                                            .arg(frame.width())
                                                            .arg(frame.height())
                                                            .toStdString());
    store.setFlag(preference_keys::windowMaximised.name, placement.maximised);
}

void restoreWindowPlacement(QWidget &window, const PreferenceStore *store)
{
    const std::optional<WindowPlacement> stored = store ? storedWindowPlacement(*store) : std::nullopt;
    if (!stored) {
        window.setGeometry(firstWindowGeometry(primaryArea()));
        return;
    }
    // The normal geometry is set before the maximised state, so that leaving that state brings the
    // window back to it.
    window.setGeometry(placedOnAScreen(stored->geometry, availableScreens(), primaryArea()));
    if (stored->maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

WindowPlacement windowPlacementOf(const QWidget &window)
{
    const bool maximised = window.isMaximized();
    // While maximised, geometry() is the enlarged one; storing it would lose the size to return
    // to.
    return {maximised ? window.normalGeometry() : window.geometry(), maximised};
}

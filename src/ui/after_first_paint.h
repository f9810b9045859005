#pragma once

#include <functional>

class QWidget;

// Runs `then` on the event loop once `widget` has been painted for the first
// time, so that start-up work its first frame does not show (reading the
// credential store, looking for running servers) does not hold that frame
// back. A widget that is not on screen when the event loop first runs, or that
// is not painted within a short while, does not hold it back either: `then`
// runs without waiting. Nothing runs once `widget` is gone.
void runAfterFirstPaint(QWidget &widget, std::function<void()> then);

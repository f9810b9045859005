#include "server/crossing_watch.h"

bool CrossingWatch::read(double value, double line, double margin)
{
    // Measured as how far past the line the value is, on the side that warns.
    const double past = m_side == Warns::Above ? value - line : line - value;
    if (!m_on && past > 0) {
        m_on = true;
        return true;
    }
    if (m_on && past < -margin)
        m_on = false;
    return false;
}

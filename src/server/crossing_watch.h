#pragma once

// Whether a reading is past a line, told once per crossing: it comes on when
// the reading passes the line, stays on while it stays past it, and goes off
// only once the reading is back by more than a margin, so that a value that
// wobbles at the line does not come on again and again.
class CrossingWatch final {
public:
    // Which side of the line warns: memory above it, free space below it.
    enum class Warns { Above, Below };

    explicit CrossingWatch(Warns side) : m_side(side) {}

    // Reads `value` against `line`, `margin` being how far back it must come to
    // go off; true only when it has just come on (the moment to tell the host).
    bool read(double value, double line, double margin);
    bool isOn() const { return m_on; }

private:
    Warns m_side;
    bool m_on = false;
};

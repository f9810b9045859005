#pragma once

#include <QVariant>

// A result that a QSignalSpy caught. QVariant::value() would need the type
// to be default-constructible, which a result is not: it is a value or a failure.
template <typename R> const R &caughtResult(const QVariant &argument)
{
    return *static_cast<const R *>(argument.constData());
}

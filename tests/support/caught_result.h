#pragma once

#include "platform/failure.h"

#include <QVariant>

// A result that a QSignalSpy caught. QVariant::value() would need the type
// to be default-constructible, which a result is not: it is a value or a failure.
template <typename R> const R &caughtResult(const QVariant &argument)
{
    return *static_cast<const R *>(argument.constData());
}

// A caught Result<QString>: whether it holds its value, and its text: the
// value, or the words of its failure.
inline bool caughtSuccess(const QVariant &argument) { return bool(caughtResult<Result<QString>>(argument)); }

inline QString caughtText(const QVariant &argument) { return textOf(caughtResult<Result<QString>>(argument)); }

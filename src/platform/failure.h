#pragma once

#include "core/result.h"

#include <QString>

// Why a step failed, in words for the host.
struct Failure {
    QString reason;
};

// Why a step failed where its callers act on the kind of failure.
template <typename Kind> struct FailureOf {
    Kind kind;
    QString reason;
};

// The words of a result whose value is words too (what was done), either way.
inline QString textOf(const Result<QString> &result) { return result ? result.value() : result.failure().reason; }

template <typename Kind> QString textOf(const Result<QString, FailureOf<Kind>> &result)
{
    return result ? result.value() : result.failure().reason;
}

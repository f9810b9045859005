#pragma once

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eventually_detail {

inline std::string describe(const QString &text)
{
    constexpr qsizetype shown = 200;
    return '"' + text.left(shown).toStdString() + (text.size() > shown ? "…\"" : "\"");
}

template <typename Value> std::string describe(const Value &value) { return ::testing::PrintToString(value); }

}  // namespace eventually_detail

// Runs the event loop until `current()` equals `expected`, for at most `bound`. Meant for
// ASSERT_TRUE: a time-out fails the test and says which value was seen last, where
// QtTest's QTRY_ macros would only return from the test and leave it passing.
template <typename Current, typename Expected>
::testing::AssertionResult eventuallyEquals(Current current, const Expected &expected,
                                            std::chrono::milliseconds bound = std::chrono::seconds(5))
{
    if (QTest::qWaitFor([&] { return current() == expected; }, static_cast<int>(bound.count())))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still " << eventually_detail::describe(current()) << " after "
                                         << bound.count() << " ms, waiting for "
                                         << eventually_detail::describe(expected);
}

#pragma once

#include <utility>
#include <variant>

// The words for the host of the default failure are the services' own text
// type (platform/failure.h); code of the core that fails names its own Why.
struct Failure;

// What a step that gives nothing gives when it succeeds.
struct Done {};

// The end of a step that can fail: its value, or why there is none. `Why`
// carries a code where callers act on the kind of failure, and always the
// words for the host.
template <typename T, typename Why = Failure> class [[nodiscard]] Result {
public:
    Result(T value) : m_end(std::in_place_index<0>, std::move(value)) {}
    Result(Why why) : m_end(std::in_place_index<1>, std::move(why)) {}

    explicit operator bool() const { return m_end.index() == 0; }
    const T &value() const { return std::get<0>(m_end); }
    T &value() { return std::get<0>(m_end); }
    const Why &failure() const { return std::get<1>(m_end); }

private:
    std::variant<T, Why> m_end;
};

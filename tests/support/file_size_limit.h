#pragma once

#include <cstdint>

// While it lives, this process can write no file beyond `bytes`: a write that
// would go further stops short, as on a full disk. Where the system has no
// such limit it does nothing, and `available()` is false.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    static bool available();

private:
    std::int64_t m_previous = -1;
    void (*m_previousHandler)(int) = nullptr;
};

#pragma once

#include <chrono>
#include <optional>

// The share of the whole PC's processor time that `used` processor time is
// over `elapsed` wall time, on `processors` logical processors: 0 to 1.
// Nothing when no wall time has passed. A tree whose processes ended since the
// look before may count less processor time than it did (on Linux the ended
// ones' time goes with them), which reads as 0 rather than below it.
std::optional<double> cpuShareOfPc(std::chrono::nanoseconds used, std::chrono::nanoseconds elapsed, int processors);

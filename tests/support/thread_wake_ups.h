#pragma once

#include <QTimer>
#include <QSignalSpy>

#include <chrono>
#include <fstream>
#include <string>

// How often the calling thread went to sleep and was woken again while its
// event loop ran for `span` with nothing to do but what the objects under test
// do on their own: the voluntary context switches Linux counts for it. A timer
// that polls shows up here as one wake-up per tick. -1 when /proc does not say.
inline long wakeUpsWhileTheEventLoopRuns(std::chrono::milliseconds span)
{
    const auto voluntarySwitches = [] {
        std::ifstream status("/proc/thread-self/status");
        std::string key;
        while (status >> key) {
            long count = 0;
            if (key == "voluntary_ctxt_switches:" && status >> count)
                return count;
        }
        return -1L;
    };
    const long before = voluntarySwitches();
    QTimer end;
    end.setSingleShot(true);
    QSignalSpy ended(&end, &QTimer::timeout);
    end.start(span);
    ended.wait(static_cast<int>(span.count()) + 5000);
    const long after = voluntarySwitches();
    return before < 0 || after < 0 ? -1 : after - before;
}

#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace bench {

/// One measurement of one side.
using Measure = std::function<double()>;

struct Sides {
    Measure ours;
    Measure peer;
};

/// Each file here adds its own: `const bool added = add({...});`
struct Comparison {
    QString name;
    /// The largest acceptable ratio of ours to the peer's.
    double limit;
    /// Makes what both sides need; that lives as long as the two functions do.
    Sides (*prepare)();
    int runs = 15;
    QString unit = "ms";
};

bool add(const Comparison& comparison);

/// A field of /proc/self/status in KiB, such as "VmRSS" (the memory in use) or "VmHWM" (its peak).
qint64 statusKibibytes(const char* field);

/// Sets the peak of the memory in use to what is in use now, so that "VmHWM" then tells the peak of what follows.
void forgetPeakMemory();

/// The time that one call of `work` takes, as the mean of `repeats` calls.
template <class Work>
double milliseconds(Work work, int repeats = 1)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeats;
}

} // namespace bench

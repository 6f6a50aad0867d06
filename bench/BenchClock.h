/*
 * Clock readings the benchmarks take before and after a run and subtract: steady wall time in
 * nanoseconds, one thread's or the whole process's user-plus-system CPU seconds, and a percentile
 * of a sample.
 */
#pragma once

// Clocks and figures shared by the benchmarks.
#include <QtGlobal>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace fendrik::bench {

inline qint64 NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double ThreadCpuSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

inline double ProcessCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec) + double(ru.ru_utime.tv_usec) / 1e6 +
           double(ru.ru_stime.tv_sec) + double(ru.ru_stime.tv_usec) / 1e6;
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Rounds p times the last index to the nearest rank, so 101 values at p 0.99 give index 99 and
    // p 1.0 the largest; the min keeps a p above 1 in range.
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace fendrik::bench

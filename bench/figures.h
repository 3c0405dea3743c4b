#pragma once

// What the benchmarks measure with.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <unistd.h>

namespace dashlings {

/// 50 is the median and 100 the greatest.
template <class Value>
Value percentile(std::vector<Value> values, int percent) {
    std::ranges::sort(values);
    return values.at(std::min(values.size() * percent / 100, values.size() - 1));
}

/// One of the kernel's memory figures for a process.
inline double megabytes(pid_t pid, std::string_view label) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string word; status >> word && word != label;) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024 / 1e6;
}

inline double peakMegabytes(pid_t pid) {
    return megabytes(pid, "VmHWM:");
}

inline double residentMegabytes() {
    return megabytes(getpid(), "VmRSS:");
}

/// A figure that misses its target is pointed out and fails nothing: a busy machine can do that.
inline void printFigure(std::string_view what, std::string_view figure, std::string_view target, bool isMet) {
    fmt::print("{:<44} {:<16} target: {}{}\n", what, figure, target, isMet ? "" : "  MISSED");
}

/// Of this process, which holds a game and its server.
inline void printPeakMemory() {
    const double peak = peakMegabytes(getpid());
    printFigure("peak memory", fmt::format("{:.0f} MB", peak), "at most 180", peak <= 180);
}

}  // namespace dashlings

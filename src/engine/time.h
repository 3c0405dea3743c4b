#pragma once

#include <chrono>
#include <cstdint>

namespace dashlings {

using namespace std::chrono_literals;

/// A reading of the platform's timer, or the time between two.
using Millis = std::chrono::duration<double, std::milli>;

/// Wall-clock time in whole seconds since 1970-01-01 00:00 UTC.
using EpochSeconds = std::int64_t;

inline constexpr int kFramesPerSecond = 30;
inline constexpr Millis kFrameTime{1000.0 / kFramesPerSecond};

}  // namespace dashlings

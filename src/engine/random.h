#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace dashlings {

/// Uniform whole numbers that repeat exactly from their seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : generator_(seed) {}

    /// Both ends included. The remainder's bias is below 2^-32.
    int between(int low, int high) {
        return low + static_cast<int>(generator_() % static_cast<std::uint64_t>(std::int64_t{high} - low + 1));
    }

    /// A die: 1 to `sides`.
    int roll(int sides) { return between(1, sides); }

    bool oneIn(int chances) { return roll(chances) == 1; }

    /// One element of a list that is not empty.
    const auto& pick(const auto& list) { return *std::next(std::begin(list), between(0, std::ssize(list) - 1)); }

private:
    std::mt19937_64 generator_;
};

}  // namespace dashlings

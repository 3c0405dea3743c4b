#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace dashlings::server {

/// How many players each client address may register: `perMinute` at once, and one more each minute's share after.
/// A family behind one router registers a few in all; a script that fills the rankings with names is turned away.
/// Any thread may call it.
class Registrations {
public:
    using Address = std::uint32_t;
    using Clock = std::chrono::steady_clock;

    explicit Registrations(unsigned perMinute) : most_(perMinute) {}

    /// Counts one for `address`, or returns false, and counts nothing, when it has had its fill.
    bool admit(Address address, Clock::time_point now = Clock::now());

private:
    struct Allowance {
        double left;
        Clock::time_point at;
    };

    /// What `allowance` has grown to by `now`.
    double leftAt(const Allowance& allowance, Clock::time_point now) const;

    /// How many addresses are kept before those whose allowance has grown back whole are swept.
    static constexpr std::size_t kSweptAt = 4096;

    double most_;
    std::size_t sweptAt_ = kSweptAt;
    std::mutex lock_;
    std::unordered_map<Address, Allowance> byAddress_;
};

}  // namespace dashlings::server

#include "server/game/registrations.h"

#include <algorithm>

namespace dashlings::server {
namespace {

/// How many addresses are kept before those whose allowance has grown back whole are swept.
constexpr std::size_t kSweptAt = 4096;

}  // namespace

double Registrations::leftAt(const Allowance& allowance, Clock::time_point now) const {
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - allowance.at).count();
    return std::min(most_, allowance.left + minutes * most_);
}

bool Registrations::admit(Address address, Clock::time_point now) {
    const std::lock_guard lock(lock_);
    if (byAddress_.size() >= kSweptAt) {
        std::erase_if(byAddress_, [&](const auto& entry) { return leftAt(entry.second, now) >= most_; });
    }
    const auto [entry, isNew] = byAddress_.try_emplace(address, Allowance{most_, now});
    Allowance& allowance = entry->second;
    const double left = leftAt(allowance, now);
    if (left < 1) return false;
    allowance = {left - 1, now};
    return true;
}

}  // namespace dashlings::server

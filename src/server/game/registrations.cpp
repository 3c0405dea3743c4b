#include "server/game/registrations.h"

#include <algorithm>

namespace dashlings::server {

double Registrations::leftAt(const Allowance& allowance, Clock::time_point now) const {
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - allowance.at).count();
    return std::min(most_, allowance.left + minutes * most_);
}

bool Registrations::admit(Address address, Clock::time_point now) {
    const std::lock_guard lock(lock_);
    // Swept again only once it has doubled, so that a crowd of addresses that all register costs no sweep each time.
    if (byAddress_.size() >= sweptAt_) {
        std::erase_if(byAddress_, [&](const auto& entry) { return leftAt(entry.second, now) >= most_; });
        sweptAt_ = std::max(kSweptAt, 2 * byAddress_.size());
    }
    Allowance& allowance = byAddress_.try_emplace(address, Allowance{most_, now}).first->second;
    const double left = leftAt(allowance, now);
    if (left < 1) return false;
    allowance = {left - 1, now};
    return true;
}

}  // namespace dashlings::server

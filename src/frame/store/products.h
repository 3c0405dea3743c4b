#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dashlings {

struct Pack {
    enum class Kind { Gold, Tickets };

    std::string_view suffix;  ///< Of the product id, after the prefix of the settings.
    Kind kind;
    int amount;
    int purchasePoints;

    std::string productId(const std::string& prefix) const { return prefix + std::string(suffix); }
};

/// Product 1 is the first of these.
inline constexpr std::array<Pack, 6> kPacks{{
    {"012_gold00500", Pack::Kind::Gold, 500, 85},
    {"012_gold03000", Pack::Kind::Gold, 3000, 450},
    {"012_gold15000", Pack::Kind::Gold, 15000, 2000},
    {"012_ticket03", Pack::Kind::Tickets, 3, 85},
    {"012_ticket15", Pack::Kind::Tickets, 15, 400},
    {"012_ticket40", Pack::Kind::Tickets, 40, 1000},
}};

}  // namespace dashlings

/*
 * Holds the prices of clothes and shoes in gold, and the labels of the store's packs in money. The
 * callers get a number to charge or a view of labels to draw.
 */
#include "menus/home/prices.h"

#include <array>

#include "frame/store/products.h"

namespace dashlings::menus {
namespace {

constexpr std::array<int, kClothesCount> kClothesPrices{0, 100, 300, 900, 2500, 6000, 12000, 18000};
constexpr std::array<int, kShoesCount> kShoesPrices{0, 30, 150, 450, 1350, 3750, 9000};

using PackLabels = std::array<std::string_view, kPacks.size()>;
constexpr PackLabels kAndroidYen{"|99", "|450", "|2,000", "|99", "|400", "|1,000"};
constexpr PackLabels kYen{"|85", "|450", "|2,000", "|85", "|400", "|1,000"};
constexpr PackLabels kDollars{"0.99$", "4.99$", "22.99$", "0.99$", "3.99$", "11.99$"};

}  // namespace

// Numbers start at 1 and the tables at 0: clothes number 3 costs 300 and shoes number 3 cost 150.
// A number outside its table makes at() throw.
int itemPrice(EquipmentKind kind, int number) {
    switch (kind) {
        case EquipmentKind::Egg:
        case EquipmentKind::Pantsu: return kClothesPrices.at(number - 1);
        case EquipmentKind::EShoes:
        case EquipmentKind::PShoes: return kShoesPrices.at(number - 1);
        case EquipmentKind::Other: break;
    }
    return 0;
}

std::span<const std::string_view> packPriceLabels(DeviceKind device, Language lang) {
    // Android is decided first, so there the language makes no difference.
    if (device == DeviceKind::Android) return kAndroidYen;
    return lang == Language::Japanese ? kYen : kDollars;
}

}  // namespace dashlings::menus

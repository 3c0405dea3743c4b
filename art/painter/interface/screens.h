#pragma once

#include "painter/interface/widgets.h"

namespace dashlings::art {

inline constexpr Size kScreen{960, 640};

/// The three styles of digits and signs.
void addDigits(Catalogue& catalogue, const Widgets& ui);

/// The boot screen, the title, the name entry and the news.
void addOpening(Catalogue& catalogue, const Widgets& ui);

/// The home screen, and what the lobby shares with it.
void addHome(Catalogue& catalogue, const Widgets& ui);

void addRecords(Catalogue& catalogue, const Widgets& ui);
void addShop(Catalogue& catalogue, const Widgets& ui);
void addRanking(Catalogue& catalogue, const Widgets& ui);

/// The sheets of the tap effect and of the marks that ask for a second tap.
void addTapMarks(Catalogue& catalogue, const Widgets& ui);

/// A button that fills its picture and shows one icon.
void addIconButton(Catalogue& catalogue, const Widgets& ui, const std::string& path, Size size, std::string_view colour,
                   const std::string& icon, double degrees = 0);

}  // namespace dashlings::art

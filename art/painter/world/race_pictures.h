#pragma once

#include "painter/catalogue.h"
#include "painter/interface/widgets.h"

namespace dashlings::art {

/// The selectors for the stage and the start item.
void addLobby(Catalogue& catalogue, const Widgets& ui);

/// A picture of each course for the lobby. The plain pictures must be in the catalogue already.
void addPostcards(Catalogue& catalogue, const Widgets& ui);

/// What lies over a race: buttons, notices, marks and the progress bar.
void addControls(Catalogue& catalogue, const Widgets& ui);

/// The effects that have frames or share a drawing.
void addEffects(Catalogue& catalogue);

void addResult(Catalogue& catalogue, const Widgets& ui);

/// "1st" to "4th" in the colour of its medal, about the origin. The digit is `size` high.
Svg ordinal(const Widgets& ui, int place, double size);

}  // namespace dashlings::art

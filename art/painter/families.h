#pragma once

#include "painter/catalogue.h"

namespace dashlings::art {

// Each family of pictures is composed in a folder of its own.

/// The characters, their outfits and every picture that is mostly one of them.
void addCast(Catalogue& catalogue);

/// Menus, plates, buttons, digits and logos.
void addInterface(Catalogue& catalogue);

/// Ground, skies, items and effects.
void addWorld(Catalogue& catalogue);

}  // namespace dashlings::art

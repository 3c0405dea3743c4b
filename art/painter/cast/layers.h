#pragma once

#include "painter/catalogue.h"

namespace dashlings::art::cast {

/// Everything below image/player/: the bodies, and the clothes and shoes that the game lays over them.
void addLayers(Catalogue& catalogue);

}  // namespace dashlings::art::cast

#pragma once

#include "painter/svg.h"

namespace dashlings::art::cast {

/// Everything that `svg` covers, in one colour.
Svg silhouette(const Svg& svg, std::string_view colour);

/// Only as much of `svg` as lies within `shapes`, which have no paint of their own.
Svg inside(const Svg& svg, const Svg& shapes);

/// `svg` with a hole where `cover` is, so that it seems to lie behind a drawing that it is in fact laid over.
Svg behind(const Svg& svg, const Svg& cover);

}  // namespace dashlings::art::cast

#pragma once

#include "painter/interface/widgets.h"

namespace dashlings::art {

inline constexpr Size kBar{960, 100};
inline constexpr Size kBarButton{106, 100};
inline constexpr Box kBarButtonFace{5, 12, 96, 84};

struct Span {
    double left = 0;
    double right = 0;
};

/// The bar of the home screen, the lobby and the result, with its wells for the gold and the rating.
Svg bottomBar(const Widgets& ui, Span gold, Span rate);

Svg homeButton(const Widgets& ui, std::string_view colour);

}  // namespace dashlings::art

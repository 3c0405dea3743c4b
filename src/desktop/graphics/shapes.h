#pragma once

#include <cairo.h>

#include "engine/geometry.h"

namespace dashlings::desktop {

void setColor(cairo_t* cairo, Color color, float alpha = 1);

/// Adds the outline to the current path.
void addRoundedBox(cairo_t* cairo, const Rect& box, float radius);
void fillBox(cairo_t* cairo, const Rect& box, float radius, Color color, float alpha = 1);
void clipTo(cairo_t* cairo, const Rect& box);

}  // namespace dashlings::desktop

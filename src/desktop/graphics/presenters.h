#pragma once

#include <memory>

#include "desktop/graphics/canvas.h"

struct SDL_Window;

namespace dashlings::desktop {

/// Null where there is no graphics card: emulating one costs five times the memory of drawing with the processor.
/// Setting SDL_RENDER_DRIVER overrules that, and its value "software" chooses the processor.
std::unique_ptr<Presenter> newGpuPresenter(SDL_Window* window);

std::unique_ptr<Presenter> newSoftwarePresenter(SDL_Window* window);

}  // namespace dashlings::desktop

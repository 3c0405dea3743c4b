#pragma once

#include <string_view>

namespace dashlings::server {

/// The HTML behind the title screen's "more" button. The game's web view knows only simple CSS, and no scripts.
std::string_view recommendedPage();

}  // namespace dashlings::server

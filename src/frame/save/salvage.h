#pragma once

// Reading a JSON text that may have been cut off or have bytes gone bad.

#include <string_view>

#include <nlohmann/json.hpp>

namespace dashlings {

struct Salvage {
    /// Null when nothing reads.
    nlohmann::json value;
    /// Whether the text read as it stands.
    bool whole = false;
};

/// Takes every member and element that still reads in its own place. A value that runs into the end of the text is
/// left out, since "30" may be the start of 3000. Where damage may have eaten a bracket, a quote or a comma, each value
/// around it keeps only what came before; of the members after it, the outermost object takes those that are surely
/// its own. A keyed text with bytes that are no UTF-8 keeps them as U+FFFD.
Salvage salvageJson(std::string_view text);

}  // namespace dashlings

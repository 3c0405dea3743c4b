#pragma once

// Beside each section file lies a copy of the text that it was last written whole with, to take from what damage to
// the file loses.

#include <string>
#include <string_view>

#include "engine/platform/files.h"

namespace dashlings {

/// "data.txt.last" for "data.txt".
std::string lastGoodCopyOf(std::string_view file);

/// Writes the file, then its copy. False when the file itself was not written.
bool writeKeepingCopy(Files& files, std::string_view file, std::string_view text);

/// The copy's text; empty when there is none.
std::string readLastGoodCopy(Files& files, std::string_view file);

}  // namespace dashlings

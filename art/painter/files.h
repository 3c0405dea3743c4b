#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dashlings::art {

/// Throws if the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Makes the folders it needs. A reader sees the old file or the new one, never half of one. Throws on failure.
void replaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace dashlings::art

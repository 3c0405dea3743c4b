#pragma once

#include <string>

namespace dashlings::art {

/// The bytes of a PNG of an SVG file, at the size that file gives. Safe on any thread. Throws if the file is bad.
std::string renderPng(const std::string& document);

}  // namespace dashlings::art

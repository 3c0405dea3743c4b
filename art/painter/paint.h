#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "painter/catalogue.h"

namespace dashlings::art {

struct PaintReport {
    int painted = 0;
    int removed = 0;
    std::vector<std::string> failures;  ///< One line for each picture that could not be painted.
};

/// Brings the PNGs below `assets` up to date, on every core. The file `ledger` remembers what each was painted from,
/// so only changed pictures are painted again, and only files painted earlier are ever removed.
PaintReport paint(const Catalogue::Pictures& pictures, const std::filesystem::path& assets,
                  const std::filesystem::path& ledger);

}  // namespace dashlings::art

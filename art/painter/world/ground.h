#pragma once

#include <string>

#include "courses/outlines/outline.h"
#include "painter/part_sheet.h"

namespace dashlings::art {

/// What ground is made of: the parts of a sheet whose ids begin with one name. From back to front:
///
///     NAME-railing      stands behind the crest
///     NAME-sprig1...    plants and the like, set along the crest
///     NAME-fill         the inside
///     NAME-patch1...    wide, faint markings
///     NAME-treasure1... rare finds
///     NAME-buried1...   stones and grit
///     NAME-cover        the top layer and the shading
///
/// Only the fill and the cover are required. They and the railing are given three paths: `{body}`, the whole shape;
/// `{crest}`, the edges one can run on; and `{flanks}`, the other edges that show.
struct Material {
    const PartSheet& sheet;
    std::string name;
};

/// The sides on which a piece runs on into its neighbour. An upright edge there gets neither ink nor shade.
struct Joins {
    bool left = false;
    bool right = false;
};

/// The picture of an outline. Pictures with different `seed` texts are strewn differently.
Svg paintGround(const Outline& outline, const Material& material, Joins joins, const std::string& seed);

}  // namespace dashlings::art

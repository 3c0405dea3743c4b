#pragma once

#include <string>

#include "courses/outlines/edges.h"
#include "courses/outlines/outline.h"
#include "painter/part_sheet.h"

namespace dashlings::art {

/// What ground is made of: the parts of a sheet whose ids begin with one name. From back to front:
///
///     NAME-hanging1...  crags and roots, set along the underside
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

/// The picture of an outline. Pictures with different `seed` texts are strewn differently.
Svg paintGround(const Outline& outline, const Material& material, Joins joins, const std::string& seed);

/// How far a fringe's edge lies beyond the outline. It wanders between the two.
struct Overhang {
    double least;
    double most;
};

/// What lies behind that picture: the ground carried on a little beyond the sides that join and inked there, and
/// whatever hangs beneath it. An outline that joins has a crest, two upright sides and a level bottom.
Svg paintFringe(const Outline& outline, const Material& material, Joins joins, Overhang overhang,
                const std::string& seed);

}  // namespace dashlings::art

#pragma once

#include <string>
#include <string_view>

#include "courses/outlines/map.h"

namespace dashlings {

/// What courses are made of. Every map draws its own ground; the three obstacles look the same everywhere.
enum class Piece {
    Mountain1,
    Mountain2,
    Mountain3,
    Mountain4,
    Dan,   ///< A column in the middle of a run.
    DanL,  ///< A column whose left side shows.
    DanR,  ///< A column whose right side shows.
    DanB,  ///< A column with both sides showing.
    Floor,
    Iwa1,
    Iwa2,
    Iwa3,
    Hot,
    Hot2,    ///< The jump sensor over `Hot`. It has no picture.
    Block1,  ///< A round obstacle that takes many blows.
    Block2,  ///< A square obstacle that breaks at once.
    Block3,  ///< A wedge-shaped obstacle that breaks at once.
};

/// As its picture is named: "dan_l".
std::string_view nameOf(Piece piece);

/// The path of the piece's picture.
std::string piecePicture(Map map, Piece piece);

}  // namespace dashlings

/*
 * Gives a piece the name that its picture goes by, and builds the picture's path from it. The path
 * depends on the map except for the three obstacles, which have one picture for all maps.
 */
#include "courses/outlines/piece.h"

namespace dashlings {

std::string_view nameOf(Piece piece) {
    switch (piece) {
        case Piece::Mountain1: return "mountain1";
        case Piece::Mountain2: return "mountain2";
        case Piece::Mountain3: return "mountain3";
        case Piece::Mountain4: return "mountain4";
        case Piece::Dan: return "dan";
        case Piece::DanL: return "dan_l";
        case Piece::DanR: return "dan_r";
        case Piece::DanB: return "dan_b";
        case Piece::Floor: return "floor";
        case Piece::Iwa1: return "iwa1";
        case Piece::Iwa2: return "iwa2";
        case Piece::Iwa3: return "iwa3";
        case Piece::Hot: return "hot";
        case Piece::Hot2: return "hot2";
        case Piece::Block1: return "block1";
        case Piece::Block2: return "block2";
        case Piece::Block3: return "block3";
    }
    // Reached only by a value outside the enum, whose name is then empty.
    return {};
}

std::string piecePicture(Map map, Piece piece) {
    // `Block1` gives "image/stage/block1.png" on every map, while `Dan` in the desert gives
    // "image/stage/desert/dan.png".
    const bool obstacle = piece == Piece::Block1 || piece == Piece::Block2 || piece == Piece::Block3;
    return obstacle ? "image/stage/" + std::string(nameOf(piece)) + ".png" : mapPicture(map, nameOf(piece));
}

}  // namespace dashlings

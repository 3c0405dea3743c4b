#include "courses/outlines/shape_tables.h"

namespace dashlings {

std::vector<Outline> shape_mountain() {
    // clang-format off
    return {
        // A long slope that rises to the right and ends in a cliff.
        {.piece = Piece::Mountain1, .width = 1024, .height = 512,
         .rim = {{-512, 255.5}, {-290, 186}, {-110, 62}, {170, -128}, {340, -188}, {511.5, -200},
                 {511.5, 255.5}},
         .cuts = {{2, 3, 4, 5, 6}, {0, 1, 6}, {1, 2, 6}}},
        // A slope that falls to the right, to just above where `mountain4` begins.
        {.piece = Piece::Mountain2, .width = 512, .height = 512,
         .rim = {{-256.5, -176}, {-195, -182.5}, {-120, -168}, {-40, -125}, {70, -25}, {130, 14},
                 {190, 33}, {255.5, 39}, {255.5, 235}, {235, 255.5}, {-256.5, 255.5}},
         .cuts = {{4, 5, 8, 9, 10}, {5, 6, 8}, {6, 7, 8}, {0, 1, 2, 3, 4, 10}}},
        // A low, wide mound.
        {.piece = Piece::Mountain3, .width = 1024, .height = 256,
         .rim = {{-512.5, 104}, {-400, 80}, {-290, 26}, {-160, -38}, {-20, -61.5}, {130, -46}, {280, 16},
                 {400, 78}, {511.5, 104}, {420, 124}, {0, 127.5}, {-420, 124}},
         .cuts = {{0, 1, 11}, {1, 2, 10, 11}, {2, 3, 4, 5, 6, 7}, {2, 7, 9, 10}, {7, 8, 9}}},
        // A short slope that rises to the right, to just above where `mountain2` begins.
        {.piece = Piece::Mountain4, .width = 512, .height = 512,
         .rim = {{-255, 45}, {-190, 37}, {-130, 15}, {-70, -25}, {40, -125}, {135, -172}, {225, -182.5},
                 {255.5, -182}, {255.5, 255.5}, {-235, 255.5}, {-255, 235}},
         .cuts = {{2, 3, 7, 8, 9}, {0, 1, 9}, {0, 9, 10}, {3, 4, 5, 6, 7}, {1, 2, 9}}},
        // A column. Runs of them make steps and plateaus.
        {.piece = Piece::Dan, .width = 256, .height = 512,
         .rim = {{-128.5, -231}, {84, -240.5}, {127, -240.5}, {127.5, -237}, {127.5, 255}, {-128, 255.5}},
         .cuts = {{0, 1, 2, 3, 4, 5}}},
        // A thin platform.
        {.piece = Piece::Floor, .width = 512, .height = 32,
         .rim = {{-254, -11.5}, {255, -16.5}, {255.5, 14}, {-255, 15.5}, {-256.5, 12}},
         .cuts = {{2, 3, 0, 1}, {0, 3, 4}}},
        // A low rock.
        {.piece = Piece::Iwa1, .width = 512, .height = 256,
         .rim = {{-256.5, 102}, {-212, 66}, {-140, 42}, {-60, 31.5}, {10, 36}, {58, 50}, {120, 44},
                 {196, 58}, {255.5, 98}, {222, 120}, {110, 127.5}, {-120, 127.5}, {-226, 121}},
         .cuts = {{0, 1, 2, 3, 4, 5, 10, 11}, {5, 6, 7, 8, 10}, {0, 11, 12}, {8, 9, 10}}},
        // A wide, low rock.
        {.piece = Piece::Iwa2, .width = 1024, .height = 512,
         .rim = {{-508, 230}, {-372, 146}, {-228, 124}, {-104, 66}, {60, 53.5}, {250, 84}, {410, 150},
                 {509, 232}, {440, 255.5}, {-450, 255.5}},
         .cuts = {{2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2}, {0, 2, 9}}},
        shapeBlock3(),
    };
    // clang-format on
}

}  // namespace dashlings

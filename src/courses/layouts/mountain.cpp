#include "courses/layouts/stages.h"

namespace dashlings::layouts {

using enum Piece;

// clang-format off

/// The first course: the road is open almost all the way, and whatever floats above it is within easy reach.
Layout stage1() {
    return {
        .behindRoad = {
            block(Floor, 953, 1743),
            // A floating hill, split at its top, and two platforms beyond it over a mound.
            block(Mountain1, 2030, 1255), block(Mountain2, 3153, 1255),
            block(Floor, 3950, 1410), block(Floor, 4565, 1285), block(Mountain3, 4090, 1665),
            // A ramp, from whose top a rock and a platform lead to the second floating hill.
            block(Mountain4, 5626, 1595), block(DanB, 6115, 1649), block(DanB, 6346, 1757),
            block(Iwa1, 7011, 1477), block(Floor, 7690, 1600),
            block(Mountain1, 9090, 1221), block(Mountain2, 10230, 1157),
            // Everyone crosses this hill and its two steps.
            block(Mountain1, 11257, 1465), block(Mountain2, 12273, 1452),
            block(Dan, 12779, 1725), block(DanB, 13015, 1621),
            // Who keeps to the platforms is spared the climb of the last mound.
            block(Floor, 13480, 1560), block(Floor, 14230, 1490), block(Iwa2, 14285, 1501),
            block(DanL, 15090, 1705), block(DanR, 15788, 1813), block(DanR, 15557, 1730), block(DanB, 15322, 1621),
            block(Iwa1, 16235, 1419), block(Floor, 16925, 1613),
        },
        .beforeRoad = {
            pickup(2113, 1621, kCentred), pickup(3105, 1250, kCentred), pickup(3100, 1830, kCentred),
            pickup(1209, 1678, {Anchor::Centre, Anchor::AboveRoad}),
            pickup(4000, 1833, kCentred), pickup(4820, 1249, kCentred), pickup(5356, 1830, kCentred),
            pickup(6200, 1620, kCentred), pickup(7300, 1595, kCentred), pickup(8260, 1550, kCentred),
            pickup(10040, 1249, kCentred), pickup(10930, 1830, kCentred), pickup(11950, 1540, kCentred),
            pickup(13100, 1590, kCentred), pickup(13990, 1785, kCentred), pickup(14640, 1450, kCentred),
            pickup(16400, 1545, kCentred), pickup(17181, 1830, kCentred),

            obstacle(Block3, 1900, 1805),  // A springboard to the first floating hill.
            obstacle(Block1, 2900, 1287, kCentred), obstacle(Block1, 3800, 1853, kCentred),
            obstacle(Block1, 4660, 1704, kCentred),
            obstacle(Block2, 5266, 1282, kCentred), obstacle(Block2, 5266, 1282, kCentred),
            obstacle(Block1, 6330, 1630, kCentred),
            obstacle(Block3, 6830, 1805, {Anchor::Centre, Anchor::Corner}),
            obstacle(Block1, 7900, 1853, kCentred),
            obstacle(Block2, 8386, 1550, kCentred), obstacle(Block2, 8597, 1498, kCentred),
            obstacle(Block1, 9876, 1277, kCentred), obstacle(Block2, 10500, 1868, kCentred),
            obstacle(Block2, 12200, 1504, kCentred), obstacle(Block1, 13230, 1602, kCentred),
            obstacle(Block2, 13850, 1538, kCentred), obstacle(Block2, 14110, 1530, kCentred),
            obstacle(Block1, 14200, 1853, kCentred), obstacle(Block1, 15500, 1602, kCentred),
            obstacle(Block3, 15960, 1791, kCentred),
            obstacle(Block2, 16480, 1868, kCentred), obstacle(Block1, 16900, 1853, kCentred),
            obstacle(Block2, 17300, 1591, kCentred), obstacle(Block1, 17659, 1853, kCentred),
        },
    };
}

/// From cliff to cliff. The low route has one wall after another to climb; the high one flies over them.
Layout stage2() {
    return {
        .behindRoad = {
            // The starting cliff.
            block(Dan, 0, 1408), block(Dan, 256, 1408),
            block(Mountain2, 512, 1408), block(Mountain4, 1024, 1408), block(Mountain2, 1536, 1408),
            block(Dan, 2048, 1687), block(DanL, 2289, 1408), block(DanR, 2545, 1408), block(Mountain3, 2811, 1664),
            // The stair into the sky is for a racer with a wing, or one who catches the boulder hanging beneath it.
            block(Floor, 907, 1060), block(Floor, 1568, 925), block(Floor, 2488, 720), block(Floor, 3112, 720),
            block(Iwa2, 4859, 1408), block(Mountain1, 5479, 759), block(Mountain3, 7073, 961),
            block(Mountain1, 7931, 1408), block(Iwa1, 8419, 864), block(Mountain2, 9467, 1408),
            // A second way up.
            block(Floor, 10651, 1394), block(Floor, 11233, 1222), block(DanL, 11515, 1664), block(DanB, 11746, 1408),
            block(Mountain3, 12171, 864),
            // The ridge, and the islands above it.
            block(Mountain4, 13603, 1596), block(DanL, 14100, 1408), block(Dan, 14356, 1408), block(DanR, 14612, 1408),
            block(Mountain4, 14858, 1408), block(Mountain2, 15365, 1408), block(Mountain4, 15872, 1408),
            block(Mountain2, 16379, 1408), block(DanB, 16871, 1408), block(DanR, 17107, 1664),
            block(Iwa1, 13862, 764), block(Iwa1, 14696, 864), block(Floor, 15685, 855), block(Floor, 16527, 769),
            block(Iwa1, 17605, 948),
            // The goal's cliff.
            block(DanL, 18405, 1664), block(DanL, 18641, 1408), block(Dan, 18897, 1408), block(Dan, 19153, 1408),
        },
        .beforeRoad = {
            pickup(957, 1420), pickup(1286, 1470), pickup(2400, 1355), pickup(3330, 657), pickup(5857, 990),
            pickup(6700, 1817), pickup(7540, 960), pickup(7880, 1800), pickup(9200, 1785), pickup(11420, 1155),
            pickup(12662, 840), pickup(12664, 1727), pickup(14090, 860), pickup(15200, 1425), pickup(16740, 705),
            pickup(17816, 1042), pickup(17835, 1805),

            // The square blocks in the air are stepping stones.
            obstacle(Block2, 2174, 787), obstacle(Block1, 2740, 1050), obstacle(Block1, 2885, 646),
            obstacle(Block2, 4520, 1010), obstacle(Block1, 6250, 1820), obstacle(Block1, 7150, 1820),
            obstacle(Block2, 9190, 1363), obstacle(Block2, 10350, 1844), obstacle(Block2, 11930, 1180),
            obstacle(Block2, 12840, 1844), obstacle(Block2, 13520, 1040), obstacle(Block2, 17305, 900),
        },
        .startGroundY = 1418,
        .goalGroundY = 1418,
    };
}

/// Three storeys: the road, a chain of floating hills, and the summit for those who catch the first rock.
Layout stage3() {
    return {
        .behindRoad = {
            block(Mountain1, 862, 1408), block(Dan, 1886, 1664), block(Dan, 2142, 1664), block(Dan, 2398, 1664),
            block(DanL, 2634, 1408), block(DanR, 2890, 1408),
            // The summit.
            block(Iwa1, 1886, 976), block(DanL, 2508, 654), block(DanL, 2739, 542), block(DanB, 2970, 459),
            block(Floor, 3355, 703), block(Floor, 3930, 764), block(Floor, 4551, 630),
            // The floating hills, with mounds and a low platform beneath.
            block(Iwa2, 3675, 878), block(Mountain3, 3674, 1664), block(Mountain1, 4888, 1200),
            block(Mountain2, 5911, 1022), block(Mountain3, 6041, 1664), block(Mountain4, 6718, 1022),
            block(Floor, 7512, 886), block(Floor, 7719, 1664), block(Iwa1, 9575, 1664),
            block(Mountain1, 9604, 861), block(Mountain1, 10874, 530),
            // Steps up to a lone pillar.
            block(DanL, 10500, 1664), block(Dan, 10756, 1664), block(DanL, 10992, 1597), block(DanR, 11247, 1597),
            block(DanB, 11799, 1408),
            block(Floor, 12218, 904), block(Mountain3, 12315, 1367), block(Floor, 12792, 961),
            block(Iwa2, 13526, 1408), block(Floor, 13719, 833), block(Mountain3, 14370, 939),
            block(Floor, 14896, 1636), block(Floor, 15532, 1549),
            // The climb to the goal.
            block(Mountain1, 16896, 1408), block(Dan, 17920, 1605), block(Dan, 18176, 1605), block(Dan, 18432, 1605),
            block(Dan, 18688, 1605), block(Dan, 18944, 1605),
        },
        .beforeRoad = {
            pickup(2103, 1070), pickup(2253, 1615), pickup(2867, 485), pickup(4130, 700), pickup(4750, 1807),
            pickup(5410, 1350), pickup(5900, 1800), pickup(6270, 1723), pickup(7750, 822), pickup(8450, 1794),
            pickup(10463, 855), pickup(12832, 1325), pickup(12838, 1797), pickup(14850, 940), pickup(16495, 1800),

            obstacle(Block2, 713, 1845), obstacle(Block1, 3703, 641), obstacle(Block2, 4894, 1845),
            obstacle(Block1, 5467, 1264, {Anchor::FullSize, Anchor::FullSize}),
            obstacle(Block2, 6545, 1322), obstacle(Block2, 7495, 1845),
            obstacle(Block2, 8520, 1060), obstacle(Block2, 9060, 1230),  // Across the widest gap of the high route.
            obstacle(Block2, 11630, 1523),
            obstacle(Block1, 15716, 1466, {Anchor::FullSize, Anchor::FullSize}),
            obstacle(Block2, 16395, 1350), obstacle(Block2, 16640, 1249), obstacle(Block2, 16882, 1134),
        },
        .goalGroundY = 1615,
    };
}

// clang-format on

}  // namespace dashlings::layouts

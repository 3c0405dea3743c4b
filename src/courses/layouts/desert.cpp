/*
 * Builds three courses as plain data: each function returns a Layout whose records come from the
 * small constexpr helpers of stages.h, and kCourses holds a pointer to each function beside its
 * stage number. No function here calls another or keeps state, so a course can be changed alone. Y
 * grows downward, so the smaller number is the higher place. Fields of Layout that a course does
 * not name keep their defaults, and those it names must stay in the order in which Layout declares
 * them, or the initializer does not compile.
 */
#include "courses/layouts/stages.h"

namespace dashlings::layouts {

using enum Piece;

// clang-format off

/// Dunes and rocks, then four pits of hot ground between sandstone steps.
Layout stage6() {
    // Each jumpGround is one record that carries the Hot piece itself, and two of them make a pit:
    // 8975 and 9487 stand 512 apart at the same 1408. Steps are built from column pieces by their
    // open sides: outside the mountain DanL joins on its right, DanR on its left, Dan on both and
    // DanB on neither. So 17432, 17675 and 17918 at 1620 read DanL, Dan, DanR, while the climb
    // 15700, 15936, 16172 starts each higher level with a closed left side. The moving obstacle's
    // 1457 is its bottom edge, not its top.
    return {
        .behindRoad = {
            block(Floor, 779, 1250), block(Mountain1, 1477, 1408), block(Mountain2, 2131, 1262),
            block(Iwa2, 3409, 1664), block(Iwa2, 4123, 1664),
            // A slab and two mounds carry the high route over the tall rock.
            block(Mountain3, 4898, 1257), block(Floor, 5857, 1032), block(Iwa1, 6525, 1408), block(Floor, 7156, 1152),
            block(DanL, 7961, 1740), block(DanB, 8217, 1610), block(Mountain1, 8473, 1408),
            // From the steps between the first two pits, floating rocks lead past the second.
            block(DanL, 9999, 1664), block(DanB, 10235, 1560),
            block(Iwa2, 10789, 1229), block(Iwa1, 11454, 883), block(Mountain3, 11514, 1408),
            block(Floor, 12836, 1234), block(Floor, 13333, 1234),
            block(DanL, 13934, 1664), block(DanL, 14178, 1560), block(DanR, 14423, 1560),
            block(DanL, 15700, 1664), block(DanL, 15936, 1582), block(DanB, 16172, 1479), block(Floor, 16708, 972),
            block(DanL, 17432, 1620), block(Dan, 17675, 1620), block(DanR, 17918, 1620),
        },
        .beforeRoad = {
            jumpGround(8975, 1408), jumpGround(9487, 1408), jumpGround(10491, 1408), jumpGround(11002, 1408),
            jumpGround(14679, 1408), jumpGround(15188, 1408), jumpGround(16428, 1408), jumpGround(16940, 1408),

            pickup(994, 1550), pickup(2610, 1430), pickup(3640, 1725), pickup(5391, 1357), pickup(5391, 1796),
            pickup(7380, 1368), pickup(7380, 1802), pickup(10065, 1620), pickup(11020, 1295), pickup(11850, 1128),
            pickup(12587, 1810), pickup(14480, 1515), pickup(16938, 1270),

            obstacle(Block1, 1316, 1840), obstacle(Block2, 1416, 1459), obstacle(Block2, 1545, 1430),
            obstacle(Block1, 2245, 1332), obstacle(Block2, 2538, 1870),
            obstacle(Block2, 3125, 1440), obstacle(Block2, 3264, 1459), obstacle(Block2, 6050, 1352),
            obstacle(Block1, 6246, 1840), obstacle(Block2, 6411, 1400), obstacle(Block2, 6664, 1420),
            obstacle(Block2, 10630, 1459), obstacle(Block2, 11370, 1300),
            obstacle(Block2, 12128, 1101), obstacle(Block2, 12288, 1180), obstacle(Block1, 13306, 1838),
            obstacle(Block2, 16560, 1440), obstacle(Block2, 17460, 1400),

            movingPickup(3989, 1724, upAndDown(240, 3.2f)), movingPickup(8153, 1533, sideways(300, 4)),
            movingObstacle(18029, 1457, upAndDown(300, 4), 2),
        },
        .logsRoad = true,
    };
}

/// A long high route that opens with the first jump of the race, and a plateau to finish on.
Layout stage7() {
    // A hot platform here takes two records, a Hot block and a jumpSensor, as at 3459, 763 where
    // both share one point; move one and the other has to be moved by hand. The plateau climbs 256
    // units from 1664 to 1408 at x 15622, where a DanL shows its left side, and then runs on in
    // Dan columns to 18942 without a DanR to close it. The goalGroundY of 1430 is written
    // separately and not derived from those columns, so a plateau at another height needs a new
    // value there too.
    return {
        .behindRoad = {
            // Up to the two hot platforms, which throw a racer on to the slab.
            block(Mountain1, 770, 1262), block(Mountain2, 1282, 1114),
            block(Floor, 2371, 1023), block(Floor, 2827, 942),
            block(Mountain1, 3460, 1470), block(Iwa2, 4350, 1664), block(Mountain3, 5130, 1150),
            block(Mountain1, 6380, 900), block(Iwa1, 6500, 1520), block(Floor, 7072, 700), block(Floor, 7830, 660),
            block(Iwa2, 8480, 1020), block(Iwa2, 9250, 1090),
            // A dune and a table rock lift the low route to the twin slabs.
            block(Mountain1, 8850, 1408), block(DanL, 9290, 1570), block(DanR, 9546, 1570), block(Iwa2, 10150, 1400),
            block(Iwa1, 11024, 1664), block(Mountain3, 11109, 1173), block(Iwa1, 11751, 1664),
            block(Mountain3, 12165, 1173), block(Iwa2, 13400, 1500),
            // The plateau.
            block(DanL, 15130, 1664), block(Dan, 15386, 1664), block(DanL, 15622, 1408), block(Dan, 15878, 1408),
            block(Dan, 16134, 1408), block(Dan, 16390, 1408), block(Dan, 16646, 1408), block(Dan, 16899, 1408),
            block(Dan, 17155, 1408), block(Dan, 17411, 1408), block(Dan, 17667, 1408), block(Dan, 17918, 1408),
            block(Dan, 18174, 1408), block(Dan, 18430, 1408), block(Dan, 18686, 1408), block(Dan, 18942, 1408),
            block(Floor, 16131, 915), block(Floor, 16515, 825), block(Iwa1, 16971, 890),
        },
        .beforeRoad = {
            block(Hot, 3459, 763), jumpSensor(3459, 763), block(Hot, 3971, 634), jumpSensor(3971, 634),
            block(Hot, 7659, 1512), jumpSensor(7659, 1512), block(Hot, 14617, 1512), jumpSensor(14597, 1512),

            pickup(1589, 1811), pickup(1771, 1285), pickup(4180, 923), pickup(5612, 1337), pickup(5623, 1796),
            pickup(7981, 953), pickup(7899, 1732), pickup(11604, 1365), pickup(12650, 1800), pickup(13620, 1565),
            pickup(14830, 1700), pickup(16290, 1215), pickup(17567, 1360),

            obstacle(Block2, 1208, 1400), obstacle(Block2, 2550, 1841), obstacle(Block2, 3020, 1261),
            obstacle(Block1, 3383, 1832), obstacle(Block1, 5770, 1340), obstacle(Block2, 6150, 1841),
            obstacle(Block2, 7250, 1019),
            obstacle(Block2, 7498, 1131), obstacle(Block2, 7610, 1179), obstacle(Block2, 7694, 1253),
            obstacle(Block2, 8500, 1841), obstacle(Block2, 9610, 1182), obstacle(Block2, 10880, 1560),
            obstacle(Block1, 11758, 1828), obstacle(Block1, 12177, 1830), obstacle(Block1, 12640, 1364),
            obstacle(Block2, 13270, 1841),
            obstacle(Block2, 14014, 1549), obstacle(Block2, 14142, 1471), obstacle(Block2, 14284, 1433),
            obstacle(Block1, 15332, 1616),

            movingPickup(3967, 1485, upAndDown(200, 2.5f)), movingPickup(9520, 1489, sideways(360, 4.8f)),
        },
        .goalGroundY = 1430,
    };
}

/// Hot from the first step. The routes part at a cluster of rocks and meet again on the last stair.
Layout stage8() {
    // Every Hot block is followed by a jumpSensor at the same point, and the two must move
    // together. The bed of embers is four such pairs at 1510, spaced 512 apart from 8451 to 9987.
    // The gate is two rows of columns that share their x at 5339, 5575, 5831 and 6077: the roof
    // lies at 850 over the floor at 1633, which leaves 783 between their top corners, so shift
    // both rows alike. Each route has its own pickup there, at 786 above the roof and 1566 above
    // the floor. The last stair rises from 1706 to 1428 and then 1377.
    return {
        .behindRoad = {
            block(Mountain3, 838, 1266), block(Mountain2, 2010, 1560),
            block(DanL, 2624, 1640), block(Dan, 2880, 1640),
            block(DanL, 3116, 1520), block(Dan, 3372, 1520), block(DanR, 3628, 1520),
            // Up the rocks to the roof of the gate, or down and through it.
            block(Iwa2, 4618, 1060), block(Iwa2, 4420, 1180), block(Iwa2, 4059, 1300), block(Iwa2, 4160, 1664),
            block(DanL, 5339, 1020), block(DanL, 5575, 850), block(Dan, 5831, 850), block(DanR, 6077, 850),
            block(DanL, 5083, 1715), block(Dan, 5339, 1715),
            block(DanL, 5575, 1633), block(Dan, 5831, 1633), block(DanR, 6077, 1633),
            block(Iwa1, 6560, 1520), block(Floor, 6700, 700), block(Iwa2, 7120, 1664), block(Mountain1, 7640, 1540),
            // Three rocks over the long bed of embers are a second chance at the high route.
            block(Mountain3, 8620, 900), block(Iwa2, 8555, 1496), block(Iwa2, 9137, 1450), block(Iwa2, 9697, 1375),
            block(Mountain2, 10420, 1000), block(Iwa1, 10950, 1560), block(Floor, 11500, 760),
            block(Floor, 11726, 1463), block(Floor, 12130, 1463), block(Floor, 12034, 689), block(Floor, 12438, 689),
            block(Iwa1, 12900, 1480), block(Floor, 13050, 800),
            // The last stair.
            block(DanL, 13669, 1706), block(Dan, 13925, 1706), block(Dan, 14181, 1706),
            block(DanL, 14437, 1428), block(Dan, 14683, 1428), block(Dan, 14929, 1428),
            block(DanL, 15165, 1377), block(DanR, 15420, 1377),
            block(Iwa1, 16260, 1100), block(Mountain3, 16912, 1408),
        },
        .beforeRoad = {
            block(Hot, 838, 1512), jumpSensor(838, 1512), block(Hot, 1350, 1512), jumpSensor(1350, 1512),
            block(Hot, 7365, 852), jumpSensor(7365, 852), block(Hot, 7877, 852), jumpSensor(7877, 852),
            block(Hot, 8451, 1510), jumpSensor(8451, 1510), block(Hot, 8963, 1510), jumpSensor(8963, 1510),
            block(Hot, 9475, 1510), jumpSensor(9475, 1510), block(Hot, 9987, 1510), jumpSensor(9987, 1510),
            block(Hot, 15656, 1044), jumpSensor(15656, 1044),

            pickup(1644, 1490), pickup(2900, 1595), pickup(4400, 1735), pickup(5911, 786), pickup(5998, 1566),
            pickup(7839, 1143), pickup(8050, 1655), pickup(12442, 1030), pickup(13500, 1809), pickup(14760, 1385),
            pickup(16608, 1270),

            obstacle(Block2, 669, 1721), obstacle(Block2, 1330, 1478), obstacle(Block2, 3330, 1495),
            obstacle(Block1, 3720, 1474), obstacle(Block1, 5400, 1671), obstacle(Block2, 6200, 824),
            obstacle(Block2, 6890, 1019), obstacle(Block2, 7700, 1841), obstacle(Block2, 9110, 1112),
            obstacle(Block2, 9860, 1230), obstacle(Block2, 10140, 1200), obstacle(Block2, 10690, 1841),
            obstacle(Block2, 11690, 1079), obstacle(Block1, 11900, 1761), obstacle(Block1, 12653, 943),
            obstacle(Block1, 13230, 1098), obstacle(Block2, 13800, 1682),
            obstacle(Block2, 13986, 1293), obstacle(Block2, 14088, 1241), obstacle(Block2, 14193, 1209),
            obstacle(Block1, 15256, 1333),

            movingPickup(4077, 1695, upAndDown(280, 6)), movingPickup(10695, 1617, sideways(400, 5.5f)),
        },
        .logsRoad = true,
    };
}

// clang-format on

}  // namespace dashlings::layouts

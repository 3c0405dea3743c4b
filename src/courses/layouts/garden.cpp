/*
 * Lays out three courses around water, each as a Layout returned by value and reached through its
 * entry in kCourses. A pond is a row of water records, and both water and koi take no height,
 * because their helpers fix it at kPondTop, 1664. Ponds, the koi in them and the bridges or stones
 * over them are separate records tied only by their x, so moving a pond means moving all of these.
 * Bridges and rocks go in behindRoad, and water, koi, pickups and obstacles in beforeRoad.
 */
#include "courses/layouts/stages.h"

namespace dashlings::layouts {

using enum Piece;

// clang-format off

/// Three ponds, each with a dry way across: bridges, stepping stones, and bridges again.
Layout stage11() {
    // Each pond is three water records 256 apart. The second, from 11211, has no koi and no
    // bridge: its way across is the five Block2 obstacles from 11192 to 11981, about 197 apart,
    // the middle one at 1505 and so 159 above the water's top. In the third pond each koi shares
    // its x with a water record, and the middle one has a first delay of 1.5 seconds where its
    // neighbours have 0, so they do not all start together.
    return {
        .behindRoad = {
            block(Mountain1, 804, 1408), block(Mountain2, 2199, 1359), block(Iwa1, 3243, 1664),
            block(Floor, 3446, 1334), block(Floor, 3987, 1292), block(Dan, 4812, 1408), block(Mountain3, 5317, 1418),
            // Over the first pond.
            block(Floor, 6632, 1340), block(Floor, 7217, 1238),
            block(Iwa3, 7545, 1428), block(Iwa1, 7877, 1042), block(Mountain3, 8569, 1664),
            block(Mountain2, 10017, 1478), block(Mountain1, 12253, 1408),
            // Over the third pond, to the top of the wall behind it.
            block(Floor, 13470, 1402), block(Floor, 14052, 1318), block(Floor, 14658, 1240),
            block(Dan, 15266, 1408), block(Dan, 15522, 1408), block(Iwa1, 16241, 1494), block(Iwa1, 16753, 1418),
        },
        .beforeRoad = {
            water(6576), water(6832), water(7088),
            water(11211), water(11467), water(11723),
            water(13858), water(14114), water(14370),

            pickup(2673, 1290), pickup(2673, 1803), pickup(4400, 1808), pickup(5950, 1370), pickup(7400, 1207),
            pickup(10539, 1810), pickup(12620, 1664), pickup(13560, 1813), pickup(16650, 1520), pickup(16983, 1808),

            obstacle(Block1, 4092, 1833), obstacle(Block1, 4230, 1250),
            obstacle(Block2, 4634, 1205), obstacle(Block2, 4801, 1157), obstacle(Block2, 4968, 1135),
            obstacle(Block2, 5138, 1158),
            obstacle(Block1, 6870, 1298), obstacle(Block1, 9779, 1827), obstacle(Block2, 10670, 1462),
            obstacle(Block2, 11192, 1555), obstacle(Block2, 11389, 1520), obstacle(Block2, 11586, 1505),
            obstacle(Block2, 11783, 1520), obstacle(Block2, 11981, 1511),
            obstacle(Block1, 16456, 1483), obstacle(Block2, 16452, 1852), obstacle(Block2, 17865, 1841),

            koi(6832, popUp(0, 1.5f), 1),
            koi(13858, popUp(0, 1.5f), 1), koi(14114, popUp(1.5f, 1.5f), 1), koi(14370, popUp(0, 1.5f), 1),
        },
    };
}

/// The course of bridges, which end in two tiers.
Layout stage12() {
    // The ponds are two, four and five water records long, at a step of 256. Koi sit at the second
    // and fourth records of the last pond with equal timing, so they start together. The two tiers
    // at the end are interleaved in the list by x, and only y tells them apart: 1477, 1565 and
    // 1626 are the lower bridges, 1007, 971 and 1305 the upper ones. Three Block2 obstacles at
    // 1169, 1124 and 1082 climb towards the upper tier. The moving obstacle's 1758 is its bottom
    // edge.
    return {
        .behindRoad = {
            block(Mountain2, 708, 1664), block(Iwa3, 1856, 1284), block(Dan, 3147, 1408),
            block(Floor, 3551, 1401), block(Floor, 4090, 1352), block(Floor, 4751, 1617), block(Mountain3, 5491, 1664),
            block(Iwa1, 6665, 1505), block(Iwa1, 7251, 1405), block(Mountain1, 7945, 1105), block(Iwa2, 9472, 1664),
            // Off the hill and up the bridges: the road below ends at a wall.
            block(Mountain2, 11526, 1664), block(Floor, 12328, 1700), block(Floor, 12859, 1656),
            block(Floor, 13429, 1535), block(Iwa3, 13938, 1127), block(Mountain2, 14798, 1134), block(Dan, 15417, 1408),
            block(Floor, 15718, 1477), block(Floor, 16233, 1565), block(Floor, 16440, 1007), block(Floor, 16787, 1626),
            block(Floor, 16973, 971), block(Floor, 17567, 1305), block(Mountain3, 17368, 1664),
        },
        .beforeRoad = {
            water(3403), water(3659),
            water(4467), water(4723), water(4979), water(5235),
            water(9976), water(10232), water(10488), water(10744), water(11000),

            pickup(2549, 1415), pickup(2549, 1808), pickup(4480, 1317), pickup(6560, 1810), pickup(8410, 1320),
            pickup(8959, 1805), pickup(11150, 1681), pickup(14319, 1802), pickup(16438, 1528), pickup(17000, 1808),

            obstacle(Block2, 4732, 1291), obstacle(Block2, 4884, 1335), obstacle(Block2, 5039, 1388),
            obstacle(Block1, 5075, 1818), obstacle(Block2, 6910, 1512), obstacle(Block2, 8623, 1219),
            obstacle(Block1, 9228, 1829), obstacle(Block1, 13080, 1614),
            obstacle(Block2, 15984, 1169), obstacle(Block2, 16137, 1124), obstacle(Block2, 16292, 1082),
            obstacle(Block1, 16103, 1434), obstacle(Block1, 18029, 1622),

            koi(10232, popUp(0, 1.5f), 1), koi(10744, popUp(0, 1.5f), 1),
            movingObstacle(14202, 1758, upAndDown(210, 3.2f), 1),
        },
    };
}

/// The last course: a high route of great rocks, and then a lake of koi with nothing over it.
Layout stage13() {
    // The wall's point is its centre, unlike the corners of the blocks around it. The lake's
    // second water record follows the first by 176 and the later ones by 255 or 256, while the
    // first five koi keep an even 256 from 15586, so their x must not be read off the water. Their
    // first delays alternate between 0 and 2.5 seconds. The last arguments of koi and moving
    // obstacles run from 13 to 23 in list order without a repeat.
    return {
        .behindRoad = {
            block(Floor, 1414, 1711), block(Floor, 1916, 1645),
            block(Dan, 2681, 1408), block(Dan, 2937, 1408), block(Dan, 3193, 1408), block(Dan, 3449, 1408),
            block(Dan, 3705, 1408), block(Floor, 3350, 1336), block(Floor, 3918, 1241),
            // The high route.
            block(Mountain1, 4109, 1092), wall(4980, 1513), block(Iwa2, 4958, 1382), block(Iwa3, 5462, 1176),
            block(Mountain2, 6310, 1171), block(Iwa1, 7165, 1664), block(Mountain1, 7675, 1408),
            block(Floor, 7630, 1192), block(Floor, 8257, 1132), block(Floor, 9057, 1132), block(Mountain2, 9483, 1664),
            block(Iwa3, 9915, 856), block(Iwa3, 10854, 768),
            // The wall across the low route, and the rocks down from it.
            block(Dan, 10493, 1408), block(Dan, 10749, 1408), block(Dan, 11005, 1319), block(Dan, 11261, 1319),
            block(Dan, 11517, 1319), block(Iwa1, 11773, 1567), block(Iwa1, 12284, 1567), block(Iwa1, 12794, 1664),
            block(Mountain1, 12083, 736), block(Iwa2, 13370, 770), block(Mountain2, 13446, 1461),
            block(Iwa3, 14486, 1408), block(Floor, 13950, 791), block(Floor, 14527, 865),
            // Beyond the lake.
            block(Iwa1, 17936, 1664), block(Dan, 18432, 1408), block(Dan, 18688, 1408), block(Dan, 18944, 1408),
        },
        .beforeRoad = {
            water(902), water(1158),
            water(8715), water(8971), water(9227),
            water(15586), water(15762), water(16018), water(16274), water(16529), water(16785), water(17040),
            water(17296), water(17552),

            pickup(1835, 1574), pickup(3557, 1422), pickup(4780, 1185), pickup(5600, 1804), pickup(6640, 1115),
            pickup(6802, 1789), pickup(8490, 1095), pickup(9290, 1095), pickup(10560, 985), pickup(11094, 1351),
            pickup(12900, 893), pickup(13902, 1335), pickup(13902, 1790), pickup(16999, 1800),

            obstacle(Block2, 2308, 1622), obstacle(Block1, 4146, 1827), obstacle(Block2, 6140, 1326),
            obstacle(Block2, 7001, 1736), obstacle(Block2, 7130, 1659), obstacle(Block1, 7860, 1150),
            obstacle(Block1, 11380, 1357), obstacle(Block1, 12510, 981), obstacle(Block2, 13600, 736),
            obstacle(Block2, 14760, 844), obstacle(Block2, 15160, 1558), obstacle(Block1, 18050, 1669),

            koi(902, popUp(0, 1.5f), 13), koi(1158, popUp(1.5f, 1.5f), 14),
            movingObstacle(3706, 1179, upAndDown(240, 3.2f), 15),
            koi(8971, popUp(0, 2), 16),
            movingObstacle(9947, 1552, upAndDown(200, 5), 17),
            koi(15586, popUp(0, 2.5f), 18), koi(15842, popUp(2.5f, 2.5f), 19), koi(16098, popUp(0, 2.5f), 20),
            koi(16354, popUp(2.5f, 2.5f), 21), koi(16610, popUp(0, 2.5f), 22), koi(17296, popUp(0, 1.2f), 23),
        },
        .goalGroundY = 1513,
    };
}

// clang-format on

}  // namespace dashlings::layouts

#pragma once

// Where the game finds its server.

#include <cstdint>

namespace dashlings {

/// One number serves the game server over TCP and the rooms over UDP.
inline constexpr std::uint16_t kDefaultPort = 7450;

inline constexpr char kDataPath[] = "/plavik/dbio.php";
inline constexpr char kRankingPath[] = "/plavik/getTovrask.php";
/// The platform and the app number follow.
inline constexpr char kRecommendedPath[] = "/main/recapp/";

}  // namespace dashlings

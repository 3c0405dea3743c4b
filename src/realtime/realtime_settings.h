#pragma once

#include <cstdint>
#include <string>

#include "wire/addresses.h"

namespace dashlings::realtime {

/// Tells the room service which game is calling. It is a label, not a secret.
inline constexpr char kApplicationId[] = "7c1f3a52-9d64-4b0e-a8d3-5e2b6f90c417";

/// Only clients of the same version meet in rooms.
inline constexpr char kApplicationVersion[] = "1.0";

struct RealtimeSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = kDefaultPort;
    std::string applicationId = kApplicationId;
    std::string applicationVersion = kApplicationVersion;
};

}  // namespace dashlings::realtime

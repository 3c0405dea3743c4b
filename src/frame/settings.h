#pragma once

#include <string>

#include "wire/addresses.h"

namespace dashlings {

struct Settings {
    /// Scheme and host, without a closing slash.
    std::string gameServerAddress = "http://127.0.0.1:" + std::to_string(kDefaultPort);
    std::string recommendedAppsAddress = gameServerAddress + kRecommendedPath;
    /// An address that contains it counts as the maker's own.
    std::string makerDomain = "dashlings.example";
    std::string productIdPrefix = "example.dashlings.";
};

}  // namespace dashlings

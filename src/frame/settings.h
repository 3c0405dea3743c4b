#pragma once

#include <string>

namespace dashlings {

struct Settings {
    /// Scheme and host, without a closing slash.
    std::string gameServerAddress = "http://127.0.0.1:7450";
    std::string recommendedAppsAddress = gameServerAddress + "/main/recapp/";
    /// An address that contains it counts as the maker's own.
    std::string makerDomain = "dashlings.example";
    std::string productIdPrefix = "example.dashlings.";
};

}  // namespace dashlings

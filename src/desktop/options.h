#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace dashlings::desktop {

struct ServerAddress {
    std::string host;
    std::uint16_t port;
};

struct Options {
    std::optional<ServerAddress> server;  ///< Without one the game runs its own.
    std::filesystem::path dataDirectory;
    Device device;
};

/// Gives a variable's value, or null.
using Environment = std::function<const char*(const char*)>;

/// `arguments` are those after the program's name. Gives nothing if they only asked for help, which is printed.
/// Throws StartupError.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, const Environment& environment);

}  // namespace dashlings::desktop

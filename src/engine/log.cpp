/*
 * Sends log lines to a single spdlog logger on standard error, translating the game's levels into
 * spdlog's.
 */
#include "engine/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace dashlings {
namespace {

spdlog::logger& logger() {
    // Created on first use and then kept, since spdlog throws when a name is registered a second
    // time.
    static const auto instance = spdlog::stderr_color_mt("game");
    return *instance;
}

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Off: break;
    }
    return spdlog::level::off;
}

}  // namespace

void setLogLevel(LogLevel level) {
    logger().set_level(toSpdlog(level));
}

void logLine(LogLevel level, std::string_view line) {
    logger().log(toSpdlog(level), line);
}

}  // namespace dashlings

#pragma once

#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace dashlings {

enum class LogLevel { Debug, Info, Warning, Off };

/// Lines below `level` are left out. The log starts at Info and goes to standard error.
void setLogLevel(LogLevel level);
void logLine(LogLevel level, std::string_view line);

/// Running commentary that only a developer wants: requests, replies, saves.
template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace dashlings

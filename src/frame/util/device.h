#pragma once

#include <optional>
#include <string_view>

#include "engine/platform.h"

namespace dashlings {

inline bool isSimulator(const Device& device) {
    return device.kind == DeviceKind::Simulator;
}

/// The name by which the maker's web pages know the device.
inline std::optional<std::string_view> getAgent(const Device& device) {
    switch (device.kind) {
        case DeviceKind::Simulator: return "simulator";
        case DeviceKind::Ios: return "iOS";
        case DeviceKind::Android: return "Android";
        case DeviceKind::Other: break;
    }
    return std::nullopt;
}

}  // namespace dashlings

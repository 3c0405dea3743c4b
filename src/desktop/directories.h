#pragma once

#include <filesystem>

#include "desktop/services/descriptor.h"

namespace dashlings::desktop {

/// The folder of that name beside the running program. Throws StartupError if it lacks the pictures or the sounds.
std::filesystem::path findAssets();

/// Makes the data directory if need be, and keeps other games out of it. The system drops the lock however this
/// process ends, so none is ever left behind.
class DataDirectoryLock {
public:
    /// Throws StartupError if the directory is unusable or taken.
    explicit DataDirectoryLock(const std::filesystem::path& directory);

private:
    Descriptor file_;
};

}  // namespace dashlings::desktop

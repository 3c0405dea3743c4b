#pragma once

#include <stdexcept>

namespace dashlings::desktop {

/// Why the game cannot start, in one line for the player. Nothing throws it once frames are running.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace dashlings::desktop

#pragma once

#include <fcntl.h>

#include "desktop/services/descriptor.h"

namespace dashlings::desktop {

/// Silences standard error while it lives. The display and sound libraries print about each device they fail to find.
class Hush {
public:
    Hush() { dup2(Descriptor(open("/dev/null", O_WRONLY | O_CLOEXEC)).get(), STDERR_FILENO); }
    ~Hush() { dup2(terminal_.get(), STDERR_FILENO); }

private:
    Descriptor terminal_{fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)};
};

}  // namespace dashlings::desktop

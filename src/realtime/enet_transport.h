#pragma once

#include <memory>

#include "realtime/transport.h"

namespace dashlings::realtime {

/// A transport over UDP. Its destructor waits up to a quarter of a second for the last messages to be acknowledged.
std::unique_ptr<Transport> newEnetTransport();

}  // namespace dashlings::realtime

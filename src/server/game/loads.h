#pragma once

#include <string>

#include "server/game/connections.h"
#include "server/game/request_text.h"

/// The requests that read. Each returns the text of its reply, or throws BadRequest.
namespace dashlings::server {

/// A room master's search for computer racers may rate some of them afresh, which takes the writer.
std::string loadRows(Connections& connections, Deadline deadline, const Fields& request);
std::string countRows(Database& database, const Fields& request);

/// Equal values share a rank, and the next value takes its own position: 1, 2, 2, 4.
std::string rankRows(Database& database, const Fields& request);

}  // namespace dashlings::server

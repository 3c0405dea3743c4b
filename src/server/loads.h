#pragma once

#include <string>

#include "server/database.h"
#include "server/request_text.h"

/// The requests that read. Each returns the text of its reply, or throws BadRequest.
namespace dashlings::server {

std::string loadRows(Database& database, const Fields& request);
std::string countRows(Database& database, const Fields& request);

/// Equal values share a rank, and the next value takes its own position: 1, 2, 2, 4.
std::string rankRows(Database& database, const Fields& request);

}  // namespace dashlings::server

#pragma once

#include <cstdint>
#include <string_view>

#include "server/game/database.h"
#include "server/game/request_text.h"

namespace dashlings::server {

/// Whether a save's key asks for a new row, with a new id.
bool asksForNewRow(std::string_view key);

/// Changes the row that the request's key names, or creates it, though a player only at registration. `now` is in
/// seconds since the epoch. Throws BadRequest, or DuplicateValue for a name that is taken.
void saveRow(Database& database, const Fields& request, std::int64_t now);

}  // namespace dashlings::server

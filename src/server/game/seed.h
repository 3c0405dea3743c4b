#pragma once

#include <cstdint>

#include "server/game/database.h"

namespace dashlings::server {

/// Gives a new database its tables, master rows, welcome news and computer racers. One that has them is left alone.
void seedIfNew(Database& database, std::int64_t now);

}  // namespace dashlings::server

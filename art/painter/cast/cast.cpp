#include "painter/families.h"

namespace dashlings::art {

void addCast(Catalogue&) {}

}  // namespace dashlings::art

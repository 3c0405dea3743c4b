#include "painter/families.h"

namespace dashlings::art {

void addWorld(Catalogue&) {}

}  // namespace dashlings::art

#include "painter/families.h"

namespace dashlings::art {

void addInterface(Catalogue&) {}

}  // namespace dashlings::art

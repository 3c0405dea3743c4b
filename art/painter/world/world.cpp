#include "painter/families.h"
#include "painter/world/stages.h"

namespace dashlings::art {

void addWorld(Catalogue& catalogue) {
    addStages(catalogue);
}

}  // namespace dashlings::art

#include "painter/families.h"
#include "painter/world/race_pictures.h"
#include "painter/world/stages.h"

namespace dashlings::art {

void addWorld(Catalogue& catalogue) {
    const Widgets ui(catalogue);
    addStages(catalogue);
    addLobby(catalogue, ui);
    addPostcards(catalogue, ui);
    addControls(catalogue, ui);
    addEffects(catalogue);
    addResult(catalogue, ui);
}

}  // namespace dashlings::art

/*
 * Publishes this component as the shared instance when it awakens.
 */
#include "game/diving/ui_reference_mater_underwater.h"

namespace game {

void UiReferenceMaterUnderwater::Awake() {
    ZorvikBehaviour::Awake();
    instance = this;
}

}  // namespace game

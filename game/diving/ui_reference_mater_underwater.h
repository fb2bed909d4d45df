#pragma once
// UiReferenceMaterUnderwater: the registry of the dive's interface, so the diver's parts reach
// the fishing panel and the upgrade panel without searching the scene.
#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class Ui_Fishing_Controller;
class Ui_Upgrades_Manager;

class UiReferenceMaterUnderwater : public ZorvikBehaviour {
public:
    static inline engine::Ref<UiReferenceMaterUnderwater> instance;  // set at activation

    engine::Ref<Ui_Fishing_Controller> uiFishingController;
    engine::Ref<Ui_Upgrades_Manager> ui_Upgrades_Manager;

    void Awake() override;
};

}  // namespace game

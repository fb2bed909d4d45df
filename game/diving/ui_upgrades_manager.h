#pragma once
// Ui_Upgrades_Manager: the gear upgrade panel on the boat: the four gear tables (the ones the
// gear controllers hold) and the panel's cards.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/diving/gear_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class Ui_Upgrade_Card;

class Ui_Upgrades_Manager : public ZorvikBehaviour {
public:
    std::shared_ptr<const PlayerOxyzenCylinderPredefinedDataSO> oxygenDataPredefine;
    std::shared_ptr<const PlayerBagCapacitySO> bagCapacityDataPreDefined;
    std::shared_ptr<const PlayerHarpoonPreDefinedDataSO> harpoonDataPreDefined;
    std::shared_ptr<const PlayerSuitPreDefinedDataSO> playerSuitDataPreDefined;
    std::vector<engine::Ref<Ui_Upgrade_Card>> ui_Upgrade_CardsList;
};

}  // namespace game

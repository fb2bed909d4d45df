#include "game/content/dive_content.h"

#include "engine/core/game_object.h"
#include "game/content/level_scene.h"
#include "game/diving/test_script.h"
#include "game/diving/transitions_master.h"
#include "game/diving/underwater_game_manager.h"

namespace game::content {

void BuildDive(LevelScene& level) {
    engine::GameObject* hub = engine::GameObject::Create("UnderwaterGameManager", level.world);
    hub->AddComponent<UnderwaterGameManager>();
    hub->AddComponent<TransitionsMaster>();
    // Every dive state change goes to the log, so a run can be followed from its lines.
    hub->AddComponent<TestScript>();
}

}  // namespace game::content

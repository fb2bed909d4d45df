#include "game/content/game_content.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/summary_fields.h"
#include "game/content/boot_scene.h"
#include "game/content/extras_scene.h"
#include "game/content/level_scene.h"
#include "game/content/models.h"
#include "game/content/zorvik_tools_template.h"
#include "game/framework/zorvik_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

void RegisterContent() {
    const content::LevelShellData shell =
        content::LevelShellData::FromAsset(content::AssetFile::Load("level_shell.json").root());
    // The level's other assets are read while it is built; a file that is not even a JSON
    // object stops start-up here, before the first scene.
    content::AssetFile::CheckEveryFile();
    content::LoadEveryModel();

    engine::Resources::Register(content::ZorvikToolsTemplate());
    engine::Engine::AddStartupHook(&ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod);
    engine::SceneManager::Register(
        0, "Boot", [title = shell.title](engine::Scene& s) { content::BuildBootScene(s, title); });
    engine::SceneManager::Register(1, "Level", content::LevelSlices(shell));
    engine::SceneManager::Register(content::kExtrasSceneIndex, "Extras",
                                   &content::BuildExtrasScene);

    // The lifecycle state of the scene's manager when the run ends.
    engine::SummaryFields::Set("state", []() -> nlohmann::ordered_json {
        auto* manager = engine::GameObject::FindObjectOfType<ZorvikManager>();
        if (!manager) return nullptr;
        return GameStateName(manager->gameState);
    });
}

}  // namespace game

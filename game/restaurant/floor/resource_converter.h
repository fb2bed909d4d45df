#pragma once
// ResourceConverter: the working part of a kitchen. Fish delivered into its input storage go one
// by one onto the cutting board, cook for `convertingTime` and become dishes in its output
// storage; when the kitchen's order is complete it asks the restaurant manager to release it.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class Kitchen_Controller;
class Storage;
class StorageController;

class ResourceConverter : public ZorvikBehaviour {
public:
    // Raised when a cooked dish lands on a kitchen's shelf.
    static inline engine::Event<ResourceConverter*> OnDishCooked;

    // Designer-set.
    float convertingTime = 1.0f;
    float gapBetween = 0.5f;
    StorageController* inputStorageController = nullptr;
    Storage* inputStorage = nullptr;
    StorageController* outputStorageController = nullptr;
    Storage* outputStorage = nullptr;
    Storage* convertingStorage = nullptr;
    engine::Animator* anim = nullptr;
    engine::Text* requirmentText = nullptr;
    engine::GameObject* falseResource = nullptr;
    engine::GameObject* cookingWater = nullptr;
    Kitchen_Controller* kitchenController = nullptr;
    engine::AudioSource* cookingSound = nullptr;  // sizzles while a fish cooks

    // Run-time.
    const engine::Template* convertedPrefab = nullptr;
    float currentProcess = 0.0f;
    bool converterIsFree = true;
    bool transitionDone = false;

    void Awake() override;
    void Update() override;
    void OnKitchenAssign(Kitchen_Controller* kitchen, Kitchen_Data& data) override;
    void OnKitchenRelease(Kitchen_Controller* kitchen) override;

    void Change_Input_Output_Type(const engine::Template* inpuObject,
                                  const engine::Template* outputObject);
    // Called by the cutting animation when the cut is finished.
    void On_Fish_Cutting_Done();

private:
    // The next fish for the cutting board: the tray's top one, or the first the board takes.
    engine::GameObject* TakeFishForBoard();
    engine::Routine Converting(engine::Ref<engine::GameObject> fish);
    void DishLanded();
};

}  // namespace game

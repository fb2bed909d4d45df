/*
 * Turns fish from the input tray into dishes, one at a time, and counts them towards the kitchen's
 * order. Update takes a fish while converterIsFree is true and starts Converting, which moves it
 * to the board, waits out the cooking and puts a dish into the output storage. DishLanded then
 * books the dish and frees the converter after a pause. Update and the routine work together
 * through converterIsFree, transitionDone and currentProcess. convertedPrefab must be set before a
 * dish is due, which Change_Input_Output_Type does.
 */
#include "game/restaurant/floor/resource_converter.h"

#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/pool.h"
#include "game/restaurant/floor/storage.h"

namespace game {

void ResourceConverter::Awake() {
    ZorvikBehaviour::Awake();
    converterIsFree = true;
    if (falseResource) falseResource->SetActive(false);
    if (cookingWater) cookingWater->SetActive(false);
}

void ResourceConverter::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    // The cooking clock runs only here, below the state check, so cooking stands still while the
    // game is not in play. The last step may take it slightly below zero.
    if (currentProcess > 0.0f) currentProcess -= engine::Time::DeltaTime();
    if (converterIsFree && !inputStorage->IS_BUSY()) {
        if (engine::GameObject* fish = TakeFishForBoard()) {
            // Both flags change before the routine starts: the next frame must not take a second
            // fish, and the landing of an earlier fish must not count for this one.
            converterIsFree = false;
            transitionDone = false;
            StartRoutine(Converting(fish));
        }
    }
    if (requirmentText) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", inputStorage->totalTaken, inputStorage->capacity);
        requirmentText->SetText(text);
    }
}

void ResourceConverter::OnKitchenAssign(Kitchen_Controller* kitchen, Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchen, data);
    if (kitchen == kitchenController && anim) anim->SetTrigger("Assigned");
}

void ResourceConverter::OnKitchenRelease(Kitchen_Controller* kitchen) {
    ZorvikBehaviour::OnKitchenRelease(kitchen);
    if (kitchen == kitchenController && anim) anim->SetTrigger("Free");
}

void ResourceConverter::Change_Input_Output_Type(const engine::Template* inpuObject,
                                                 const engine::Template* outputObject) {
    inputStorage->Set_Storage_Type(inpuObject, true);
    // The board gets the same kind as the tray, or TakeFishForBoard would find nothing it could
    // move across.
    convertingStorage->Set_Storage_Type(inpuObject, true);
    outputStorage->Set_Storage_Type(outputObject, true);
    convertedPrefab = outputObject;
}

void ResourceConverter::On_Fish_Cutting_Done() {
    if (engine::GameObject* fish = convertingStorage->Release_A_Stack_Top_Resource()) {
        Pool().Destroy(fish, 0.0f);
    }
    if (cookingWater) cookingWater->SetActive(true);
}

engine::GameObject* ResourceConverter::TakeFishForBoard() {
    if (inputStorage->IS_EMPTY()) return nullptr;
    if (convertingStorage->Can_I_Store_This(inputStorage->resources.back().Get())) {
        return inputStorage->Release_A_Stack_Top_Resource();
    }
    // A fish the board refuses stays in the tray; one further down may still be cooked.
    for (const engine::Template* kind : convertingStorage->supportedStorageObjects) {
        if (!convertingStorage->Can_I_Store_This(kind)) continue;
        if (engine::GameObject* fish = inputStorage->Release_A_Matching_Resource(kind)) return fish;
    }
    return nullptr;
}

engine::Routine ResourceConverter::Converting(engine::Ref<engine::GameObject> fish) {
    if (anim) anim->SetTrigger("Assigned");
    engine::Ref<ResourceConverter> self(this);
    // The board was asked before the fish left the tray, so it takes it.
    convertingStorage->Store_This_Resource(&fish->transform(), [self]() {
        // The landing can come after the converter is gone, so the callback goes through a Ref it
        // can test instead of a plain this.
        if (self) self->transitionDone = true;
    });
    co_await engine::Until{[this]() { return transitionDone && !outputStorage->IS_BUSY(); }};
    if (anim) anim->SetBool("Begin_Cooking", true);
    // Update counts this down. With the default convertingTime of 1.0 the cut is set for 0.5 and
    // the wait below ends once a full second of play has passed.
    currentProcess = convertingTime;
    if (cookingSound) cookingSound->Play();
    // The cut finishes half-way through the cooking, as the cutting clip shows it.
    Invoke("On_Fish_Cutting_Done", convertingTime * 0.5f, [this]() { On_Fish_Cutting_Done(); });
    co_await engine::Until{[this]() { return currentProcess <= 0.0f; }};
    // A finished dish is never dropped: wait until the output storage has room for it.
    co_await engine::Until{[this]() { return outputStorage->Can_I_Store_This(convertedPrefab); }};
    engine::GameObject* dish = Pool().Instantiate(*convertedPrefab, transform().position(),
                                                  engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, nullptr);
    dish->SetName(convertedPrefab->name);
    outputStorage->Store_This_Resource(&dish->transform(), [self]() {
        if (self) self->DishLanded();
    });
}

void ResourceConverter::DishLanded() {
    if (anim) anim->SetBool("Begin_Cooking", false);
    if (cookingSound) cookingSound->Stop();
    Kitchen_Data& data = kitchenController->kitchenData;
    // Only a dish of the current order counts towards it; a free kitchen is never released again.
    const bool forTheOrder = data.status != Kitchen_Status::FREE;
    if (forTheOrder) data.total_Cooked_Delivered += 1;
    // Published before the kitchen is released: RestaurantPlayer::DishCooked ignores a FREE
    // kitchen, and its OnKitchenRelease drops the fish record only after this dish has been taken
    // off it.
    OnDishCooked.Publish(this);
    if (forTheOrder && data.Is_Done_Job() && gm) gm->Release_Kitchen(kitchenController);
    if (cookingWater) cookingWater->SetActive(false);
    Invoke("converterIsFree", gapBetween, [this]() { converterIsFree = true; });
}

}  // namespace game

/*
 * Runs the belt as a repeating cycle: Update counts the pause down and starts Production, which
 * creates an item, slides it to the end and offers it to the storage. belt_Is_Producing is set
 * from the start of Production until the item is stored or taken back, so cycles do not overlap.
 */
#include "game/restaurant/floor/conveyor_belt.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "game/restaurant/floor/pool.h"
#include "game/restaurant/floor/storage.h"

namespace game {

void Conveyor_Belt::Update() {
    if (currentProcess > 0.0f) currentProcess -= engine::Time::DeltaTime();
    if (!storage->IS_FULL() && currentProcess <= 0.0f && !createdResource && !belt_Is_Producing) {
        StartRoutine(Production());
    }
    // The slide tween moves angle, so the texture rests between items.
    if (rollingMaterial) rollingMaterial->SetTextureOffset("_BaseMap", engine::Vec2{1.0f, angle});
}

engine::Routine Conveyor_Belt::Production() {
    belt_Is_Producing = true;
    co_await engine::NextFrame{};
    engine::GameObject* item = Pool().Instantiate(*resourcePrefab, creatingPoint->position(),
                                                  creatingPoint->rotation(), nullptr);
    // The tweens may outlive the belt or the item, so their callbacks hold Refs and test them
    // before use.
    engine::Ref<Conveyor_Belt> self(this);
    engine::Ref<engine::GameObject> made(item);
    engine::Tween::Value(this, angle, angle + 1.0f, 0.25f, [self](float v) {
        if (self) self->angle = v;
    });
    engine::Tween::Jump(item->transform(), destinationPoint->position(), 0.0f, 1, 0.25f)
        .OnComplete([self, made]() {
            if (!self || !made) return;
            Conveyor_Belt& belt = *self;
            // Set before the storage is asked, because the callback given to it clears this field
            // again.
            belt.createdResource = made;
            const bool stored = belt.storage->Store_This_Resource(&made->transform(), [self]() {
                if (!self) return;
                self->createdResource.Reset();
                self->belt_Is_Producing = false;
                self->currentProcess = self->convertingTime;
            });
            if (!stored) {
                // The storage filled up during the slide: take the item back and try later.
                Pool().Destroy(made.Get(), 0.0f);
                belt.createdResource.Reset();
                belt.belt_Is_Producing = false;
                belt.currentProcess = belt.convertingTime;
            }
        });
}

}  // namespace game

/*
 * Takes payment for a building site and turns a full payment into a restaurant object.
 * ProccessInput hands each note to the storage, whose update event leads to SaveProgress; that
 * copies the storage's count into the site's record, saves it and redraws the price. The storage
 * therefore holds the live count, and object_Builder_Data mirrors it. On load, the record decides
 * whether the site stays hidden, resumes its payment or rebuilds its finished object.
 */
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/label_text.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/pool.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/unlock_controller.h"

namespace game {

void ObjectBuilder::OnEnable() {
    ZorvikBehaviour::OnEnable();
    if (storage) {
        resourceToken_ = storage->OnResourceUpdate.Subscribe(
            [this](engine::GameObject* item) { ResourceUpdate(item); });
    }
}

void ObjectBuilder::OnDisable() {
    // A zero token means no subscription is held, so it is cleared once the storage has been told.
    if (storage && resourceToken_) storage->OnResourceUpdate.Unsubscribe(resourceToken_);
    resourceToken_ = 0;
    ZorvikBehaviour::OnDisable();
}

// Prices are counted in notes and shown in money: with 10 notes needed, 3 taken and 10 per note, 7
// * 10 = 70 remains. The operands are widened before the arithmetic so it does not run in int.
long long ObjectBuilder::RemainingPrice() const {
    // Wide enough for any price and payment a save may hold.
    return static_cast<long long>(per3DMoneyValue) *
           (static_cast<long long>(object_Builder_Data.resourceNeeded) -
            object_Builder_Data.resourceTaken);
}

void ObjectBuilder::ShowRemainingPrice() {
    if (dollarText) dollarText->SetText(LabelText("$", RemainingPrice()));
}

void ObjectBuilder::SaveProgress() {
    object_Builder_Data.resourceTaken = storage->TOTAL_TAKEN();
    if (gameplayData) {
        gameplayData->restaurantPlayerData.Set_ObjectBuilderData(object_Builder_Data);
        SaveGame();
    }
    ShowRemainingPrice();
}

void ObjectBuilder::ResourceUpdate(engine::GameObject* item) {
    (void)item;
    SaveProgress();
}

void ObjectBuilder::OnGameDataLoad() {
    ZorvikBehaviour::OnGameDataLoad();
    // The record is looked up by the object's name, the same name Unlock_This_Item stores as
    // uniqueID. Renaming the object cuts it off from progress saved under the old name.
    const Object_Builder_Data* record =
        gameplayData ? gameplayData->restaurantPlayerData.Get_ObjectBuilderData(gameObject().name())
                     : nullptr;
    // A site with no record has not been unlocked yet and stays hidden.
    if (!record) {
        gameObject().SetActive(false);
        return;
    }
    object_Builder_Data = *record;
    if (!record->IS_FINISHED_JOB()) {
        // The storage gets the full price and the count already paid, not the remainder, because
        // RemainingPrice subtracts one from the other.
        storage->capacity = record->resourceNeeded;
        storage->TOTAL_TAKEN(record->resourceTaken);
        ShowRemainingPrice();
        return;
    }
    // Only the output is made again here; Complete_This_Object_Builder is not called, unlike after
    // the last note.
    Produce_Restaurant_Output();
    gameObject().SetActive(false);
}

void ObjectBuilder::Unlock_This_Item() {
    object_Builder_Data = Object_Builder_Data{};
    object_Builder_Data.uniqueID = gameObject().name();
    object_Builder_Data.isUnlocked = false;
    object_Builder_Data.resourceNeeded = total3DMoneyNeeded;
    storage->capacity = total3DMoneyNeeded;
    // Saving at once, before a single note is paid, gives the site a record, so OnGameDataLoad
    // finds it and keeps it open on the next load. The capacity is set first.
    SaveProgress();

    gameObject().SetActive(true);
    colliders = gameObject().GetComponentsInChildren<engine::Collider>(true);
    // The colliders stay off until the site has grown to full size, so nobody can interact with it
    // while it is scaling up.
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    transform().SetLocalScale(engine::Vec3{0.0f});
    engine::Ref<ObjectBuilder> self(this);
    engine::Tween::Scale(transform(), engine::Vec3{1.0f}, 0.5f)
        .SetEase(engine::Ease::kOutBounce)
        .OnComplete([self]() {
            if (!self) return;
            for (engine::Collider* c : self->colliders) c->SetEnabled(true);
        });
    if (focusCamera_OnSelf && UnlockController::instance) {
        UnlockController::instance->Camera_Focus(&transform());
    }
}

// Pays one note. With a price of 10 notes and 9 taken, 9 + 1 >= 10 marks this note as the last,
// and the callback given to the storage then finishes the site; for earlier notes the callback
// does nothing.
void ObjectBuilder::ProccessInput(engine::GameObject* obj) {
    if (!obj) return;
    obj->transform().SetParent(nullptr, true);
    // Whether this note completes the price is decided now, when it is paid.
    const bool completes = storage->TOTAL_TAKEN() + 1 >= total3DMoneyNeeded;
    engine::Ref<ObjectBuilder> self(this);
    const bool stored = storage->Store_This_Resource(&obj->transform(), [self, completes]() {
        if (!completes || !self) return;
        // The output comes first, while the site still stands in its place: OnCompleteABuilder
        // moves the site far away and destroys it.
        engine::GameObject* made = self->Produce_Restaurant_Output();
        if (self->buildSound) self->buildSound->Play();
        if (self->gm) self->gm->Complete_This_Object_Builder(self.Get());
        if (self->focusCamera_OnOutput && made && UnlockController::instance) {
            UnlockController::instance->Camera_Focus(&made->transform());
        }
    });
    // A note the storage refuses goes straight back to the pool, otherwise it would be left loose
    // in the scene.
    if (!stored) Pool().Destroy(obj, 0.0f);
}

engine::GameObject* ObjectBuilder::Produce_Restaurant_Output() {
    if (!outputPrefab) return nullptr;
    // The output is placed under the site's parent, not under the site, so it survives when the
    // site is destroyed.
    engine::GameObject* made = engine::Instantiate(*outputPrefab, outputPoint->position(),
                                                   outputPoint->rotation(), transform().parent());
    if (RestaurantObject* ro = made->GetComponent<RestaurantObject>(); ro && gm) {
        gm->RestaurantObjectBuild(ro);
    }
    return made;
}

void ObjectBuilder::OnCompleteABuilder(ObjectBuilder* objectBuilder) {
    ZorvikBehaviour::OnCompleteABuilder(objectBuilder);
    // The event names the finished site, and the other sites ignore it.
    if (objectBuilder != this) return;
    if (blockageArea) {
        engine::Tween::Scale(blockageArea->transform(), engine::Vec3{1.0f, 0.0f, 1.0f}, 1.0f);
    }
    transform().SetPosition(engine::Vec3{1000.0f, 1000.0f, 1000.0f});
    gameObject().SetActive(false);
    engine::Destroy(&gameObject());
}

void ObjectBuilder::OnTriggerEnter(engine::Collider& other) {
    // One visitor holds the site at a time; later ones are ignored until the first leaves.
    if (gameState != GameState::GAME_PLAY_STARTED || interactingObject) return;
    interactingObject = &other.gameObject();
    if (arrow) arrow->SetActive(false);
}

void ObjectBuilder::OnTriggerExit(engine::Collider& other) {
    // Only the visitor recorded on entry frees the site and brings the arrow back.
    if (interactingObject != &other.gameObject()) return;
    interactingObject.Reset();
    if (arrow) arrow->SetActive(true);
}

}  // namespace game

/*
 * Runs the player on the restaurant floor: walking, carrying, trading with zones and keeping the
 * fish records. Trigger events only remember the zone the player stands in; FixedUpdate then moves
 * one item at a time between that zone and the hands, paced by inputDistribusionTimeGap. Kitchens
 * are the exception, since Link_Storage_For_All_Fish feeds them in a routine of its own. Fish pass
 * from the stock to the assigned list when an order is given, leave it one by one as dishes are
 * cooked, and the record is removed on release.
 */
#include "game/restaurant/floor/restaurant_player.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/joystick.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/parabola_move.h"
#include "game/restaurant/floor/pool.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/floor/upgrade_controller.h"

namespace game {

namespace {
constexpr float kArcSeconds = 0.25f;
const engine::Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The record of `type` in a fish list, added with quantity 0 when missing.
FishData& RecordOf(std::vector<FishData>& list, FishType type) {
    auto it = std::find_if(list.begin(), list.end(),
                           [type](const FishData& f) { return f.fishType == type; });
    if (it != list.end()) return *it;
    FishData record;
    record.fishType = type;
    list.push_back(record);
    // A later push_back can move the records in memory, so the reference is good only until the
    // list next grows. The callers here use it up within one statement.
    return list.back();
}
}  // namespace

void RestaurantPlayer::Awake() {
    ZorvikBehaviour::Awake();
    // Slot 1 is the hand that OnReataurantToBoat empties of dishes. Its capacity decides when
    // Update shows the capacity text; with fewer hands holdingCapacity keeps the value it had.
    if (allHandStorages.size() > 1 && allHandStorages[1])
        holdingCapacity = allHandStorages[1]->capacity;
    rig = GetComponent<engine::Rigidbody>();
    if (!anim) anim = GetComponentInChildren<engine::Animator>();
}

void RestaurantPlayer::OnEnable() {
    ZorvikBehaviour::OnEnable();
    // The event is static and outlives any player, while the handler holds a plain this. OnDisable
    // must therefore give the token back, or a later dish would call into a player that is gone.
    dishCookedToken_ = ResourceConverter::OnDishCooked.Subscribe(
        [this](ResourceConverter* converter) { DishCooked(*converter); });
}

void RestaurantPlayer::OnDisable() {
    ResourceConverter::OnDishCooked.Unsubscribe(dishCookedToken_);
    dishCookedToken_ = 0;
    kitchensBeingFed_.clear();  // their delivery routines stopped with this behaviour
    ZorvikBehaviour::OnDisable();
}

std::uint64_t RestaurantPlayer::Money() const {
    // A missing currency system reads as no money. The Money() > 0 test in FeedInputZone therefore
    // also protects the deduction made through the same pointer.
    return dollarCurrencySystem ? dollarCurrencySystem->totalCurrency : 0;
}

engine::Collider* RestaurantPlayer::OwnCollider() const {
    return GetComponent<engine::Collider>();
}

// --- Hub events ---

void RestaurantPlayer::OnGameDataLoad() {
    ZorvikBehaviour::OnGameDataLoad();
    if (!gm) return;
    joystick = gm->joystick.Get();
    dollarCurrencySystem = gm->dollarCurrency.Get();
    gm->Set_Camera_Target(cameraPoint, nullptr);
}

void RestaurantPlayer::OnGameStart() {
    ZorvikBehaviour::OnGameStart();
    if (!gm) return;
    gm->Enter_Restaurant();
    // Kitchens start free after a restart, so fish that were assigned but never handed over go
    // back into the stock instead of vanishing with the old list.
    Player_Restaurant_Data& restaurant = gameplayData->restaurantPlayerData;
    // The list is moved out and then set to empty explicitly, because a moved-from vector has no
    // promised content. Records of 3 and 0 fish give 3 back to the stock, drop the empty one and
    // lead to a single save.
    std::vector<FishData> assigned = std::move(restaurant.totalAssignedFishList);
    restaurant.totalAssignedFishList = {};
    bool returned = false;
    for (const FishData& fish : assigned) {
        if (fish.quantity <= 0) continue;
        restaurant.Set_Fish_Data(fish);
        returned = true;
    }
    if (returned) SaveGame();
}

void RestaurantPlayer::OnRestaurantEnter() {
    ZorvikBehaviour::OnRestaurantEnter();
    if (engine::Camera* cam = engine::Camera::Main()) cam->fieldOfView = baseFov;
    Player_Underwater_Data& dive = gameplayData->underwaterPlayerData;
    for (const FishData& caught : dive.totalFishCapturedList) {
        gameplayData->restaurantPlayerData.Set_Fish_Data(caught);
    }
    // Emptied once the catch is in the stock, so entering the restaurant again does not add the
    // same fish twice.
    dive.totalFishCapturedList.clear();
    SaveGame();
    restaurentOpen = true;
    // Coming from a dive, the player starts aboard and FixedUpdate skips Walk until
    // Boat_To_Restaurant_Transition_Done clears the flag. The camera target is left alone too, as
    // the boat's Return sets it after sailing in.
    playerOnBoat = gm && gm->comingFromVevoDizo;
    if (gm && !gm->comingFromVevoDizo) gm->Set_Camera_Target(cameraPoint, nullptr);
}

void RestaurantPlayer::OnVevoDizoEnter() {
    ZorvikBehaviour::OnVevoDizoEnter();
    restaurentOpen = false;
}

void RestaurantPlayer::OnPauseGamePlay() {
    ZorvikBehaviour::OnPauseGamePlay();
    if (joystick) joystick->Zero();
    // A body keeps its last velocity until a new one is written, so it is cleared here to keep the
    // player from sliding on through the pause.
    if (rig) rig->SetVelocity(engine::Vec3{0.0f});
    if (anim) anim->SetFloat("VELOCITY", 0.0f);
    if (joystick) {
        joystick->Reset();
        joystick->SetEnabled(false);
    }
}

void RestaurantPlayer::OnUnPauseGamePlay() {
    ZorvikBehaviour::OnUnPauseGamePlay();
    if (joystick) {
        joystick->SetEnabled(true);
        joystick->Reset();
    }
}

void RestaurantPlayer::OnReataurantToBoat() {
    ZorvikBehaviour::OnReataurantToBoat();
    Storage* dishHand = allHandStorages.size() > 1 ? allHandStorages[1] : nullptr;
    if (dishHand) {
        while (!dishHand->IS_EMPTY()) {
            engine::GameObject* dish = dishHand->Release_A_Stack_Top_Resource();
            if (!dish) continue;
            // Stored in the pool, the dish keeps its name.
            Pool().Destroy(dish, 0.0f);
            if (gm) gm->Consummed_Dish(dish->name());
        }
        dishHand->TOTAL_TAKEN(0);
        dishHand->VISUAL_RESOURCE_TAKEN(0);
    }
    totalHolding = 0;
    playerOnBoat = true;
    // Kinematic while aboard, so physics does not work against the tweens and the moving parent.
    // Boat_To_Restaurant_Transition_Done turns it off again.
    if (rig) rig->SetIsKinematic(true);
    if (joystick) {
        joystick->Reset();
        joystick->SetEnabled(false);
    }
}

// The save record keeps every fish: the stock holds what is free, the assigned list what kitchens
// were given and have not cooked yet (one record per kind, shared by the kitchens of that kind).
void RestaurantPlayer::OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    if (joystick) {
        joystick->Reset();
        joystick->SetEnabled(true);
    }
    if (!kitchenController) return;  // no kitchen took the order, so no fish moves
    Player_Restaurant_Data& restaurant = gameplayData->restaurantPlayerData;
    const FishType type = data.assigned_Recipe.ingredient.fishType;
    const int order = data.assigned_Recipe.givenOrderCount;
    // The order moves from one list to the other, so the sum stays the same: a stock of 5 and an
    // order of 3 leave 2 in the stock and add 3 to the assigned record.
    restaurant.Get_Fish_Data(type).quantity -= order;
    RecordOf(restaurant.totalAssignedFishList, type).quantity += order;
    SaveGame();
}

void RestaurantPlayer::OnKitchenRelease(Kitchen_Controller* kitchenController) {
    ZorvikBehaviour::OnKitchenRelease(kitchenController);
    if (!kitchenController) return;
    // Every fish of the order was cooked; the kind's record goes once no kitchen still needs it.
    std::vector<FishData>& assigned = gameplayData->restaurantPlayerData.totalAssignedFishList;
    const FishType type = kitchenController->kitchenData.assigned_Recipe.ingredient.fishType;
    // The quantity test matters when kitchens share a kind. With orders of 3 and 2 the record
    // starts at 5; when the first kitchen has cooked its 3 it is released, but the 2 left keep the
    // record for the other.
    std::erase_if(assigned,
                  [type](const FishData& f) { return f.fishType == type && f.quantity <= 0; });
    SaveGame();
}

void RestaurantPlayer::DishCooked(ResourceConverter& converter) {
    if (!converter.kitchenController || !gameplayData) return;
    const Kitchen_Data& data = converter.kitchenController->kitchenData;
    if (data.status == Kitchen_Status::FREE) return;  // a dish of no order
    // One fish is taken off per dish, not the whole order at release, so a restart halfway returns
    // to the stock only the fish that were not cooked.
    RecordOf(gameplayData->restaurantPlayerData.totalAssignedFishList,
             data.assigned_Recipe.ingredient.fishType)
        .quantity -= 1;
    SaveGame();
}

// Called at the end of the boat's Return. It undoes what boarding changed: the joystick works
// again, physics takes the body back and the player is no longer a child of the boat.
void RestaurantPlayer::Boat_To_Restaurant_Transition_Done() {
    playerOnBoat = false;
    if (gm && gm->joystick) {
        gm->joystick->Reset();
        gm->joystick->SetEnabled(true);
    }
    if (rig) rig->SetIsKinematic(false);
    transform().SetParent(nullptr, true);
}

// --- Frames ---

void RestaurantPlayer::Update() {
    if (engine::Input::GetMouseButtonDown(1) && gameplayData) {
        // Development aid: fish arrive by a click until they come from the sea. The kinds count
        // as caught, so the menu lists them first and the upgrade station offers them.
        for (FishType type : {FishType::Blue_Tang, FishType::Bluefin_Tuna}) {
            FishData fish;
            fish.fishType = type;
            fish.quantity = 1;
            fish.currentLvl = 1;
            gameplayData->restaurantPlayerData.Set_Fish_Data(fish);
            Player_Underwater_Data& dive = gameplayData->underwaterPlayerData;
            if (!dive.Is_This_Fish_Caught_Already(type))
                dive.alreadyUnlockedFishList.push_back(fish);
        }
        SaveGame();
    }
    if (capacityTextHolder) capacityTextHolder->SetActive(totalHolding >= holdingCapacity);
    if (gameState == GameState::GAME_INITIALIZED && engine::Input::GetMouseButtonDown(0) && gm) {
        gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
        // Set directly as well, so the code below already sees the started game in this frame.
        gameState = GameState::GAME_PLAY_STARTED;
    }
    if (gameState == GameState::GAME_PLAY_STARTED && inputDistribusionTimeGap > 0.0f) {
        // One timer paces paying, feeding and taking alike. It runs down here per frame and is
        // tested in FixedUpdate: a gap of 0.1 at 0.02 per frame holds the next exchange back for
        // about five frames.
        inputDistribusionTimeGap -= engine::Time::DeltaTime();
    }
}

void RestaurantPlayer::LateUpdate() {
    if (!anim) return;
    // This is the distance from the position stored at the last physics step, not a speed per
    // second, so the animator's thresholds have to fit that much smaller scale.
    anim->SetFloat("VELOCITY", glm::length(transform().localPosition() - playerLastPosition));
    anim->SetBool("CARRY", totalHolding > 0);
}

void RestaurantPlayer::FixedUpdate() {
    if (gameState != GameState::GAME_PLAY_STARTED || !restaurentOpen) return;
    // Stored before Walk sets the new velocity, as LateUpdate measures the movement from this
    // point.
    playerLastPosition = transform().localPosition();
    if (!playerOnBoat) Walk();
    // Walking comes before this test, so the pause between two items never slows the player. The
    // test is made once for all three exchanges: they can act in the same step, and the last one
    // to set the gap decides the pause.
    if (inputDistribusionTimeGap > 0.0f) return;
    PayBuildingSite();
    FeedInputZone();
    TakeFromOutputZone();
}

void RestaurantPlayer::Walk() {
    const float h = joystick ? joystick->Horizontal() : 0.0f;
    const float v = joystick ? joystick->Vertical() : 0.0f;
    const engine::Vec3 d = engine::axis::kForward * v + engine::axis::kRight * h;
    if (rig) rig->SetVelocity(d * movementSpeed * engine::Time::FixedDeltaTime());
    // The dot product is the squared length, so 1e-8 stands for a length of 0.0001. Below that
    // there is no usable direction, and the figure keeps facing the way it last walked.
    if (vfx && glm::dot(d, d) > 1e-8f) vfx->LookAt(transform().position() + d, engine::axis::kUp);
}

void RestaurantPlayer::PayBuildingSite() {
    ObjectBuilder* site = objectBuilder.Get();
    if (!site || !dollarPrefab || !site->storage->Can_I_Store_This(dollarPrefab)) return;
    // Clamped before the cast, because a negative value would turn into a huge unsigned price. It
    // is read once, before the note is handed in, so the check and the deduction use the same
    // amount.
    const auto price = static_cast<std::uint64_t>(std::max(0, site->per3DMoneyValue));
    if (Money() < price) {
        // Not enough money: the counter shakes every step, and no pause is started.
        if (dollarCurrencySystem) dollarCurrencySystem->Shake();
        return;
    }
    inputDistribusionTimeGap = givenTransitionTime;
    engine::GameObject* note =
        Pool().Instantiate(*dollarPrefab, transform().position(), kIdentity, nullptr);
    site->ProccessInput(note);
    dollarCurrencySystem->DeductCurrency(price, 2.0f);
}

void RestaurantPlayer::FeedInputZone() {
    StorageController* zone = input_Controller.Get();
    // Zones of other types are served by Link_Storage_For_All_Fish and never become
    // input_Controller in OnTriggerEnter.
    if (!zone || zone->collectionType != Storage_Controller_Type::MOMENTUM) return;
    Storage& into = *zone->storage;
    if (into.totalTaken >= into.capacity) {
        input_Controller.Reset();  // the player has to leave and come back
        return;
    }
    // Hands are tried in order, and for each hand its kinds in order. The first item that can be
    // handed over ends the search, so one call moves at most one item.
    for (Storage* hand : allHandStorages) {
        for (const engine::Template* kind : hand->supportedStorageObjects) {
            if (!kind) {
                engine::Log::Error(
                    "No Prefab Found. May be all supporting storage. Need some Implementaion in "
                    "this situation");
                continue;
            }
            if (!into.Can_I_Store_This(kind)) continue;
            inputDistribusionTimeGap = givenTransitionTime;
            if (!hand->vanishAfterCollect) {
                engine::GameObject* item = hand->Release_A_Matching_Resource(kind);
                if (!item) continue;
                into.Store_This_Resource(&item->transform(), std::function<void()>{});
                totalHolding -= 1;
                return;
            }
            // A hand with vanishAfterCollect keeps no objects to give, so the item is created on
            // the spot and paid for with one unit of money. totalHolding stays as it is, since
            // TakeFromOutputZone does not count such items either.
            if (Money() > 0) {
                engine::GameObject* item =
                    Pool().Instantiate(*kind, transform().position(), kIdentity, nullptr);
                into.Store_This_Resource(&item->transform(), std::function<void()>{});
                dollarCurrencySystem->DeductCurrency(1, 2.0f);
                return;
            }
        }
    }
}

void RestaurantPlayer::TakeFromOutputZone() {
    StorageController* zone = output_Controller.Get();
    if (!zone || zone->storage->IS_EMPTY() || zone->storage->IS_BUSY()) return;
    Storage& from = *zone->storage;
    Storage* hand = nullptr;
    const engine::Template* kind = nullptr;
    // The last hand that can take something wins, with the first kind (in the zone's order)
    // that it can take. Only kinds the zone actually holds count, so a zone holding none of a
    // kind never leaves a landing marker behind.
    for (Storage* h : allHandStorages) {
        for (const engine::Template* k : from.supportedStorageObjects) {
            if (!k || !h->Can_I_Store_This(k)) continue;
            const bool held = std::any_of(
                from.resources.begin(), from.resources.end(),
                [k](const engine::Ref<engine::GameObject>& r) { return r && r->tag() == k->tag; });
            if (!held) continue;
            hand = h;
            kind = k;
            break;
        }
    }
    if (!hand) return;
    engine::GameObject* item = from.Release_A_Matching_Resource(kind);
    if (!item) return;
    inputDistribusionTimeGap = takenTransitionTime;
    engine::GameObject* marker = Pool().Instantiate(*placeHolderPrefab, storageHolders->position(),
                                                    kIdentity, storageHolders);
    marker->transform().SetLocalRotation(kIdentity);
    // The marker shows where the item will land, on top of the stack: with a stackingGap of 0.2
    // and 3 items taken it sits 0.6 above the hand. resourceTaken is read before
    // Store_This_Resource is called for the new item. As a child of storageHolders the marker
    // moves along while the player walks.
    marker->transform().SetLocalPosition(
        hand->transform().localPosition() +
        engine::Vec3{0.0f, hand->stackingGap * static_cast<float>(hand->resourceTaken), 0.0f});
    item->transform().SetParent(storageHolders, true);
    if (item->layer() == ConstantManager::LAYER_DOLLAR && dollarCurrencySystem) {
        dollarCurrencySystem->AddCurrency(1, 0.0f);
    }
    auto* mover = item->AddComponent<ParabolaMove>();
    mover->curve = animationCurve;
    mover->endPoint = marker;
    mover->timeToReach = kArcSeconds;
    mover->destroyOnComplete = true;
    mover->height = hand->transitResource ? hand->transitResource->jumpPower : 1.0f;
    engine::Ref<engine::GameObject> markerRef(marker);
    engine::Ref<engine::GameObject> itemRef(item);
    // Runs when the arc is over, by which time either object may be gone, so both are held as Refs
    // and tested. The marker goes back to the pool, and the item is straightened in its place.
    mover->action = [markerRef, itemRef]() {
        if (markerRef) Pool().Destroy(markerRef.Get(), 0.0f);
        if (itemRef) itemRef->transform().SetLocalEulerAngles(engine::Vec3{0.0f});
    };
    hand->Store_This_Resource(&item->transform(), mover);
    if (!hand->vanishAfterCollect) totalHolding += 1;
}

// --- Zones ---

void RestaurantPlayer::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    engine::Collider* own = OwnCollider();
    switch (zone.layer()) {
        case ConstantManager::LAYER_BUILDER:
            // The first site entered is kept until the player leaves it, so touching a
            // neighbouring one does not switch the payments over.
            if (!objectBuilder) objectBuilder = zone.GetComponentInParent<ObjectBuilder>();
            break;
        case ConstantManager::LAYER_INPUT_SENSOR: {
            auto* sc = zone.GetComponent<StorageController>();
            if (!sc || !own || !sc->May_I_Use(*own)) break;
            if (sc->collectionType == Storage_Controller_Type::MOMENTUM) {
                input_Controller = sc;
            } else {
                // This delivery runs on its own and, unlike the zone exchanges, does not depend on
                // the player staying in the zone.
                StartRoutine(Link_Storage_For_All_Fish(sc));
            }
            break;
        }
        case ConstantManager::LAYER_OUTPUT_SENSOR: {
            auto* sc = zone.GetComponent<StorageController>();
            if (sc && own && sc->May_I_Use(*own) && !output_Controller) output_Controller = sc;
            break;
        }
        case ConstantManager::LAYER_SENSOR:
            if (zone.CompareTag("Upgrade_Trigger") && gm && gm->upgradeController) {
                gm->upgradeController->Open_Controller();
            }
            break;
        default:
            break;
    }
}

void RestaurantPlayer::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    switch (zone.layer()) {
        case ConstantManager::LAYER_BUILDER:
            // Leaving clears the site only if it is the remembered one. With overlapping zones,
            // entering A, then B, and leaving B keeps A. The input and output cases below compare
            // in the same way.
            if (objectBuilder &&
                objectBuilder.Get() == zone.GetComponentInParent<ObjectBuilder>()) {
                objectBuilder.Reset();
            }
            break;
        case ConstantManager::LAYER_INPUT_SENSOR:
            if (input_Controller && &input_Controller->gameObject() == &zone)
                input_Controller.Reset();
            break;
        case ConstantManager::LAYER_OUTPUT_SENSOR:
            if (output_Controller && &output_Controller->gameObject() == &zone) {
                output_Controller.Reset();
            }
            break;
        case ConstantManager::LAYER_SENSOR:
            if (zone.CompareTag("Upgrade_Trigger") && gm && gm->upgradeController) {
                gm->upgradeController->Close_Controller();
            }
            break;
        default:
            break;
    }
}

// --- Fish delivery ---

engine::Routine RestaurantPlayer::Link_Storage_For_All_Fish(
    engine::Ref<StorageController> storageController) {
    input_Controller.Reset();
    co_await engine::NextFrame{};
    // Tested after the wait, because the zone can disappear during that frame.
    if (!storageController) co_return;
    // The zone belongs to a kitchen, and only that kitchen's order is handed over, once: stepping
    // off and back on while the fish fly starts no second delivery.
    engine::Ref<Kitchen_Controller> kitchen(
        storageController->GetComponentInParent<Kitchen_Controller>());
    if (!kitchen || kitchen->Fish_To_Hand_Over() == 0) co_return;
    if (std::find(kitchensBeingFed_.begin(), kitchensBeingFed_.end(), kitchen) !=
        kitchensBeingFed_.end()) {
        co_return;
    }
    const engine::Template* fish3D = kitchen->kitchenData.assigned_Recipe.ingredient.input_Object;
    if (!fish3D) co_return;
    // No wait lies between the search above and this entry, so two routines for the same kitchen
    // cannot both get past the check.
    kitchensBeingFed_.push_back(kitchen);
    while (kitchen && kitchen->Fish_To_Hand_Over() > 0) {
        // A full kitchen input is waited for, never thrown away: the converter makes room.
        co_await engine::Until{
            [kitchen]() { return !kitchen || !kitchen->converter->inputStorage->IS_FULL(); }};
        if (!kitchen) break;
        engine::GameObject* fish =
            Pool().Instantiate(*fish3D, transform().position(), kIdentity, nullptr);
        // The fish is created before the kitchen is asked, so a refused one has to go back to the
        // pool here. Either way the loop asks again how many fish are due before it makes another.
        if (!kitchen->Hand_Over_Fish(fish->transform())) {
            Pool().Destroy(fish, 0.0f);
            break;
        }
        co_await engine::Seconds{givenTransitionTime};
    }
    // Both breaks lead here too, so the kitchen can be fed again for its next order. If the
    // routine is stopped before this point, OnDisable clears the list instead.
    std::erase(kitchensBeingFed_, kitchen);
}

}  // namespace game

/*
 * Drives one waiter frame by frame. Update picks a pick-up station when there is none, walks to
 * the current station and, on arrival, takes or puts one item per pause; without a station it goes
 * to the rest spot. currentWaiterService together with isRestInPeaceMode forms the state: clearing
 * the station makes the next Update choose a new one, unless rest mode is on. inputStorage and
 * outputStorage must match the current station, so the methods that change the station clear both
 * and set the one it needs. The manager's lists are updated along the way.
 */
#include "game/restaurant/service/waiter_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_extensions.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/parabola_move.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/service/character_walk.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"

namespace game {

namespace {

constexpr float kPickUpFlightSeconds = 0.25f;

void CopyOpenStations(std::vector<engine::Ref<WaiterService>>& to,
                      const std::vector<engine::Ref<WaiterService>>& from) {
    to.clear();
    for (const auto& station : from) {
        if (station) to.push_back(station);
    }
}

}  // namespace

void WaiterController::Awake() {
    ZorvikBehaviour::Awake();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    anim = GetComponentInChildren<engine::Animator>(true);
}

void WaiterController::Start() {
    lastPosition = transform().position();
}

void WaiterController::OnEnable() {
    ZorvikBehaviour::OnEnable();
    // The event only brings stations opened from now on; those already open are copied from the
    // manager below.
    serviceToken_ = WaiterManager::OnNewServiceActivated.Subscribe(
        [this](WaiterService* service) { OnNewServiceActivated(service); });
    if (WaiterManager* manager = WaiterManager::instance) {
        CopyOpenStations(waiterCarryServices, manager->waiterCarryServices);
        CopyOpenStations(waiterServeServices, manager->waiterServeServices);
    }
    // The index is raised before use, so -1 makes the first trip go to station 0.
    nextCarry_Serving_Point_Index = -1;
}

void WaiterController::OnDisable() {
    ZorvikBehaviour::OnDisable();
    WaiterManager::OnNewServiceActivated.Unsubscribe(serviceToken_);
    // Emptied because OnEnable copies the lists again, and the waiter hears of no new stations
    // while disabled.
    waiterCarryServices.clear();
    waiterServeServices.clear();
    totalCarry = 0;
}

void WaiterController::OnNewServiceActivated(WaiterService* waiterService) {
    if (waiterService->Waiter_Job_Type == Waiter_Job_Type::CARRYING_JOB) {
        waiterCarryServices.emplace_back(waiterService);
    } else {
        waiterServeServices.emplace_back(waiterService);
    }
}

void WaiterController::LateUpdate() {
    lastPosition = transform().position();
}

void WaiterController::Update() {
    if (!navMeshAgent) return;
    if (anim) {
        anim->SetFloat("Velocity", glm::length(navMeshAgent->velocity()));
        anim->SetBool("Carry", totalCarry > 0);
    }
    if (vfx) FaceMovement(*vfx, transform().position(), lastPosition);
    // Runs before the station is read, so a station dropped in the last frame can be replaced
    // without a frame of resting.
    Get_Next_Carrying_Point();
    WaiterService* station = currentWaiterService.Get();
    if (!station) {
        Go_To_Rest_In_Peace();
        return;
    }
    WalkTo(*navMeshAgent, station->servicePoint.transitionPoint->position());
    if (!IsPathReady(*navMeshAgent)) return;
    if (arrival_.Check(*navMeshAgent)) {
        StopWalking(*navMeshAgent);
        // Arrival alone is not enough: the pause after the previous item must have run out too.
        if (transitionTimeGap <= 0.0f) {
            if (station->Waiter_Job_Type == Waiter_Job_Type::CARRYING_JOB) {
                AtCarryingStation();
            } else {
                AtServingStation();
            }
        }
    }
    // Also runs while walking, so a pause may be over on arrival. At 50 frames per second, 0.25 s
    // lasts about 13 frames.
    transitionTimeGap -= engine::Time::DeltaTime();
}

engine::GameObject* WaiterController::CarriedTop() const {
    return storage->resources.empty() ? nullptr : storage->resources.back().Get();
}

void WaiterController::AtCarryingStation() {
    engine::GameObject* next = outputStorage && !outputStorage->IS_EMPTY()
                                   ? outputStorage->resources.back().Get()
                                   : nullptr;
    // An item the hands cannot hold counts as nothing to take, so it is never dropped.
    if (!next || storage->IS_FULL() || !storage->Can_I_Store_This(next)) {
        // Filled when the station was chosen and not refilled by taking an item, so separate waits
        // at one station share the same 5 s by default.
        currentWaitingTime -= engine::Time::DeltaTime();
        if (currentWaitingTime <= 0.0f) {
            // Empty hands give the station up, and the next Update tries another; with something
            // in hand the waiter goes to deliver it.
            if (totalCarry <= 0) {
                if (WaiterManager::instance) WaiterManager::instance->Make_Waiter_Idle(this);
                currentWaiterService.Reset();
            } else {
                Get_Corresponding_Serving_Point();
            }
        }
        return;
    }
    // Try again next frame; the waiting time does not run down meanwhile.
    if (outputStorage->IS_BUSY()) return;
    TakeOneItem();
    if (!storage->vanishAfterCollect && !storage->IS_FULL()) Get_Corresponding_Serving_Point();
}

void WaiterController::TakeOneItem() {
    totalCarry += 1;
    transitionTimeGap = outputTransitionTime;
    PoolManager& pool = *ZorvikTools::Instance()->poolManager;
    // The marker is a child of the holder, so the flight's end point moves along with the walking
    // waiter.
    engine::GameObject* marker = pool.Instantiate(*placeHolderPrefab, storageHolder->position(),
                                                  storageHolder->rotation(), storageHolder);
    // The marker sits at the next free place of the stack: with a gap of 0.2 and 2 items taken it
    // is 0.4 up. It is placed before the new item is stored.
    marker->transform().SetLocalPosition(engine::Vec3{
        0.0f, storage->stackingGap * static_cast<float>(storage->resourceTaken), 0.0f});
    engine::GameObject* item = outputStorage->Release_A_Stack_Top_Resource();
    item->transform().SetParent(storageHolder, true);
    auto* mover = item->AddComponent<ParabolaMove>();
    mover->curve = animationCurve;
    mover->endPoint = marker;
    mover->timeToReach = kPickUpFlightSeconds;
    mover->height = storage->transitResource ? storage->transitResource->jumpPower : 1.0f;
    mover->destroyOnComplete = true;
    // Either object may be gone when the item lands, so the callback tests both Refs.
    engine::Ref<engine::GameObject> markerRef(marker);
    engine::Ref<engine::GameObject> itemRef(item);
    mover->action = [markerRef, itemRef] {
        if (markerRef) ZorvikTools::Instance()->poolManager->Destroy(markerRef.Get(), 0.0f);
        if (itemRef) itemRef->transform().SetLocalEulerAngles(engine::Vec3{0.0f});
    };
    // The mover is handed over with the item; its landing action returns the marker to the pool
    // and straightens the item.
    storage->Store_This_Resource(&item->transform(), mover);
}

void WaiterController::AtServingStation() {
    engine::GameObject* top = CarriedTop();
    // A seat's station is open only while its drop zone shows (a customer waits for a dish).
    const bool canPut = inputStorage && top &&
                        currentWaiterService->gameObject().activeInHierarchy() &&
                        inputStorage->Can_I_Store_This(top);
    if (canPut && !storage->IS_EMPTY()) {
        PutOneItem();
        return;
    }
    if (totalCarry <= 0) {
        // Everything is delivered: back to the idle list, and the next Update chooses between
        // another pick-up and a rest.
        if (WaiterManager::instance) WaiterManager::instance->Make_Waiter_Idle(this);
        currentWaiterService.Reset();
    } else if (IsTrash(currentWaiterService.Get())) {
        // Already at a trash can that does not take the item; looking for the nearest can again
        // would lead straight back here.
        RestAndRetry();
    } else {
        // The station closed or no longer takes the item, for instance because its drop zone was
        // hidden during the walk.
        GoDumpInTrash();
    }
}

void WaiterController::PutOneItem() {
    totalCarry -= 1;
    transitionTimeGap = inputTransitionTime;
    engine::GameObject* item = storage->Release_A_Stack_Top_Resource();
    inputStorage->Store_This_Resource(&item->transform(), [] {});
    // Opens the chance of a rest in Get_Next_Carrying_Point.
    serveAtLeastOne = true;
}

bool WaiterController::IsTrash(const WaiterService* service) const {
    if (!service || !WaiterManager::instance) return false;
    for (const auto& can : WaiterManager::instance->trashCans) {
        // The manager lists the cans as game objects, so the station is compared by its owner.
        if (can.Get() == &service->gameObject()) return true;
    }
    return false;
}

void WaiterController::GoDumpInTrash() {
    inputStorage = nullptr;
    outputStorage = nullptr;
    std::vector<engine::Transform*> cans;
    if (WaiterManager::instance) {
        for (const auto& can : WaiterManager::instance->trashCans) {
            if (can) cans.push_back(&can->transform());
        }
    }
    engine::Transform* nearest = ZorvikExtensions::KVE_GetClosestTransform(transform(), cans);
    WaiterService* trash = nearest ? nearest->gameObject().GetComponent<WaiterService>() : nullptr;
    if (!trash) {
        RestAndRetry();
        return;
    }
    currentWaiterService = trash;
    inputStorage = trash->servicePoint.storage;
}

// Carried items stay in the hands during the rest. Afterwards the waiter visits a pick-up station
// as usual and looks for a serving station from there.
void WaiterController::RestAndRetry() {
    inputStorage = nullptr;
    outputStorage = nullptr;
    currentWaiterService.Reset();
    isRestInPeaceMode = true;
    if (WaiterManager::instance) WaiterManager::instance->Make_Waiter_Idle(this);
}

void WaiterController::Get_Next_Carrying_Point() {
    if (isRestInPeaceMode || currentWaiterService) return;
    // Dead stations must go first, because the count below is the divisor and the chosen entry is
    // used without a test.
    std::erase_if(waiterCarryServices, [](const auto& s) { return !s; });
    // With no pick-up station yet, wait at the rest spot and look again afterwards.
    if (waiterCarryServices.empty()) {
        RestAndRetry();
        return;
    }
    inputStorage = nullptr;
    outputStorage = nullptr;
    // A waiter that has not served since its last rest goes on working without a draw; after
    // serving, a draw of 0 sends it to rest.
    if (!serveAtLeastOne || engine::Random::Range(0, 5) != 0) {
        const int count = static_cast<int>(waiterCarryServices.size());
        // Takes the stations in turn: with three, the index runs 0, 1, 2, 0. The remainder also
        // keeps it in range when the list has shrunk: from 4 with two stations left, 5 % 2 gives
        // 1.
        nextCarry_Serving_Point_Index = (nextCarry_Serving_Point_Index + 1) % count;
        currentWaiterService =
            waiterCarryServices[static_cast<std::size_t>(nextCarry_Serving_Point_Index)];
        outputStorage = currentWaiterService->servicePoint.storage;
        currentWaitingTime = maximumWaitingTime;
        if (WaiterManager::instance) WaiterManager::instance->Make_Waiter_In_Service(this);
    } else {
        currentWaiterService.Reset();
        isRestInPeaceMode = true;
    }
}

void WaiterController::Get_Corresponding_Serving_Point() {
    inputStorage = nullptr;
    outputStorage = nullptr;
    // The pick-up station tells the kind, so it must still be current here and is read before
    // being replaced. The first fitting station in list order wins, not the nearest.
    const Waiter_Service_Resouce_Type kind = currentWaiterService->waiter_Service_Resouce_Type;
    engine::GameObject* top = CarriedTop();
    for (const auto& station : waiterServeServices) {
        if (!station || station->waiter_Service_Resouce_Type != kind) continue;
        if (!station->gameObject().activeInHierarchy()) continue;
        Storage* target = station->servicePoint.storage;
        if (!top || !target || !target->Can_I_Store_This(top)) continue;
        if (AnotherWaiterServes(station.Get())) continue;
        currentWaiterService = station;
        inputStorage = target;
        return;
    }
    // Nothing of this kind can take the item now: rest with it and try again afterwards.
    RestAndRetry();
}

bool WaiterController::AnotherWaiterServes(const WaiterService* station) const {
    const WaiterManager* manager = WaiterManager::instance;
    if (!manager) return false;
    // Both lists are searched, so the answer does not depend on how a waiter is filed. One with
    // empty hands does not hold the station.
    for (const auto* list : {&manager->activeWaiter, &manager->idleWaiter}) {
        for (const auto& waiter : *list) {
            if (waiter && waiter.Get() != this && waiter->totalCarry > 0 &&
                waiter->currentWaiterService.Get() == station) {
                return true;
            }
        }
    }
    return false;
}

void WaiterController::Go_To_Rest_In_Peace() {
    engine::GameObject* spot =
        WaiterManager::instance ? WaiterManager::instance->restInPeacePoint.Get() : nullptr;
    if (!spot) return;
    WalkTo(*navMeshAgent, spot->transform().position());
    if (!IsPathReady(*navMeshAgent)) return;
    // isTakingRest lets the rest start only once, so the timer and the animation are not restarted
    // each frame.
    if (arrival_.Check(*navMeshAgent) && !isTakingRest) {
        isTakingRest = true;
        // The timer is shared with the waiting at pick-up stations, which set it anew when they
        // are chosen.
        currentWaitingTime = maximumRestingTime;
        StopWalking(*navMeshAgent);
        if (anim) {
            anim->SetBool("Rest_Mode_On", true);
            anim->SetFloat("Mode_ID", static_cast<float>(engine::Random::Range(0, 2)));
            anim->SetTrigger("Active_Rest_Mode");
        }
    }
    // The rest time does not count while the waiter is still walking.
    if (!isTakingRest) return;
    currentWaitingTime -= engine::Time::DeltaTime();
    if (currentWaitingTime <= 0.0f) {
        // Clearing this makes the waiter work again before it can draw another rest.
        serveAtLeastOne = false;
        isRestInPeaceMode = false;
        isTakingRest = false;
        if (anim) anim->SetBool("Rest_Mode_On", false);
    }
}

}  // namespace game

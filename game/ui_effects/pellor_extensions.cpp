/*
 * Starts delayed events on objects and offers small helpers for hierarchies, vectors, layers and
 * settings. The event calls come down to StartDelayedEvent and differ in where the component
 * lives: on a fresh child holder, or on the object itself, where it is found or added. Each
 * returns the event, or nullptr for a null object. Since an event destroys itself when it
 * finishes, callers must not keep that raw pointer past the end.
 */
#include "game/ui_effects/pellor_extensions.h"

#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "game/ui_effects/delayed_event_pellor_portable.h"

namespace game {

namespace {
DelayedEventPellorPortable* OwnDelayedEvent(engine::GameObject* go) {
    auto* event = go->GetComponent<DelayedEventPellorPortable>();
    return event ? event : go->AddComponent<DelayedEventPellorPortable>();
}
}  // namespace

DelayedEventPellorPortable* PellorExtensions::DelayedEventCallCreatingAChild(
    engine::GameObject* go, PellorAction finishAct, float delay, PellorAction initialAct,
    PellorValueAction runningAct) {
    if (!go) return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("DelayedEvent", &go->transform());
    auto* event = holder->AddComponent<DelayedEventPellorPortable>();
    // FinishStep reads this flag, so it is set before the event starts; without it, finished
    // holders would pile up under the object.
    event->EnableDestroyHolderObjAtFinish();
    event->StartDelayedEvent(std::move(finishAct), delay, std::move(initialAct),
                             std::move(runningAct));
    return event;
}

DelayedEventPellorPortable* PellorExtensions::DelayedEventCall(engine::GameObject* go,
                                                               PellorAction act, float delay) {
    // A nullptr becomes an empty callback, which does nothing when called.
    return DelayedEventCallWithInitialAndRunningAct(go, std::move(act), delay, nullptr, nullptr);
}

DelayedEventPellorPortable* PellorExtensions::DelayedEventCallWithInitialAndRunningAct(
    engine::GameObject* go, PellorAction endAct, float delay, PellorAction initialAct,
    PellorValueAction runningAct) {
    if (!go) return nullptr;
    DelayedEventPellorPortable* event = OwnDelayedEvent(go);
    event->StartDelayedEvent(std::move(endAct), delay, std::move(initialAct),
                             std::move(runningAct));
    return event;
}

DelayedEventPellorPortable* PellorExtensions::TransitionEventCall(engine::GameObject* go,
                                                                  PellorValueAction act,
                                                                  float delay) {
    // The finish callback is empty, yet the finish step still runs and removes the event and its
    // driver.
    return DelayedEventCallWithInitialAndRunningAct(go, nullptr, delay, nullptr, std::move(act));
}

std::vector<engine::GameObject*> PellorExtensions::GetChildListIncludingThis(
    engine::GameObject* go) {
    std::vector<engine::GameObject*> list;
    if (!go) return list;
    list.push_back(go);
    GetGoRecursively(go, list);
    return list;
}

// Siblings are added before their descendants, but one branch is completed before the next begins.
// If A has children B and C, B has D, D has F, and C has E, starting from A appends B, C, D, F, E.
void PellorExtensions::GetGoRecursively(engine::GameObject* obj,
                                        std::vector<engine::GameObject*>& goList) {
    if (!obj) return;
    const engine::PooledVector<engine::Transform*> children = obj->transform().children();
    for (engine::Transform* child : children) goList.push_back(&child->gameObject());
    for (engine::Transform* child : children) GetGoRecursively(&child->gameObject(), goList);
}

engine::Vec3 PellorExtensions::AveragePosOfAVector3List(const std::vector<engine::Vec3>& vecs) {
    // Avoids dividing by a zero count.
    if (vecs.empty()) return engine::Vec3{0.0f};
    engine::Vec3 sum{0.0f};
    for (const engine::Vec3& v : vecs) sum += v;
    return sum / static_cast<float>(vecs.size());
}

// The mask holds one bit per layer: layer 3 gives 1 << 3 = 8, which is in mask 12 (8 + 4) but not
// in mask 4. A null object is in no mask.
bool PellorExtensions::LayerCheckInsideLayerMaskOrNot(const engine::GameObject* go,
                                                      std::uint32_t l) {
    return go && (l & (1u << go->layer())) != 0;
}

engine::Vec3 PellorExtensions::GetARandomVector3NegToPos() {
    return {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
            engine::Random::Range(-1.0f, 1.0f)};
}

void PellorExtensions::GoDelete(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

void PellorExtensions::SavePPInt(int i, const std::string& title) {
    engine::Settings::SetInt(title, i);
}

}  // namespace game

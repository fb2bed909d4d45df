/*
 * Recycles scene objects through one queue per tag. Instantiate takes from the front of a queue,
 * while Destroy, at once or through a delayed routine, ends in Hide_N_Store, which appends to the
 * back. An object that has been handed out is in no queue until it is given back.
 */
#include "game/framework/pool_manager.h"

#include "engine/core/log.h"

namespace game {

engine::GameObject* PoolManager::Instantiate(const engine::Template& obj,
                                             const engine::Vec3& position,
                                             const engine::Quat& rotation,
                                             engine::Transform* parent) {
    CheckTypeExist(obj.tag);
    auto& queue = poolDictionary[obj.tag];
    // Skip entries destroyed by someone else while they waited: handing one out would crash.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) return engine::Instantiate(obj, position, rotation, parent);

    engine::GameObject* reused = queue.front().Get();
    queue.pop_front();
    reused->transform().SetPositionAndRotation(position, rotation);
    reused->transform().SetParent(parent, true);
    reused->SetActive(true);
    return reused;
}

void PoolManager::Destroy(engine::GameObject* obj, float killTime) {
    // Any value but 0 takes the routine, so only a 0 has `obj` stored by the time this call
    // returns.
    if (killTime != 0.0f) {
        StartRoutine(DelayDestroy(obj, killTime));
    } else {
        Hide_N_Store(obj);
    }
}

engine::Routine PoolManager::DelayDestroy(engine::Ref<engine::GameObject> obj, float killTime) {
    co_await engine::Seconds{killTime};
    Hide_N_Store(obj.Get());
}

void PoolManager::Hide_N_Store(engine::GameObject* obj) {
    // An object already being destroyed is refused too, since its queue entry would soon be dead.
    if (obj == nullptr || obj->IsDestroying()) {
        engine::Log::Info("A null object can't be stored inside PoolManager.");
        return;
    }
    CheckTypeExist(obj->tag());
    obj->SetActive(false);
    obj->transform().SetParent(&transform(), true);
    poolDictionary[obj->tag()].push_back(obj);
}

void PoolManager::CheckTypeExist(const std::string& tagName) {
    poolDictionary.try_emplace(tagName);
}

void PoolManager::ResetPoolManager() {
    const auto& children = transform().children();
    // Runs from the last child down, so the indices still to visit stay valid if destroying
    // shortens the list. Handed-out objects parented elsewhere are not touched.
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        engine::Destroy(&children[static_cast<std::size_t>(i)]->gameObject());
    }
    poolDictionary = {};
}

void PoolManager::PrePopulateItem(const engine::Template& obj, int howMany) {
    CheckTypeExist(obj.tag);
    for (int i = 0; i < howMany; ++i) {
        Hide_N_Store(
            engine::Instantiate(obj, engine::Vec3{0.0f}, engine::Quat{1, 0, 0, 0}, &transform()));
    }
}

}  // namespace game

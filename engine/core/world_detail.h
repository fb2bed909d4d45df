#pragma once
// What the world's own source files share: the order rule, the tree walk and the guard that
// keeps a throwing hook from escaping the frame. Nothing outside engine/core/world*.cpp includes
// it.
#include <cstdint>
#include <exception>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::world_detail {

// Lower execution order first; ties in creation order.
inline bool Before(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return std::tie(orderA, seqA) < std::tie(orderB, seqB);
}

// Children before their parent, so a tree is torn down from its leaves.
void CollectPostOrder(GameObject& go, std::vector<GameObject*>& out);

void LogHookFailure(const std::string& objectName, const char* hookName, const char* what);

// Whether a routine or a delayed call of `b` may run now.
inline bool CanRun(const Behaviour& b) {
    return b.gameObject().activeInHierarchy() && b.enabled() && !b.IsDestroying();
}

// Waits end this much early, so a wake time that float steps land on is not missed by a hair.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine::world_detail

namespace engine {

template <class Call>
bool World::Guarded(Component& c, const char* hookName, Call call) {
    // A handle, not a copy of the name: a hook may destroy its object, and a hook that runs
    // fine (nearly all of them) copies nothing.
    const Ref<GameObject> object(&c.gameObject());
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        world_detail::LogHookFailure(object ? object->name() : "(destroyed)", hookName, e.what());
    } catch (...) {
        world_detail::LogHookFailure(object ? object->name() : "(destroyed)", hookName, "unknown");
    }
    return false;
}

}  // namespace engine

#pragma once
// PoolManager: reuse of scene objects by tag. Objects are pooled by their tag, not by their
// template: a stored object whose tag equals a template's tag may be handed out for it. Stored
// objects wait, inactive, as children of the pool manager's object (the persistent locator), so
// they survive scene changes.
#include <deque>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"

namespace game {

class PoolManager : public engine::Behaviour {
public:
    // Tag to the stored objects, oldest first.
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;

    // The oldest stored object of the template's tag, placed and then activated (so its enable
    // step sees the new pose); a new instance of the template when none is stored. A null
    // parent means the scene root.
    engine::GameObject* Instantiate(const engine::Template& obj, const engine::Vec3& position,
                                    const engine::Quat& rotation,
                                    engine::Transform* parent = nullptr);
    // Stores `obj` after `killTime` seconds, or at once when it is 0.
    void Destroy(engine::GameObject* obj, float killTime = 0.0f);
    // Deactivates `obj`, parents it to the pool and queues it under its tag.
    void Hide_N_Store(engine::GameObject* obj);
    engine::Routine DelayDestroy(engine::Ref<engine::GameObject> obj, float killTime);
    // Makes an empty queue for the tag if there is none.
    void CheckTypeExist(const std::string& tagName);
    // Destroys every stored object and forgets every queue.
    void ResetPoolManager();
    // Creates and stores `howMany` instances of the template.
    void PrePopulateItem(const engine::Template& obj, int howMany);
};

}  // namespace game

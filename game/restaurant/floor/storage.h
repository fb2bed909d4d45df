#pragma once
// Storage: a visible stack of items (fish, dishes, dollar notes) on one or more stack points.
// It takes only the kinds it supports (an item's kind is its tag), counts what it accepted
// against a capacity and flies every arriving item into place. Moving an item between storages
// is always a release from the source and a store into the destination.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class TransitResource;
class ParabolaMove;

class Storage : public ZorvikBehaviour {
public:
    // Raised on every successful store (the item is still in flight) and every release.
    engine::Event<engine::GameObject*> OnResourceUpdate;

    // Designer-set.
    std::vector<const engine::Template*> supportedStorageObjects;
    bool vanishAfterCollect = false;
    float stackingGap = 0.25f;
    int capacity = 20;

    // Run-time.
    std::vector<engine::Ref<engine::GameObject>> resources;
    TransitResource* transitResource = nullptr;
    int transitioning = 0;
    int stackIndex = -1;
    int totalTaken = 0;
    int resourceTaken = 0;

    void Awake() override;

    // `go` itself when this storage can take it (room left and its kind supported), else null.
    engine::GameObject* Can_I_Store_This(engine::GameObject* go) const;
    bool Can_I_Store_This(const engine::Template* kind) const;
    bool Store_This_Resource(engine::Transform* obj, std::function<void()> actionAfterTransition);
    // The caller has put an arc mover on the item; the item lands on the mover's end point.
    bool Store_This_Resource(engine::Transform* obj, ParabolaMove* parabolaMove);
    engine::GameObject* Release_A_Stack_Top_Resource();
    engine::GameObject* Release_A_Matching_Resource(const engine::Template* aType);
    engine::GameObject* Release_A_Matching_Resource(const std::string& tag);
    void Set_Storage_Type(const engine::Template* go, bool removePreviousSupoortType);
    void Reset_Storage();

    bool IS_BUSY() const { return transitioning > 0; }
    bool IS_FULL() const { return totalTaken >= capacity; }
    bool IS_EMPTY() const { return resources.empty(); }
    int TOTAL_TAKEN() const { return totalTaken; }
    void TOTAL_TAKEN(int value) { totalTaken = value < 0 ? 0 : value; }
    int VISUAL_RESOURCE_TAKEN() const { return resourceTaken; }
    void VISUAL_RESOURCE_TAKEN(int value) { resourceTaken = value; }

private:
    bool Supports(const std::string& tag) const;
    // Steps shared by both stores: count the item, pick the next stack point, parent it there.
    engine::Transform& TakeIn(engine::Transform& obj);
    void Keep(engine::GameObject& item);
};

}  // namespace game

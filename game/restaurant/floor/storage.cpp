/*
 * Keeps a stack of items spread over the child transforms, which act as stack points. A store
 * checks room and kind, counts the item, parents it to the next point, records it and sends it
 * flying; a release undoes the counts and hands the item back without destroying it. totalTaken is
 * what the capacity is checked against, while resources holds just the items that stay visible, so
 * the two differ for a storage whose items vanish on landing.
 */
#include "game/restaurant/floor/storage.h"

#include "game/restaurant/floor/parabola_move.h"
#include "game/restaurant/floor/pool.h"
#include "game/restaurant/floor/transit_resource.h"

namespace game {

void Storage::Awake() {
    ZorvikBehaviour::Awake();
    transitResource = GetComponent<TransitResource>();
    // TakeIn needs at least one child to parent items to, so a storage without any gets a point at
    // its own origin.
    if (transform().childCount() == 0) {
        engine::GameObject* point = engine::GameObject::Create("StroagePoint", &transform());
        point->transform().SetLocalPosition(engine::Vec3{0.0f});
        point->transform().SetLocalRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
        point->transform().SetLocalScale(engine::Vec3{1.0f});
    }
}

bool Storage::Supports(const std::string& tag) const {
    for (const engine::Template* kind : supportedStorageObjects) {
        if (kind && kind->tag == tag) return true;
    }
    return false;
}

engine::GameObject* Storage::Can_I_Store_This(engine::GameObject* go) const {
    // totalTaken goes up when an item sets off, not when it lands, so items in flight already use
    // up room.
    if (!go || totalTaken >= capacity || !Supports(go->tag())) return nullptr;
    return go;
}

bool Storage::Can_I_Store_This(const engine::Template* kind) const {
    return kind && totalTaken < capacity && Supports(kind->tag);
}

engine::Transform& Storage::TakeIn(engine::Transform& obj) {
    totalTaken += 1;
    const int points = transform().childCount();
    // Takes the points in turn and wraps round. From the initial -1, three points give 0, 1, 2, 0.
    stackIndex = stackIndex + 1 < points ? stackIndex + 1 : 0;
    engine::Transform& point = *transform().GetChild(stackIndex);
    obj.SetParent(&point, true);
    return point;
}

void Storage::Keep(engine::GameObject& item) {
    // A vanishing item is counted in totalTaken but never listed, so the release methods cannot
    // return it.
    if (vanishAfterCollect) return;
    resources.emplace_back(&item);
    resourceTaken += 1;
}

bool Storage::Store_This_Resource(engine::Transform* obj,
                                  std::function<void()> actionAfterTransition) {
    if (!obj || !Can_I_Store_This(&obj->gameObject())) return false;
    // The height is computed before this item joins the stack.
    const int layerIndex =
        static_cast<int>(resources.size()) / std::max(1, transform().childCount());
    engine::Transform& point = TakeIn(*obj);
    // Each full round over the points raises the layer by one: with 3 points, 7 items kept and a
    // gap of 0.25, the layer is 7 / 3 = 2 and the item lands 0.5 above its point.
    const engine::Vec3 target =
        point.position() + engine::Vec3{0.0f, stackingGap * static_cast<float>(layerIndex), 0.0f};
    const engine::Vec3 rotation = point.eulerAngles();
    engine::GameObject& item = obj->gameObject();
    Keep(item);
    transitioning += 1;
    engine::Ref<Storage> self(this);
    // Set only for an item that vanishes on landing; the call stays small enough to be kept
    // inline in the tween.
    engine::Ref<engine::GameObject> vanishing(vanishAfterCollect ? &item : nullptr);
    transitResource->TransitThisResource(
        obj, target, rotation, [self, vanishing, action = std::move(actionAfterTransition)]() {
            // The storage may be gone before the item lands, hence the reference. The count drops
            // before the caller's action, so that action no longer sees this item as in transit;
            // destruction comes last, so the action can still use the item.
            if (Storage* s = self.Get()) s->transitioning -= 1;
            if (action) action();
            if (vanishing) Pool().Destroy(vanishing.Get(), 0.0f);
        });
    OnResourceUpdate.Publish(&item);
    return true;
}

bool Storage::Store_This_Resource(engine::Transform* obj, ParabolaMove* parabolaMove) {
    if (!obj || !parabolaMove || !Can_I_Store_This(&obj->gameObject())) return false;
    TakeIn(*obj);
    engine::GameObject& item = obj->gameObject();
    Keep(item);
    transitioning += 1;
    engine::Ref<Storage> self(this);
    engine::Ref<engine::GameObject> landed(&item);
    const bool vanish = vanishAfterCollect;
    // Wraps the action already on the mover, so a caller must set its own before this call;
    // replacing it afterwards would lose the transit count and the vanishing. Unlike in the other
    // overload, the caller's action runs while this item still counts as in transit.
    parabolaMove->action = [self, landed, vanish,
                            callerAction = std::move(parabolaMove->action)]() {
        if (callerAction) callerAction();
        if (Storage* s = self.Get()) s->transitioning -= 1;
        if (vanish && landed) Pool().Destroy(landed.Get(), 0.0f);
    };
    transitResource->TransitThisResource(obj, parabolaMove);
    OnResourceUpdate.Publish(&item);
    return true;
}

engine::GameObject* Storage::Release_A_Stack_Top_Resource() {
    if (resources.empty()) return nullptr;
    stackIndex = std::max(-1, stackIndex - 1);
    totalTaken = std::max(0, totalTaken - 1);
    // Null when the item was destroyed elsewhere; its entry and counts are still removed, and
    // listeners receive the null.
    engine::GameObject* item = resources.back().Get();
    resources.pop_back();
    resourceTaken -= 1;
    OnResourceUpdate.Publish(item);
    return item;
}

engine::GameObject* Storage::Release_A_Matching_Resource(const engine::Template* aType) {
    if (!aType) return nullptr;
    return Release_A_Matching_Resource(aType->tag);
}

// Searches from the bottom, so the earliest stored match leaves first. Entries whose object is
// gone are skipped, and with no match nothing changes.
engine::GameObject* Storage::Release_A_Matching_Resource(const std::string& tag) {
    auto match = resources.end();
    for (auto it = resources.begin(); it != resources.end(); ++it) {
        if (*it && (*it)->tag() == tag) {
            match = it;
            break;
        }
    }
    if (match == resources.end()) return nullptr;
    totalTaken = std::max(0, totalTaken - 1);
    // Close the gap the match leaves in the stack.
    for (auto it = match + 1; it != resources.end(); ++it) {
        if (engine::GameObject* above = it->Get()) {
            engine::Vec3 p = above->transform().localPosition();
            p.y -= stackingGap;
            above->transform().SetLocalPosition(p);
        }
    }
    // Must be read before the erase, which invalidates the iterator.
    engine::GameObject* item = match->Get();
    resources.erase(match);
    resourceTaken -= 1;
    stackIndex = std::max(-1, stackIndex - 1);
    OnResourceUpdate.Publish(item);
    return item;
}

void Storage::Set_Storage_Type(const engine::Template* go, bool removePreviousSupoortType) {
    // Clearing comes before the null test, so a null kind with removal requested leaves a storage
    // that accepts nothing.
    if (removePreviousSupoortType) supportedStorageObjects.clear();
    if (!go || Supports(go->tag)) return;
    supportedStorageObjects.push_back(go);
}

void Storage::Reset_Storage() {
    // Loops on the list, not on the returned item, because a null item does not mean the stack is
    // empty.
    while (!resources.empty()) {
        engine::GameObject* item = Release_A_Stack_Top_Resource();
        if (item) Pool().Destroy(item, 0.0f);
    }
}

}  // namespace game

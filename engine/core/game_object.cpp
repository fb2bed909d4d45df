/*
 * Keeps running counts of object and component changes, and forwards creating, activating,
 * attaching and destroying to the World, which holds the object list. The component count moves
 * before the World acts, so code that cached a lookup can compare a stored number with the current
 * one and search again only when they differ. Name and tag searches walk the World's list from the
 * start.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
std::uint64_t g_created = 0;
std::uint64_t g_destroyed = 0;
std::uint64_t g_components = 0;
}  // namespace

// Only a component destroyed on its own counts; a game object fails the cast and changes nothing
// here.
void GameObject::NoteDestroy(Object& object) {
    if (auto* c = dynamic_cast<Component*>(&object)) {
        ++g_components;
        if (c->keptByWatchers()) ComponentsChanged(c->gameObject());
    }
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    creation_sequence_ = ++g_created;
}

std::uint64_t GameObject::CreatedCount() {
    return g_created;
}

std::uint64_t GameObject::DestroyedCount() {
    return g_destroyed;
}

std::uint64_t GameObject::ComponentsVersion() {
    return g_components;
}

GameObject::~GameObject() {
    ++g_destroyed;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    // Out-of-range layers are pulled in: 40 becomes 31 and -3 becomes 0.
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::SetActive(bool active) {
    // Setting the same value again skips the hierarchy refresh.
    if (active_self_ == active) return;
    active_self_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, std::uint32_t hookMask, int order) {
    ++g_components;
    // Asked before the move below, which leaves c empty.
    if (c->keptByWatchers()) ComponentsChanged(*this);
    World::Get().AttachComponent(*this, std::move(c), hookMask, order);
}

namespace {
// Starts at 1, so a stored 0 always reads as out of date.
std::uint64_t g_trigger_listeners = 1;
}

std::uint64_t TriggerListenersAdded() {
    return g_trigger_listeners;
}

void GameObject::CountTriggerListener() {
    ++g_trigger_listeners;
}

void GameObject::UpdateActiveInHierarchy() {
    World::Get().RefreshHierarchy(*this);
}

// The first match in list order wins; inactive objects and those being destroyed are passed over.
GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* go : AllObjects()) {
        if (!go->IsDestroying() && go->activeInHierarchy() && Findable(*go) && go->name() == name)
            return go;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : AllObjects()) {
        if (!go->IsDestroying() && go->activeInHierarchy() && Findable(*go) && go->tag_ == tag)
            return go;
    }
    return nullptr;
}

// Builds a separate list, empty when nothing matches.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllObjects()) {
        if (!go->IsDestroying() && go->activeInHierarchy() && Findable(*go) && go->tag_ == tag)
            out.push_back(go);
    }
    return out;
}

const std::vector<GameObject*>& GameObject::AllObjects() {
    return World::Get().Objects();
}

bool GameObject::Findable(const GameObject& go) {
    return World::Get().Findable(go);
}

const std::string& Component::tag() const {
    return game_object_->tag();
}
bool Component::CompareTag(const std::string& t) const {
    return game_object_->CompareTag(t);
}
void Component::RefreshActiveState() {
    World::Get().RefreshComponent(*this);
}

void Destroy(Object* object) {
    if (!object) return;
    GameObject::NoteDestroy(*object);
    World::Get().RequestDestroy(*object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    // Must come first, as the object may be gone once DestroyNow returns.
    GameObject::NoteDestroy(*object);
    World::Get().DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().MarkPersistent(*object);
}

}  // namespace engine

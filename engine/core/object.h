#pragma once
// Object: the base of everything that lives in a scene (game objects and components). Each
// object owns a slot in the handle table; Ref<T> names that slot with its generation, so a Ref
// reads empty as soon as its target is destroyed and never dangles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/block_pool.h"

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects come and go all through play (a caught fish and its parts, the holder of a
    // delayed call): their memory comes from the block pool.
    static void* operator new(std::size_t size) { return TakeBlock(size); }
    static void operator delete(void* object, std::size_t size) noexcept {
        GiveBlock(object, size);
    }

    const std::string& name() const { return name_; }
    // A copy of `name` in the room a freed object's name left, if one is long enough: the
    // copies of a template made in play (a fish for each one caught) cost no name.
    static std::string KeptName(const std::string& name);
    // Copied into the room the name has: a pooled dish named again as it comes out costs none.
    void SetName(const std::string& name) {
        name_ = name;
        LayoutChanged(*this);
    }
    void SetName(std::string&& name) {
        name_ = std::move(name);
        LayoutChanged(*this);
    }

    // Bumped whenever any object's name, tag, parent or place among its siblings changes, so a
    // reader that tells objects apart by them (and by what lies under them) knows when to look
    // again.
    static std::uint64_t LayoutVersion() { return layout_version_; }
    // The same for watched objects alone (those holding a component whose class says
    // kWatchedLayout: interface elements), the components they keep (kKeptByWatchers) added or
    // asked to go included: a reader that keeps a tree of them is not sent back to it by the
    // rest of the scene.
    static std::uint64_t WatchedLayoutVersion() { return watched_layout_version_; }
    // Of that, the components alone.
    static std::uint64_t WatchedComponentsVersion() { return watched_components_version_; }
    // Bumped whenever a watched object turns active or inactive in the hierarchy or is asked to
    // go: a reader that keeps which of them show knows when to look at each of them again.
    static std::uint64_t WatchedShownVersion() { return watched_shown_version_; }
    bool layoutWatched() const { return layout_watched_; }

    std::uint32_t HandleSlot() const { return slot_; }
    std::uint32_t HandleGeneration() const { return generation_; }

    // True once Destroy() was asked for; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Resolves a handle; nullptr when the slot is empty or was reused. Inline: every Ref read
    // comes through here.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot == 0 || slot >= handle_count_) return nullptr;
        const HandleEntry& s = handles_[slot];
        return s.generation == generation ? s.object : nullptr;
    }

    struct HandleEntry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

protected:
    explicit Object(std::string name = {});

protected:
    // A change of `of`'s name, tag or place in the tree.
    static void LayoutChanged(const Object& of) {
        ++layout_version_;
        if (of.layout_watched_) ++watched_layout_version_;
    }
    // A component of `of` added or asked to go.
    static void ComponentsChanged(const Object& of) {
        if (!of.layout_watched_) return;
        ++watched_layout_version_;
        ++watched_components_version_;
    }
    void WatchLayout() { layout_watched_ = true; }
    // `of` shown or hidden, or asked to go.
    static void ShownChanged(const Object& of) {
        if (of.layout_watched_) ++watched_shown_version_;
    }

private:
    friend class World;
    inline static std::uint64_t layout_version_ = 0;
    inline static std::uint64_t watched_layout_version_ = 0;
    inline static std::uint64_t watched_components_version_ = 0;
    inline static std::uint64_t watched_shown_version_ = 0;
    // The handle table's slots as they lie now (the table itself lives in object.cpp).
    inline static const HandleEntry* handles_ = nullptr;
    inline static std::size_t handle_count_ = 0;
    // Frees the handle slot early, so Refs read empty before the memory goes.
    void ReleaseHandle();
    std::string name_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroying_ = false;
    bool layout_watched_ = false;
};

// Ref<T>: a weak handle to an Object (slot + generation). Empty by default; empty again once
// its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, a Ref is made wherever a pointer is stored
        if (target) {
            const Object* o = target;
            slot_ = o->HandleSlot();
            generation_ = o->HandleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (slot_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot_ = generation_ = 0; }

    // Two refs are equal when they name the same target (both empty counts as equal).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

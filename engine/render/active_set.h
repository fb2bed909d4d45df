#pragma once
// ActiveSet<T>: the live, enabled components of one kind, so renderers and systems can walk
// them without searching the scene. Components add themselves in OnEnable and leave in
// OnDisable. Add and remove are O(1); order is not kept, so walkers that need an order sort.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class ActiveSet {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void Add(T* item) {
        if (item->active_slot_ != kNone) return;
        item->active_slot_ = items_.size();
        items_.push_back(item);
        ++version_;
    }
    void Remove(T* item) {
        const std::size_t slot = item->active_slot_;
        if (slot == kNone) return;
        ++version_;
        T* last = items_.back();
        items_[slot] = last;
        last->active_slot_ = slot;
        items_.pop_back();
        item->active_slot_ = kNone;
    }
    const std::vector<T*>& items() const { return items_; }
    // Bumped by every change of the set.
    std::uint64_t version() const { return version_; }

private:
    std::vector<T*> items_;
    std::uint64_t version_ = 0;
};

}  // namespace engine

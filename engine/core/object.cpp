#include "engine/core/object.h"

#include <vector>

namespace engine {

namespace {

// Slot 0 is never used, so a zero handle always reads empty.
struct HandleTable {
    std::vector<Object::HandleEntry> slots{1};
    std::vector<std::uint32_t> free;
};

HandleTable& Table() {
    static auto* table = new HandleTable();  // outlives every object, even at exit
    return *table;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {
    HandleTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
        handles_ = t.slots.data();
        handle_count_ = t.slots.size();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
}

Object::~Object() {
    ReleaseHandle();
}

void Object::ReleaseHandle() {
    if (slot_ == 0) return;
    HandleTable& t = Table();
    HandleEntry& s = t.slots[slot_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(slot_);
    slot_ = 0;
}

}  // namespace engine

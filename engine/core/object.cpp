#include "engine/core/object.h"

#include <array>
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

// Names too long to sit in the string itself, left by freed objects.
struct KeptNames {
    static constexpr std::size_t kMost = 16;
    std::array<std::string, kMost> names;
    std::size_t count = 0;
};

KeptNames& Kept() {
    static auto* kept = new KeptNames();  // outlives every object, even at exit
    return *kept;
}

bool InPlace(const std::string& name) {
    return name.capacity() <= std::string().capacity();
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
    KeptNames& kept = Kept();
    if (!InPlace(name_) && kept.count < KeptNames::kMost)
        kept.names[kept.count++] = std::move(name_);
}

std::string Object::KeptName(const std::string& name) {
    KeptNames& kept = Kept();
    for (std::size_t i = kept.count; i-- > 0;) {
        if (kept.names[i].capacity() < name.size()) continue;
        std::string room = std::move(kept.names[i]);
        if (i != --kept.count) kept.names[i] = std::move(kept.names[kept.count]);
        room.assign(name);
        return room;
    }
    return name;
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

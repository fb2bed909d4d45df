/*
 * Folds one frame's Sight into lasting memory and answers lookups from it. Update merges sites,
 * kitchens and orders by id through Refresh, and the single spots through RefreshSpot. Both drop
 * an entry when its place is in view but it was not seen. Tables are matched by distance and stay
 * for good.
 */
#include "app/autopilot/memory.h"

#include <algorithm>

namespace app {

namespace {

// An order not seen for this long is taken as gone (the customer gave up or was served).
constexpr double kOrderForgetSeconds = 30.0;
// Two sightings this close are the same table.
constexpr float kSamePlace = 0.5f;

template <class T>
void Refresh(std::map<ThingId, Remembered<T>>& memory, const std::vector<T>& seen,
             const Sight& sight, std::vector<ThingId>& present) {
    present.clear();
    for (const T& thing : seen) {
        // Replaces the whole record and restamps its time, so nothing from an earlier sighting
        // lingers.
        memory[thing.id] = Remembered<T>{thing, sight.time};
        present.push_back(thing.id);
    }
    // Absence counts as proof just where the spot is in view; without an inView test nothing is
    // dropped here.
    std::erase_if(memory, [&](const auto& entry) {
        if (std::find(present.begin(), present.end(), entry.first) != present.end()) return false;
        return sight.inView && sight.inView(entry.second.thing.spot);
    });
}

void RefreshSpot(std::optional<engine::Vec3>& memory, const std::optional<engine::Vec3>& seen,
                 const Sight& sight) {
    if (seen) {
        memory = seen;
    } else if (memory && sight.inView && sight.inView(*memory)) {
        memory.reset();
    }
}

}  // namespace

void Memory::Update(const Sight& sight) {
    // With no camera, nothing is merged and orders do not age out either.
    if (!sight.camera) return;
    Refresh(sites_, sight.sites, sight, present_);
    Refresh(kitchens_, sight.kitchens, sight, present_);
    Refresh(orders_, sight.orders, sight, present_);
    // Runs after Refresh has restamped visible orders, so an order last seen at 100 s goes once
    // the time passes 130 s.
    std::erase_if(orders_, [&](const auto& entry) {
        return sight.time - entry.second.seenAt > kOrderForgetSeconds;
    });
    for (const engine::Vec3& table : sight.tables) {
        const bool known = std::any_of(tables_.begin(), tables_.end(), [&](const engine::Vec3& t) {
            return glm::distance(t, table) < kSamePlace;
        });
        if (!known) tables_.push_back(table);
    }
    RefreshSpot(cash_pile_, sight.cashPile, sight);
    RefreshSpot(upgrade_spot_, sight.upgradeSpot, sight);
    RefreshSpot(trash_spot_, sight.trashSpot, sight);
    if (sight.money) money_ = sight.money;
}

std::optional<std::pair<engine::Vec3, engine::Vec3>> Memory::Extent() const {
    std::optional<std::pair<engine::Vec3, engine::Vec3>> box;
    auto add = [&box](const engine::Vec3& p) {
        if (!box) {
            box = std::make_pair(p, p);
        } else {
            // Works per axis: (1,0,5) and (3,0,2) give corners (1,0,2) and (3,0,5).
            box->first = glm::min(box->first, p);
            box->second = glm::max(box->second, p);
        }
    };
    for (const auto& [id, s] : sites_) add(s.thing.spot);
    for (const auto& [id, k] : kitchens_) add(k.thing.spot);
    for (const engine::Vec3& t : tables_) add(t);
    for (const auto& spot : {cash_pile_, upgrade_spot_, trash_spot_}) {
        if (spot) add(*spot);
    }
    return box;
}

// The pointer leads into the map, so don't keep it across an Update, which may erase the entry.
const SeenKitchen* Memory::kitchen(ThingId id) const {
    auto it = kitchens_.find(id);
    return it == kitchens_.end() ? nullptr : &it->second.thing;
}

const SeenSite* Memory::site(ThingId id) const {
    auto it = sites_.find(id);
    return it == sites_.end() ? nullptr : &it->second.thing;
}

const SeenOrder* Memory::order(ThingId id) const {
    auto it = orders_.find(id);
    return it == orders_.end() ? nullptr : &it->second.thing;
}

}  // namespace app

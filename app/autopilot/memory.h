#pragma once
// Memory: what the autopilot has seen so far. The camera shows only part of the floor, so a
// player keeps in mind where the sites, kitchens, tables and the upgrade station are, and what
// they looked like when last seen. A remembered thing is forgotten when its place is in view
// and it is not there any more (a site built, an order served, the cash pile collected).
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/autopilot/sight.h"

namespace app {

template <class T>
struct Remembered {
    T thing;
    double seenAt = 0.0;
};

class Memory {
public:
    void Update(const Sight& sight);

    const std::map<ThingId, Remembered<SeenSite>>& sites() const { return sites_; }
    const std::map<ThingId, Remembered<SeenKitchen>>& kitchens() const { return kitchens_; }
    const std::map<ThingId, Remembered<SeenOrder>>& orders() const { return orders_; }
    const std::vector<engine::Vec3>& tables() const { return tables_; }
    const std::optional<engine::Vec3>& cashPile() const { return cash_pile_; }
    const std::optional<engine::Vec3>& upgradeSpot() const { return upgrade_spot_; }
    const std::optional<engine::Vec3>& trashSpot() const { return trash_spot_; }
    std::optional<long long> money() const { return money_; }

    // The corners of the floor area holding everything remembered; nothing when nothing is.
    std::optional<std::pair<engine::Vec3, engine::Vec3>> Extent() const;

    const SeenKitchen* kitchen(ThingId id) const;
    const SeenSite* site(ThingId id) const;
    const SeenOrder* order(ThingId id) const;

private:
    std::map<ThingId, Remembered<SeenSite>> sites_;
    std::map<ThingId, Remembered<SeenKitchen>> kitchens_;
    std::map<ThingId, Remembered<SeenOrder>> orders_;
    std::vector<engine::Vec3> tables_;
    std::optional<engine::Vec3> cash_pile_;
    std::optional<engine::Vec3> upgrade_spot_;
    std::optional<engine::Vec3> trash_spot_;
    std::optional<long long> money_;
    std::vector<ThingId> present_;  // what this update saw, kept for the next
};

}  // namespace app

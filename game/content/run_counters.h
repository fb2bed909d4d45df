#pragma once
// RunCounters: what a run achieved on the restaurant floor, counted from the game's own events
// and written into the run summary (--summary FILE): the money at the end, sites built, dishes
// cooked, recipe levels bought, dives (counted when the boat's upgrade screen is reached) and fish
// caught into the bag, the four gear levels and the best depth from the save, the game seconds
// from the first tap to the first customer served, and the longest stall: the longest stretch
// without new money, a new site, a catch or a gear level while an open site was affordable; and
// when the last site was built and the last gear level bought, the whole game's two goals.
//
// The service's own counters (customers served and lost, dishes served, waiters) are
// ServiceCounters'; these are the rest of the picture.
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class HarpoonFishCollector;

namespace content {
struct LevelScene;
}

class RunCounters : public ZorvikBehaviour {
public:
    int sites_built = 0;
    int dishes_cooked = 0;
    int recipe_upgrades = 0;
    int dives = 0;
    int fish_caught = 0;
    std::optional<double> first_served_s;
    double longest_stall_s = 0.0;
    // Game seconds from the first tap to the last site built / the last gear level bought.
    std::optional<double> all_sites_s;
    std::optional<double> all_gear_s;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnChangeGameState(GameState state) override;
    void OnCompleteABuilder(ObjectBuilder* objectBuilder) override;
    void OnVevoDizoEnter() override;
    void OnTakenCustomerService(CustomerController* customerController,
                                CustomerService* customerService) override;

    std::uint64_t Money() const;

private:
    // Something affordable is open: the cheapest open site costs no more than the money.
    bool SiteAffordable() const;
    // Every site of the level is built (none left to open or to pay), `finished` just now.
    bool AllSitesBuilt(const ObjectBuilder* finished) const;
    std::optional<double> SincePlayStarted(double now) const;
    void Progress(double now);
    int GearLevelSum() const;

    engine::EventToken cooked_token_ = 0;
    engine::EventToken upgrade_token_ = 0;
    engine::Ref<HarpoonFishCollector> collector_;
    engine::EventToken caught_token_ = 0;
    std::optional<double> play_started_at_;
    double last_progress_ = 0.0;
    std::optional<double> affordable_since_;
    std::uint64_t last_money_ = 0;
    int last_gear_ = 0;
    double next_check_ = 0.0;
    // Every site of the level, hidden ones too: they all exist from the start.
    std::vector<engine::Ref<ObjectBuilder>> sites_;
};

// Adds the counters to the level.
void BuildRunCounters(content::LevelScene& level);

}  // namespace game

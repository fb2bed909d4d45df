/*
 * Counts what happens during a run and times its milestones, then offers the results as named
 * summary fields. Event subscriptions and game callbacks raise the counters, while a throttled
 * Update watches money, gear levels and affordable sites to measure the longest stall. Times are
 * seconds since play first started, so the milestones stay empty until the game state has reached
 * GAME_PLAY_STARTED. The summary fields are callbacks that read the component when they are
 * called, and OnDestroy takes them and the subscriptions down again.
 */
#include "game/content/run_counters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/summary_fields.h"
#include "engine/core/time.h"
#include "game/content/level_scene.h"
#include "game/diving/gear_data.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/upgrade_controller.h"

namespace game {

namespace {

// OnDestroy removes the summary fields by this list, so it must hold the same keys that Awake
// sets. A key missing here would leave its callback registered after the component is gone.
constexpr const char* kKeys[] = {
    "money",       "sites_built", "dishes_cooked",  "recipe_upgrades", "dives",       "fish_caught",
    "gear_levels", "best_depth",  "first_served_s", "longest_stall_s", "all_sites_s", "all_gear_s"};
// How often the stall watch looks at the money and the open sites.
constexpr double kCheckSeconds = 0.25;

// Keeps three decimals: 12.34567 becomes 12345.67, rounds to 12346 and returns 12.346.
double Round(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

void RunCounters::Start() {
    ZorvikBehaviour::Start();
    for (ObjectBuilder* site : engine::GameObject::FindObjectsOfType<ObjectBuilder>(true)) {
        sites_.emplace_back(site);
    }
}

void RunCounters::Awake() {
    ZorvikBehaviour::Awake();
    cooked_token_ = ResourceConverter::OnDishCooked.Subscribe(
        [this](ResourceConverter*) { dishes_cooked += 1; });
    upgrade_token_ =
        Upgrade_UI::OnRecipeUpgrade.Subscribe([this](FishType, int) { recipe_upgrades += 1; });
    collector_ = engine::GameObject::FindObjectOfType<HarpoonFishCollector>(true);
    if (HarpoonFishCollector* c = collector_.Get()) {
        // No money comes in while diving: a catch is progress of its own.
        caught_token_ = c->actionOnCollectAFish.Subscribe([this](FishObj*) {
            fish_caught += 1;
            Progress(engine::Time::TimeSinceStart());
        });
    }
    // The field callbacks capture this Ref instead of a bare pointer and test it on each call, so
    // a read after the component is gone yields a zero, an empty object or null.
    engine::Ref<RunCounters> self(this);
    // Takes a pointer to member, so one lambda serves the plain int counters and reads the current
    // value at call time.
    auto count = [self](int RunCounters::*field) {
        return [self, field] { return nlohmann::ordered_json(self ? (*self).*field : 0); };
    };
    engine::SummaryFields::Set("money",
                               [self] { return nlohmann::ordered_json(self ? self->Money() : 0); });
    engine::SummaryFields::Set("sites_built", count(&RunCounters::sites_built));
    engine::SummaryFields::Set("dishes_cooked", count(&RunCounters::dishes_cooked));
    engine::SummaryFields::Set("recipe_upgrades", count(&RunCounters::recipe_upgrades));
    engine::SummaryFields::Set("dives", count(&RunCounters::dives));
    engine::SummaryFields::Set("fish_caught", count(&RunCounters::fish_caught));
    engine::SummaryFields::Set("gear_levels", [self]() -> nlohmann::ordered_json {
        nlohmann::ordered_json levels = nlohmann::ordered_json::object();
        if (!self || !self->gameplayData) return levels;
        const Player_Underwater_Data& d = self->gameplayData->underwaterPlayerData;
        levels["bag"] = d.backpackData.level;
        levels["suit"] = d.suitData.level;
        levels["oxygen"] = d.oxygenCylinderData.level;
        levels["harpoon"] = d.harpoonData.level;
        return levels;
    });
    engine::SummaryFields::Set("best_depth", [self]() -> nlohmann::ordered_json {
        return self && self->gameplayData
                   ? self->gameplayData->underwaterPlayerData.maxDepthTraveled
                   : 0;
    });
    // Null means that no customer has been served yet, which a 0 could not tell apart from an
    // instant service.
    engine::SummaryFields::Set("first_served_s", [self]() -> nlohmann::ordered_json {
        if (!self || !self->first_served_s) return nullptr;
        return Round(*self->first_served_s);
    });
    engine::SummaryFields::Set("longest_stall_s", [self]() -> nlohmann::ordered_json {
        return self ? Round(self->longest_stall_s) : 0.0;
    });
    auto moment = [self](std::optional<double> RunCounters::*field) {
        return [self, field]() -> nlohmann::ordered_json {
            if (!self || !((*self).*field)) return nullptr;
            return Round(*((*self).*field));
        };
    };
    engine::SummaryFields::Set("all_sites_s", moment(&RunCounters::all_sites_s));
    engine::SummaryFields::Set("all_gear_s", moment(&RunCounters::all_gear_s));
}

// The collector is reached through its Ref because it may already have been destroyed, in which
// case there is nothing to unsubscribe from.
void RunCounters::OnDestroy() {
    ResourceConverter::OnDishCooked.Unsubscribe(cooked_token_);
    if (HarpoonFishCollector* c = collector_.Get())
        c->actionOnCollectAFish.Unsubscribe(caught_token_);
    Upgrade_UI::OnRecipeUpgrade.Unsubscribe(upgrade_token_);
    for (const char* key : kKeys) engine::SummaryFields::Remove(key);
}

std::uint64_t RunCounters::Money() const {
    return gm && gm->dollarCurrency ? gm->dollarCurrency->totalCurrency : 0;
}

// True as soon as one active site's remaining price fits the money: with 50 in hand, a site with
// 40 left counts and one with 60 left does not. The price > 0 test must come before the cast,
// since a negative price would turn into a huge unsigned number.
bool RunCounters::SiteAffordable() const {
    const std::uint64_t money = Money();
    for (const engine::Ref<ObjectBuilder>& ref : sites_) {
        const ObjectBuilder* site = ref.Get();
        if (!site || site->IsDestroying() || !site->gameObject().activeInHierarchy()) continue;
        const long long price = site->RemainingPrice();
        if (price > 0 && static_cast<std::uint64_t>(price) <= money) return true;
    }
    return false;
}

// Searches the scene afresh instead of using sites_. The caller passes the site whose completion
// is being reported, and that one is taken as built without reading its record.
bool RunCounters::AllSitesBuilt(const ObjectBuilder* finished) const {
    // Sites not opened yet wait inactive with an empty record.
    for (const ObjectBuilder* site : engine::GameObject::FindObjectsOfType<ObjectBuilder>(true)) {
        if (site == finished) continue;
        const Object_Builder_Data& d = site->object_Builder_Data;
        if (d.resourceNeeded == 0 || !d.IS_FINISHED_JOB()) return false;
    }
    return true;
}

// Empty before play starts. Assigning that to a milestone leaves it unset, so a later check can
// still fill it.
std::optional<double> RunCounters::SincePlayStarted(double now) const {
    if (!play_started_at_) return std::nullopt;
    return now - *play_started_at_;
}

int RunCounters::GearLevelSum() const {
    if (!gameplayData) return 0;
    const Player_Underwater_Data& d = gameplayData->underwaterPlayerData;
    return d.backpackData.level + d.suitData.level + d.oxygenCylinderData.level +
           d.harpoonData.level;
}

void RunCounters::Progress(double now) {
    last_progress_ = now;
}

// Each check compares with the values of the previous one. Spending is no progress, but
// last_money_ follows it down, so going from 100 to 30 and then to 35 counts the last step as
// income.
void RunCounters::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    const double now = engine::Time::TimeSinceStart();
    if (now < next_check_) return;
    next_check_ = now + kCheckSeconds;
    const std::uint64_t money = Money();
    if (money > last_money_) Progress(now);
    last_money_ = money;
    const int gear = GearLevelSum();
    if (gear > last_gear_) Progress(now);
    // GearLevelSum adds four gear levels, hence the factor of 4. The milestone is written once and
    // keeps its first time.
    if (gear >= 4 * kGearLevelCount && !all_gear_s) all_gear_s = SincePlayStarted(now);
    last_gear_ = gear;
    // Having nothing affordable is not a stall, so the clock is cleared and starts anew when a
    // site next comes within reach.
    if (!SiteAffordable()) {
        affordable_since_.reset();
        return;
    }
    if (!affordable_since_) affordable_since_ = now;
    // A stall runs from the later of the last progress and the moment a site became affordable.
    // With progress at 10, affordable since 12 and now 20, it is 8 seconds.
    const double stalled = now - std::max(last_progress_, *affordable_since_);
    longest_stall_s = std::max(longest_stall_s, stalled);
}

// Only the first entry into play sets the start time; returning to this state later keeps it. The
// money and gear held at that moment become the baseline, so they do not count as progress.
void RunCounters::OnChangeGameState(GameState state) {
    ZorvikBehaviour::OnChangeGameState(state);
    if (state != GameState::GAME_PLAY_STARTED || play_started_at_) return;
    // The first tap starts play.
    play_started_at_ = engine::Time::TimeSinceStart();
    last_progress_ = *play_started_at_;
    last_money_ = Money();
    last_gear_ = GearLevelSum();
}

void RunCounters::OnCompleteABuilder(ObjectBuilder* objectBuilder) {
    ZorvikBehaviour::OnCompleteABuilder(objectBuilder);
    sites_built += 1;
    const double now = engine::Time::TimeSinceStart();
    Progress(now);
    if (!all_sites_s && AllSitesBuilt(objectBuilder)) all_sites_s = SincePlayStarted(now);
}

void RunCounters::OnVevoDizoEnter() {
    ZorvikBehaviour::OnVevoDizoEnter();
    dives += 1;
}

// Only the first service after play has started is timed; later calls leave the value alone.
void RunCounters::OnTakenCustomerService(CustomerController* customerController,
                                         CustomerService* customerService) {
    ZorvikBehaviour::OnTakenCustomerService(customerController, customerService);
    if (first_served_s || !play_started_at_) return;
    first_served_s = engine::Time::TimeSinceStart() - *play_started_at_;
}

// Meant for one call per level: summary keys are shared by name, so with two of these objects the
// first one destroyed would remove the fields of both.
void BuildRunCounters(content::LevelScene& level) {
    engine::GameObject* go = engine::GameObject::Create("RunCounters", level.world);
    go->AddComponent<RunCounters>();
}

}  // namespace game

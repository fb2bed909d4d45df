#include "app/autopilot/plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {

using Kind = Plan::TaskKind;

// A task that has not finished in this long is given up.
constexpr double kTaskTimeout = 30.0;
// How long a refused order or a kitchen that would not serve is left alone.
constexpr double kRefuseSeconds = 10.0;
// Once on the spot, the cook counts as there until pushed this far away.
constexpr float kStayFactor = 3.0f;
// Where the first tap and other taps on the play area go.
constexpr Vec2 kPlayArea{540.0f, 1450.0f};
// How far beyond the things seen so far a look around may go, in metres.
constexpr float kExploreMargin = 4.0f;
// How long to wait for the start screen before playing without it.
constexpr double kStartScreenWait = 6.0;
// How long to wait on the sail pad for the boat.
constexpr double kSailWait = 15.0;
// A dive that has not surfaced by itself in this long is ended with the surface button, and so
// is one that has caught nothing for a while.
constexpr double kDiveTimeout = 75.0;
constexpr double kFruitless = 30.0;
// How long the boat's screen may stay before the dive button is pressed whatever happens.
constexpr double kBoatTimeout = 8.0;
constexpr int kBoatBuysMost = 4;
// How long after the boat's screen shows its gear cards are surely in view.
constexpr double kCardsShown = 0.5;
// Turns of the upgrade panel's pages in search of a level before the visit is given up.
constexpr int kMostPageTurns = 6;
// The fishing rhythm: hold the touch while steering at a fish, let go to throw, wait for the
// harpoon to come back.
constexpr double kSwimDown = 0.6;
constexpr double kTurn = 0.4;
constexpr double kHoldMost = 3.0;
constexpr double kRest = 1.5;
constexpr double kRegrip = 0.2;
// Firm while looking for fish, gentle while turning to one, so the aim sweeps it.
constexpr float kSwimPush = 0.6f;
constexpr float kAimPush = 0.3f;
// Where the finger goes down to steer the diver: clear of the gauges and the catch board.
constexpr Vec2 kWaterArea{540.0f, 1200.0f};

float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}

Vec3 AwayFrom(const Vec3& spot, const Vec3& body) {
    Vec3 d = spot - body;
    d.y = 0.0f;
    const float length = glm::length(d);
    return length > 1e-3f ? d / length : Vec3{0.0f, 0.0f, -1.0f};
}

Action Idle() {
    return {};
}

Action WalkTo(const Vec3& target) {
    Action a;
    a.kind = Action::Kind::kWalk;
    a.target = target;
    return a;
}

// The nearest of `items` to `from` that passes `keep`, or nullptr.
template <class Map, class Keep>
const typename Map::mapped_type* Nearest(const Map& items, const Vec3& from, Keep keep) {
    const typename Map::mapped_type* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [id, entry] : items) {
        if (!keep(entry.thing)) continue;
        const float d = FlatDistance(entry.thing.spot, from);
        if (d < bestDistance) {
            bestDistance = d;
            best = &entry;
        }
    }
    return best;
}

}  // namespace

const char* Plan::TaskName(TaskKind kind) {
    switch (kind) {
        case Kind::kNone:
            return "none";
        case Kind::kCollectCash:
            return "collect the cash pile";
        case Kind::kServe:
            return "serve";
        case Kind::kDump:
            return "throw dishes away";
        case Kind::kChooseRecipe:
            return "choose a recipe";
        case Kind::kBuild:
            return "build";
        case Kind::kPickUp:
            return "pick up dishes";
        case Kind::kUpgrade:
            return "buy recipe levels";
        case Kind::kSail:
            return "sail out to dive";
        case Kind::kLookForOrders:
            return "look for orders";
        case Kind::kExplore:
            return "look around";
    }
    return "?";
}

int Plan::Rank(TaskKind kind) const {
    return static_cast<int>(kind);
}

bool Plan::Refused(ThingId id, double time) const {
    auto it = refused_until_.find(id);
    return it != refused_until_.end() && it->second > time;
}

std::optional<long long> Plan::CheapestOpenSite() const {
    std::optional<long long> cheapest;
    for (const auto& [id, entry] : memory_.sites()) {
        if (entry.thing.price && (!cheapest || *entry.thing.price < *cheapest))
            cheapest = entry.thing.price;
    }
    return cheapest;
}

int Plan::OpenOrders() const {
    int open = 0;
    for (const auto& [id, order] : memory_.orders()) open += order.thing.plateFull ? 0 : 1;
    return open;
}

Plan::Task Plan::Begin(TaskKind kind, const Vec3& spot, const Sight& sight) const {
    Task task;
    task.kind = kind;
    task.spot = spot;
    task.began = sight.time;
    task.progress = sight.time;
    task.carried = sight.carried;
    return task;
}

Plan::Task Plan::Choose(const Sight& sight) const {
    const double t = sight.time;
    const Vec3 me = *sight.player;
    const long long money = memory_.money().value_or(0);

    if (memory_.cashPile()) return Begin(Kind::kCollectCash, *memory_.cashPile(), sight);

    if (sight.carried > 0) {
        const auto* order = Nearest(memory_.orders(), me, [&](const SeenOrder& o) {
            return !o.plateFull && !Refused(o.id, t);
        });
        if (order) {
            Task task = Begin(Kind::kServe, order->thing.spot, sight);
            task.target = order->thing.id;
            return task;
        }
        if (sight.handsFull && OpenOrders() > 0 && memory_.trashSpot()) {
            return Begin(Kind::kDump, *memory_.trashSpot(), sight);
        }
    }

    const auto* freeKitchen = Nearest(memory_.kitchens(), me, [&](const SeenKitchen& k) {
        return !k.cooking && k.dishes == 0 && !Refused(k.id, t);
    });
    if (freeKitchen) {
        Task task = Begin(Kind::kChooseRecipe, freeKitchen->thing.spot, sight);
        task.target = freeKitchen->thing.id;
        task.away = AwayFrom(freeKitchen->thing.spot, freeKitchen->thing.body);
        return task;
    }

    // The cheapest site the money covers.
    const Remembered<SeenSite>* affordable = nullptr;
    for (const auto& [id, entry] : memory_.sites()) {
        if (!entry.thing.price) continue;
        const long long price = *entry.thing.price;
        if (price <= money && (!affordable || price < *affordable->thing.price))
            affordable = &entry;
    }
    if (affordable) {
        Task task = Begin(Kind::kBuild, affordable->thing.spot, sight);
        task.target = affordable->thing.id;
        task.price = *affordable->thing.price;
        return task;
    }

    const int open = OpenOrders();
    const auto* withDishes = Nearest(memory_.kitchens(), me, [&](const SeenKitchen& k) {
        return k.dishes > 0 && !Refused(k.id, t);
    });
    if (withDishes && !sight.handsFull && open > sight.carried) {
        Task task = Begin(Kind::kPickUp, withDishes->thing.spot, sight);
        task.target = withDishes->thing.id;
        task.away = AwayFrom(withDishes->thing.spot, withDishes->thing.body);
        task.want = open;
        return task;
    }

    // Out to sea for fish, or to spend what was saved for the next gear level.
    const bool gearAffordable = savings_.GearPrice() && money >= *savings_.GearPrice() &&
                                (!gear_short_at_ || money > *gear_short_at_);
    if ((want_fish_ || gearAffordable) && sail_zone_) return Begin(Kind::kSail, *sail_zone_, sight);

    if (memory_.upgradeSpot() && t - last_upgrade_visit_ > 5.0) {
        // Until the station has shown its prices, a look now and then.
        const bool worth =
            upgrade_offer_ ? savings_.LevelWorthBuying(*upgrade_offer_, money, CheapestOpenSite())
                           : t - last_upgrade_visit_ > 60.0;
        if (worth) return Begin(Kind::kUpgrade, *memory_.upgradeSpot(), sight);
    }

    if (withDishes && !sight.handsFull && sight.carried == 0) {
        Task task = Begin(Kind::kPickUp, withDishes->thing.spot, sight);
        task.target = withDishes->thing.id;
        task.away = AwayFrom(withDishes->thing.spot, withDishes->thing.body);
        task.want = std::numeric_limits<int>::max();
        return task;
    }

    if (sight.carried > 0) {
        // Orders may be waiting at tables out of view.
        const Vec3* table = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Vec3& spot : memory_.tables()) {
            if (sight.inView && sight.inView(spot)) continue;
            const float d = FlatDistance(spot, me);
            if (d < bestDistance) {
                bestDistance = d;
                table = &spot;
            }
        }
        if (table) return Begin(Kind::kLookForOrders, *table, sight);
    }

    // The part of the floor not seen for the longest time, near what the restaurant has shown
    // so far (new sites open next to the old ones).
    const auto extent = memory_.Extent();
    std::optional<std::size_t> oldest;
    double oldestSeen = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < patrol_.size(); ++i) {
        const Vec3& p = patrol_[i];
        if (extent &&
            (p.x < extent->first.x - kExploreMargin || p.x > extent->second.x + kExploreMargin ||
             p.z < extent->first.z - kExploreMargin || p.z > extent->second.z + kExploreMargin)) {
            continue;
        }
        const double seen = patrol_seen_[i];
        if (t - seen < 20.0) continue;
        if (seen < oldestSeen) {
            oldestSeen = seen;
            oldest = i;
        }
    }
    if (oldest) return Begin(Kind::kExplore, patrol_[*oldest], sight);
    return Task{};
}

void Plan::SetPatrol(std::vector<engine::Vec3> points) {
    patrol_ = std::move(points);
    if (patrol_seen_.size() < patrol_.size()) patrol_seen_.resize(patrol_.size(), kNeverSeen);
}

Action Plan::Next(const Sight& sight) {
    memory_.Update(sight);
    if (!sight.camera) return Idle();
    for (std::size_t i = 0; i < patrol_.size(); ++i) {
        if (sight.inView && sight.inView(patrol_[i])) patrol_seen_[i] = sight.time;
    }
    if (sight.startPrompt) {
        if (sight.time - last_start_tap_ < 1.5) return Idle();
        last_start_tap_ = sight.time;
        started_ = true;
        return Tap(kPlayArea, sight);
    }
    // Hands off until the start screen has asked for the first tap (or plainly never will).
    if (!started_) {
        if (first_look_ < 0.0) first_look_ = sight.time;
        if (sight.time - first_look_ < kStartScreenWait) return Idle();
        started_ = true;
    }
    if (sight.sailZone) sail_zone_ = sight.sailZone;
    if (sight.surfaceButton) {
        task_ = Task{};
        return Fishing(sight);
    }
    dive_began_ = -1.0;
    if (sight.diveButton) {
        task_ = Task{};
        return OnBoat(sight);
    }
    boat_began_ = -1.0;
    boat_buys_ = 0;
    for (const SeenButton& button : sight.dialogButtons) {
        if (!button.ready || sight.time - last_dialog_tap_ < 0.8) continue;
        last_dialog_tap_ = sight.time;
        return Tap(button.centre, sight);
    }
    // No cook in view: the camera shows something else for a moment.
    if (!sight.player) return Idle();

    if (task_.kind == Kind::kNone) {
        task_ = Choose(sight);
    } else if (Rank(task_.kind) >= Rank(Kind::kLookForOrders) && sight.time - task_.began > 0.5) {
        Task better = Choose(sight);
        if (better.kind != Kind::kNone && Rank(better.kind) < Rank(task_.kind)) task_ = better;
    }
    if (task_.kind == Kind::kNone) return Idle();
    if (sight.time - task_.began > kTaskTimeout) {
        if (task_.target) refused_until_[task_.target] = sight.time + kRefuseSeconds;
        return Finish();
    }
    return Step(sight);
}

Action Plan::Step(const Sight& sight) {
    switch (task_.kind) {
        case Kind::kCollectCash:
            return StepCollect(sight);
        case Kind::kServe:
            return StepServe(sight);
        case Kind::kDump:
            return StepDump(sight);
        case Kind::kChooseRecipe:
            return StepChooseRecipe(sight);
        case Kind::kBuild:
            return StepBuild(sight);
        case Kind::kPickUp:
            return StepPickUp(sight);
        case Kind::kUpgrade:
            return StepUpgrade(sight);
        case Kind::kSail:
            return StepSail(sight);
        case Kind::kLookForOrders:
        case Kind::kExplore:
            return StepVisit(sight);
        case Kind::kNone:
            break;
    }
    return Idle();
}

bool Plan::Arrive(const Sight& sight, Action& walk) {
    const Vec3 me = *sight.player;
    if (task_.steppingOff) {
        const Vec3 off = task_.spot + task_.away * tuning_.stepOffDistance;
        if (FlatDistance(me, off) > tuning_.arriveRadius) {
            walk = WalkTo(off);
            return false;
        }
        task_.steppingOff = false;
        task_.arrived = -1.0;
    }
    const float reach =
        task_.arrived < 0.0 ? tuning_.arriveRadius : tuning_.arriveRadius * kStayFactor;
    if (FlatDistance(me, task_.spot) > reach) {
        task_.arrived = -1.0;
        walk = WalkTo(task_.spot);
        return false;
    }
    if (task_.arrived < 0.0) {
        task_.arrived = sight.time;
        task_.progress = sight.time;
    }
    return true;
}

void Plan::StepOff(const Sight& sight) {
    task_.steppingOff = true;
    task_.stepOffs += 1;
    task_.progress = sight.time;
}

Action Plan::Finish() {
    task_ = Task{};
    return Idle();
}

Action Plan::Tap(const Vec2& point, const Sight& sight) {
    task_.lastTap = sight.time;
    Action a;
    a.kind = Action::Kind::kTap;
    a.point = point;
    return a;
}

Action Plan::StepCollect(const Sight& sight) {
    if (!memory_.cashPile()) return Finish();
    task_.spot = *memory_.cashPile();
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    if (sight.time - task_.arrived > 3.0) return Finish();
    return Idle();
}

Action Plan::StepServe(const Sight& sight) {
    const SeenOrder* order = memory_.order(task_.target);
    if (!order || order->plateFull || sight.carried == 0) return Finish();
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    if (sight.carried < task_.carried) return Finish();
    if (sight.time - task_.arrived > 1.2) {
        // None of the dishes in hand is the one ordered here.
        refused_until_[task_.target] = sight.time + kRefuseSeconds;
        return Finish();
    }
    return Idle();
}

Action Plan::StepDump(const Sight& sight) {
    if (sight.carried == 0) return Finish();
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    if (sight.time - task_.arrived > 3.0) return Finish();
    return Idle();
}

Action Plan::StepChooseRecipe(const Sight& sight) {
    const SeenKitchen* kitchen = memory_.kitchen(task_.target);
    if (!kitchen) return Finish();
    task_.spot = kitchen->spot;
    task_.away = AwayFrom(kitchen->spot, kitchen->body);
    if (!task_.assigned && (kitchen->cooking || kitchen->dishes > 0)) return Finish();
    Action walk;
    if (!Arrive(sight, walk)) return walk;

    if (!task_.assigned) {
        if (sight.menuOpen()) {
            // The recipe with the most fish in stock, so no kind piles up unused.
            const SeenButton* best = nullptr;
            long long bestStock = 0;
            for (const SeenButton& button : sight.recipeButtons) {
                const long long stock = ReadAmount(button.label).value_or(0);
                if (button.ready && stock > bestStock) {
                    best = &button;
                    bestStock = stock;
                }
            }
            if (best && (bestStock * 2 >= tuning_.fishPerOrder || dived_)) {
                task_.assigned = true;
                task_.progress = sight.time;
                return Tap(best->centre, sight);
            }
            // Too little fish for a good order: go diving, then come back.
            if (sight.time - task_.progress > 0.6) {
                want_fish_ = true;
                dived_ = false;
                refused_until_[task_.target] = sight.time + kRefuseSeconds;
                return Finish();
            }
            return Idle();
        }
        if (sight.time - task_.arrived > 1.2) {
            // A kitchen built under the cook's feet opens its menu only after a step off.
            if (task_.stepOffs >= 3) {
                refused_until_[task_.target] = sight.time + kRefuseSeconds;
                return Finish();
            }
            StepOff(sight);
        }
        return Idle();
    }
    // The fish go in while the blue pad shows; once it is gone the order is complete.
    if (kitchen->cooking && !kitchen->inputZone) return Finish();
    if (sight.time - task_.progress > 2.5) {
        if (task_.stepOffs >= 4) return Finish();
        StepOff(sight);
    }
    return Idle();
}

Action Plan::StepBuild(const Sight& sight) {
    const SeenSite* site = memory_.site(task_.target);
    if (!site) return Finish();
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    if (site->price && *site->price != task_.price) {
        task_.price = *site->price;
        task_.progress = sight.time;
    }
    // The price stopped falling: the money ran out (or the site is done).
    if (sight.time - task_.progress > 1.0) return Finish();
    return Idle();
}

Action Plan::StepPickUp(const Sight& sight) {
    const SeenKitchen* kitchen = memory_.kitchen(task_.target);
    if (!kitchen) return Finish();
    task_.spot = kitchen->spot;
    task_.away = AwayFrom(kitchen->spot, kitchen->body);
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    if (sight.carried != task_.carried) {
        task_.carried = sight.carried;
        task_.progress = sight.time;
    }
    if (sight.handsFull || sight.carried >= task_.want || kitchen->dishes == 0) return Finish();
    if (sight.time - task_.progress > 1.0) {
        // The shelf's pad shows only to a cook who stepped on it.
        if (task_.stepOffs >= 2) {
            refused_until_[task_.target] = sight.time + kRefuseSeconds;
            return Finish();
        }
        StepOff(sight);
    }
    return Idle();
}

Action Plan::StepUpgrade(const Sight& sight) {
    if (!memory_.upgradeSpot()) return Finish();
    task_.spot = *memory_.upgradeSpot();
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    last_upgrade_visit_ = sight.time;
    if (sight.upgradesOpen()) {
        if (!task_.opened) {
            task_.opened = true;
            station_levels_.clear();
        }
        for (const SeenButton& row : sight.upgradeButtons) {
            if (const auto price = ReadAmount(row.label)) {
                const int level = static_cast<int>(
                    std::clamp(ReadAmount(row.detail).value_or(1), 1LL, 1000000LL));
                station_levels_[row.name] = LevelOffer{*price, level, 0};
            }
        }
        // A tap still taking effect: the panel shows what it did next frame.
        if (sight.time - task_.lastTap <= 0.5) return Idle();
        // Every page first: the cheapest level may be on any of them.
        if (!task_.allPages) {
            if (sight.pageNext)
                return sight.pageNext->ready ? Tap(sight.pageNext->centre, sight) : Idle();
            task_.allPages = true;
        }
        std::string dish;
        upgrade_offer_ = CheapestLevel(&dish);
        const bool worth =
            upgrade_offer_ && savings_.LevelWorthBuying(
                                  *upgrade_offer_, memory_.money().value_or(0), CheapestOpenSite());
        const SeenButton* row = nullptr;
        for (const SeenButton& seen : sight.upgradeButtons) {
            if (seen.name == dish) row = &seen;
        }
        if (worth && row && row->ready) {
            task_.progress = sight.time;
            task_.pageTurns = 0;
            return Tap(row->centre, sight);
        }
        // On another page: back towards the first, then on towards the last.
        if (worth && !row && task_.pageTurns < kMostPageTurns) {
            if (task_.backwards && !sight.pagePrevious) task_.backwards = false;
            if (!task_.backwards && !sight.pageNext) task_.backwards = true;
            const std::optional<SeenButton>& turn =
                task_.backwards ? sight.pagePrevious : sight.pageNext;
            if (turn && turn->ready) {
                task_.progress = sight.time;
                task_.pageTurns += 1;
                return Tap(turn->centre, sight);
            }
        }
        if (sight.time - task_.progress > 0.8) return Finish();
        return Idle();
    }
    if (sight.time - task_.arrived > 1.5) {
        if (task_.stepOffs >= 2) return Finish();
        StepOff(sight);
    }
    return Idle();
}

std::optional<LevelOffer> Plan::CheapestLevel(std::string* dish) const {
    std::optional<LevelOffer> cheapest;
    long long round = 0;
    for (const auto& [name, offer] : station_levels_) {
        // Level L sells a dish for L times the base price; the next level costs L + 1 times it.
        round += static_cast<long long>(static_cast<double>(offer.price) * offer.level /
                                        (offer.level + 1));
        if (!cheapest || offer.price < cheapest->price) {
            cheapest = offer;
            *dish = name;
        }
    }
    if (cheapest) cheapest->round = round;
    return cheapest;
}

Action Plan::StepVisit(const Sight& sight) {
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    return Finish();
}

Action Plan::StepSail(const Sight& sight) {
    Action walk;
    if (!Arrive(sight, walk)) return walk;
    // The gauge fills while the cook stands still on the pad; the boat comes for him.
    if (sight.time - task_.arrived > kSailWait) return Finish();
    return Idle();
}

Action Plan::OnBoat(const Sight& sight) {
    const double t = sight.time;
    if (boat_began_ < 0.0) boat_began_ = t;
    if (sight.diveButton->ready) {
        // A maxed-out card shows no price; no price at all, once the cards are surely in view,
        // means every gear level is bought.
        gear_prices_.clear();
        for (const SeenButton& button : sight.gearButtons) {
            if (const auto price = ReadAmount(button.label)) gear_prices_.push_back(*price);
        }
        if (!gear_prices_.empty() || t - boat_began_ > kCardsShown) savings_.SeeGear(gear_prices_);
    }
    if (t - last_dialog_tap_ < 0.8) return Idle();
    // The cheapest card the money covers, while the visit has not bought too much.
    const SeenButton* cheapest = nullptr;
    long long cheapestPrice = 0;
    for (const SeenButton& button : sight.gearButtons) {
        const auto price = ReadAmount(button.label);
        if (!button.ready || !price) continue;
        if (!cheapest || *price < cheapestPrice) {
            cheapest = &button;
            cheapestPrice = *price;
        }
    }
    if (cheapest && boat_buys_ < kBoatBuysMost && t - boat_began_ < kBoatTimeout) {
        last_dialog_tap_ = t;
        boat_buys_ += 1;
        gear_short_at_.reset();
        return Tap(cheapest->centre, sight);
    }
    if (!cheapest && boat_buys_ == 0 && sight.diveButton->ready && t - boat_began_ > kCardsShown)
        gear_short_at_ = memory_.money();
    // Not before the cards were surely seen, so the last gear level bought is known as the last.
    if (sight.diveButton->ready && t - boat_began_ > kCardsShown) {
        last_dialog_tap_ = t;
        return Tap(sight.diveButton->centre, sight);
    }
    return Idle();
}

Action Plan::Fishing(const Sight& sight) {
    const double t = sight.time;
    if (dive_began_ < 0.0) {
        dive_began_ = t;
        hold_began_ = -1.0;
        rest_until_ = -1.0;
        bag_load_ = sight.bagLoad;
        last_catch_ = t;
    }
    if (sight.bagLoad != bag_load_) {
        bag_load_ = sight.bagLoad;
        last_catch_ = t;
    }
    want_fish_ = false;
    dived_ = true;
    const double in = t - dive_began_;
    const bool fruitless = t - last_catch_ > kFruitless;
    if ((sight.bagFull || fruitless || in > kDiveTimeout) && sight.surfaceButton->ready &&
        t - last_dialog_tap_ > 0.8) {
        last_dialog_tap_ = t;
        return Tap(sight.surfaceButton->centre, sight);
    }
    Action swim;
    swim.kind = Action::Kind::kSwim;
    swim.point = kWaterArea;
    if (in < kSwimDown) {
        swim.stick = Vec2{0.0f, -1.0f};
        return swim;
    }
    // The harpoon comes back with its fish (or from the void) before the next aim.
    if (t < rest_until_) return Idle();
    // Towards the nearest fish on the screen; down to look for more when none shows.
    Vec2 push{0.0f, -1.0f};
    float nearest = std::numeric_limits<float>::max();
    if (sight.diver) {
        for (const Vec2& fish : sight.fish) {
            const Vec2 d = fish - *sight.diver;
            if (glm::length(d) < nearest && glm::length(d) > 1.0f) {
                nearest = glm::length(d);
                push = glm::normalize(Vec2{d.x, -d.y});
            }
        }
    }
    if (hold_began_ < 0.0) hold_began_ = t;
    const double held = t - hold_began_;
    // Let go to throw once the diver has turned to a fish, or after a while in any case, so
    // the touch never stays down for good.
    const bool fishSeen = nearest < std::numeric_limits<float>::max();
    if ((held > kTurn && fishSeen) || held > kHoldMost) {
        const bool threw = fishSeen;
        hold_began_ = -1.0;
        rest_until_ = t + (threw ? kRest : kRegrip);
        return Idle();
    }
    swim.stick = push * (fishSeen ? kAimPush : kSwimPush);
    return swim;
}

}  // namespace app

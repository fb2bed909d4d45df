#pragma once
// Plan: what the autopilot wants to do next, decided from what it sees and remembers. It plays
// the restaurant loop as a person would: the first tap, the first cash pile, recipes chosen at
// free kitchens, a dive when the stock runs out (gear bought on the boat, fish chased and
// harpooned, up again when the bag is full or the air runs low), dishes carried to waiting
// customers, sites paid for as soon as they are affordable, money saved for the next site or
// gear level (Savings) and recipe levels bought at the upgrade station with the rest, and a look
// around the floor when there is nothing else to do.
//
// It commits to one task at a time and gives it up when it stops making visible progress, so a
// surprise (a refused dish, a menu that does not open) costs seconds, never the run.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/memory.h"
#include "app/autopilot/savings.h"
#include "app/autopilot/sight.h"

namespace app {

// One thing to do with the hands this frame.
struct Action {
    enum class Kind {
        kIdle,  // hands off the screen
        kWalk,  // hold the stick towards `target`
        kTap,   // tap the screen at `point`
        kSwim,  // hold the touch from `point` and push the stick by `stick`
    };
    Kind kind = Kind::kIdle;
    engine::Vec3 target{0.0f};
    engine::Vec2 point{0.0f};
    engine::Vec2 stick{0.0f};  // x right, y up the screen; length 0..1
};

struct PlanTuning {
    int fishPerOrder = 8;  // fish in stock worth an order (any catch will do after a dive)
    float arriveRadius = 0.35f;
    float stepOffDistance = 2.4f;
};

class Plan {
public:
    enum class TaskKind {
        kNone,
        kCollectCash,
        kServe,
        kDump,
        kChooseRecipe,
        kBuild,
        kPickUp,
        kUpgrade,
        kSail,
        kLookForOrders,
        kExplore,
    };

    explicit Plan(PlanTuning tuning = {}) : tuning_(tuning) {}

    // Places worth a look now and then (points on the floor's walk mesh).
    void SetPatrol(std::vector<engine::Vec3> points);

    Action Next(const Sight& sight);

    TaskKind task() const { return task_.kind; }
    // Where the current task takes the cook.
    const engine::Vec3& taskSpot() const { return task_.spot; }
    const Memory& memory() const { return memory_; }
    const Savings& savings() const { return savings_; }
    static const char* TaskName(TaskKind kind);

private:
    struct Task {
        TaskKind kind = TaskKind::kNone;
        ThingId target = 0;
        engine::Vec3 spot{0.0f};
        engine::Vec3 away{0.0f, 0.0f, -1.0f};  // the way off the spot
        double began = 0.0;
        double arrived = -1.0;  // first stood on the spot, -1 before
        double progress = 0.0;  // the last visible progress
        double lastTap = -10.0;
        bool steppingOff = false;
        bool assigned = false;  // a recipe was chosen
        int want = 0;           // dishes to take
        int carried = 0;        // dishes held when last looked
        long long price = -1;   // the site's price when last looked
        int stepOffs = 0;
        bool opened = false;    // the upgrade panel showed on this visit
        bool allPages = false;  // every page of it was seen
        bool backwards = true;  // turning its pages towards the first
        int pageTurns = 0;      // since the last level bought
    };

    Task Choose(const Sight& sight) const;
    Task Begin(TaskKind kind, const engine::Vec3& spot, const Sight& sight) const;
    Action Step(const Sight& sight);
    Action StepCollect(const Sight& sight);
    Action StepServe(const Sight& sight);
    Action StepDump(const Sight& sight);
    Action StepChooseRecipe(const Sight& sight);
    Action StepBuild(const Sight& sight);
    Action StepPickUp(const Sight& sight);
    Action StepUpgrade(const Sight& sight);
    // The cheapest level the station's panel showed on this visit, on any page, and its dish.
    std::optional<LevelOffer> CheapestLevel(std::string* dish) const;
    Action StepVisit(const Sight& sight);
    Action StepSail(const Sight& sight);
    // On the boat: gear first, then the dive.
    Action OnBoat(const Sight& sight);
    // Under water: chase, aim, throw, and go up in time.
    Action Fishing(const Sight& sight);

    // Walks to the task's spot; true once standing on it.
    bool Arrive(const Sight& sight, Action& walk);
    // Steps off the spot and comes back, so its zone notices the cook again.
    void StepOff(const Sight& sight);
    Action Finish();
    Action Tap(const engine::Vec2& point, const Sight& sight);

    bool Refused(ThingId id, double time) const;
    // The cheapest price left on a site remembered on the floor.
    std::optional<long long> CheapestOpenSite() const;
    int OpenOrders() const;
    int Rank(TaskKind kind) const;

    PlanTuning tuning_;
    Memory memory_;
    Savings savings_;
    Task task_;
    std::vector<engine::Vec3> patrol_;
    static constexpr double kNeverSeen = -1e9;
    // Patrol point -> last time in view, kNeverSeen for never. By index: a new patrol takes
    // over the times of the old points at the same places in the list; it never shrinks.
    std::vector<double> patrol_seen_;
    std::map<ThingId, double> refused_until_;  // orders and kitchens to leave alone a while
    std::optional<LevelOffer> upgrade_offer_;  // the cheapest level seen at the station
    // The levels the station's panel showed on the current visit, by dish, from every page.
    std::map<std::string, LevelOffer> station_levels_;
    double last_upgrade_visit_ = -1e9;
    double last_start_tap_ = -10.0;
    double first_look_ = -1.0;
    bool started_ = false;
    double last_dialog_tap_ = -10.0;
    std::optional<engine::Vec3> sail_zone_;
    bool want_fish_ = false;              // the stock ran out: go diving
    bool dived_ = false;                  // back from a dive: whatever it brought is worth cooking
    double dive_began_ = -1.0;            // when fishing began, -1 out of the water
    double hold_began_ = -1.0;            // when the touch went down to aim, -1 while up
    double rest_until_ = -1.0;            // the harpoon is out until then
    double boat_began_ = -1.0;            // when the boat's screen showed, -1 elsewhere
    int boat_buys_ = 0;                   // gear taps on this boat visit
    std::vector<long long> gear_prices_;  // the cards' prices read this frame, kept for the next
    // The counter's reading when the boat last offered no card it covered: its short form
    // rounds ("2.80K" for 2,796), so a gear level is sailed for again only once it reads more.
    std::optional<long long> gear_short_at_;
    std::string bag_load_;      // the bag gauge's figure when last seen under water
    double last_catch_ = -1.0;  // when it last changed
};

}  // namespace app

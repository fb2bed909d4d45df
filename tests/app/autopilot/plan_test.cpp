// The autopilot's plan on small, hand-made pictures of the floor.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autopilot/plan.h"

namespace {

using app::Action;
using app::Plan;
using app::Sight;
using engine::Vec2;
using engine::Vec3;
using Kind = Action::Kind;
using Task = Plan::TaskKind;

constexpr float kView = 6.0f;  // the pictures show the floor this far around the cook

// A picture of the floor with the cook at `player`, at `time`.
Sight At(double time, Vec3 player, long long money = 0) {
    Sight s;
    s.time = time;
    s.camera = true;
    s.player = player;
    s.money = money;
    s.inView = [player](const Vec3& p) { return glm::distance(p, player) < kView; };
    return s;
}

app::SeenSite Site(app::ThingId id, Vec3 spot, long long price) {
    app::SeenSite site;
    site.id = id;
    site.name = "Site_" + std::to_string(id);
    site.spot = spot;
    site.price = price;
    return site;
}

app::SeenKitchen Kitchen(app::ThingId id, Vec3 spot, bool cooking, int dishes) {
    app::SeenKitchen k;
    k.id = id;
    k.spot = spot;
    k.body = spot + Vec3{0.0f, 0.0f, 1.7f};
    k.cooking = cooking;
    k.dishes = dishes;
    return k;
}

app::SeenOrder Order(app::ThingId id, Vec3 spot) {
    app::SeenOrder o;
    o.id = id;
    o.spot = spot;
    return o;
}

app::SeenButton Button(Vec2 centre, bool ready, std::string label) {
    return app::SeenButton{centre, ready, std::move(label), "", ""};
}

// A recipe level row of the upgrade panel: the next level's price, the level now, the dish.
app::SeenButton Row(Vec2 centre, bool ready, std::string price, std::string dish,
                    std::string level = "Lvl 1") {
    return app::SeenButton{centre, ready, std::move(price), std::move(level), std::move(dish)};
}

// A plan that has been shown the start screen and tapped it.
Plan Started() {
    Plan plan;
    Sight start = At(0.0, Vec3{0.0f});
    start.startPrompt = true;
    plan.Next(start);
    return plan;
}

TEST(PlanTest, WaitsForTheStartScreenAndTapsIt) {
    Plan plan;
    Sight early = At(0.0, Vec3{0.0f}, 100);
    early.sites.push_back(Site(1, Vec3{3.0f, 0.0f, 0.0f}, 50));
    EXPECT_EQ(plan.Next(early).kind, Kind::kIdle);
    Sight start = At(0.5, Vec3{0.0f}, 100);
    start.startPrompt = true;
    EXPECT_EQ(plan.Next(start).kind, Kind::kTap);
    // The prompt fading out is not tapped again at once.
    start.time = 0.6;
    EXPECT_EQ(plan.Next(start).kind, Kind::kIdle);
    Sight playing = At(1.0, Vec3{0.0f}, 100);
    playing.sites.push_back(Site(1, Vec3{3.0f, 0.0f, 0.0f}, 50));
    const Action walk = plan.Next(playing);
    EXPECT_EQ(walk.kind, Kind::kWalk);
    EXPECT_EQ(walk.target, (Vec3{3.0f, 0.0f, 0.0f}));
}

TEST(PlanTest, PlaysOnWhenNoStartScreenShows) {
    Plan plan;
    for (double t = 0.0; t < 5.0; t += 1.0)
        EXPECT_EQ(plan.Next(At(t, Vec3{0.0f})).kind, Kind::kIdle);
    Sight later = At(7.0, Vec3{0.0f}, 100);
    later.sites.push_back(Site(1, Vec3{3.0f, 0.0f, 0.0f}, 50));
    EXPECT_EQ(plan.Next(later).kind, Kind::kWalk);
}

// What the plan goes for first, given what it sees.
TEST(PlanTest, ChoosesTheMostUrgentTask) {
    const Vec3 near{2.0f, 0.0f, 0.0f};
    const Vec3 far{-2.0f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        std::function<void(Sight&)> scene;
        Task expected;
        Vec3 target;
    };
    const std::vector<Case> cases = {
        {"the cash pile first",
         [&](Sight& s) {
             s.cashPile = far;
             s.sites.push_back(Site(1, near, 10));
         },
         Task::kCollectCash, far},
        {"dishes in hand go to a waiting customer",
         [&](Sight& s) {
             s.carried = 2;
             s.orders.push_back(Order(5, far));
             s.sites.push_back(Site(1, near, 10));
         },
         Task::kServe, far},
        {"a plate already served is not an order",
         [&](Sight& s) {
             s.carried = 2;
             auto o = Order(5, far);
             o.plateFull = true;
             s.orders.push_back(o);
             s.sites.push_back(Site(1, near, 10));
         },
         Task::kBuild, near},
        {"a free kitchen gets a recipe before a site is paid",
         [&](Sight& s) {
             s.kitchens.push_back(Kitchen(3, far, false, 0));
             s.sites.push_back(Site(1, near, 10));
         },
         Task::kChooseRecipe, far},
        {"a kitchen with dishes left is not free",
         [&](Sight& s) {
             s.kitchens.push_back(Kitchen(3, far, false, 2));
             s.sites.push_back(Site(1, near, 10));
         },
         Task::kBuild, near},
        {"the cheapest affordable site",
         [&](Sight& s) {
             s.sites.push_back(Site(1, near, 90));
             s.sites.push_back(Site(2, far, 60));
             s.sites.push_back(Site(4, Vec3{0.0f, 0.0f, 3.0f}, 500));
         },
         Task::kBuild, far},
        {"dishes for waiting customers when no site is affordable",
         [&](Sight& s) {
             s.sites.push_back(Site(1, near, 500));
             s.orders.push_back(Order(5, near));
             s.kitchens.push_back(Kitchen(3, far, true, 2));
         },
         Task::kPickUp, far},
    };
    for (const Case& c : cases) {
        Plan plan = Started();
        Sight s = At(10.0, Vec3{0.0f}, 100);
        c.scene(s);
        const Action a = plan.Next(s);
        EXPECT_EQ(plan.task(), c.expected) << c.name;
        EXPECT_EQ(a.kind, Kind::kWalk) << c.name;
        EXPECT_EQ(a.target, c.target) << c.name;
    }
}

TEST(PlanTest, PaysIntoASiteUntilItsPriceStopsFalling) {
    Plan plan = Started();
    const Vec3 spot{1.0f, 0.0f, 0.0f};
    Sight s = At(1.0, Vec3{0.0f}, 100);
    s.sites.push_back(Site(1, spot, 50));
    EXPECT_EQ(plan.Next(s).kind, Kind::kWalk);
    // On the pad: stands while the notes go in.
    for (int i = 0; i < 4; ++i) {
        Sight on = At(2.0 + 0.1 * i, spot, 100 - 10 * i);
        on.sites.push_back(Site(1, spot, 50 - 10 * i));
        EXPECT_EQ(plan.Next(on).kind, Kind::kIdle);
        EXPECT_EQ(plan.task(), Task::kBuild);
    }
    // Out of money: the price stays, and the plan moves on.
    Sight stuck = At(3.5, spot, 5);
    stuck.sites.push_back(Site(1, spot, 20));
    plan.Next(stuck);
    EXPECT_NE(plan.task(), Task::kBuild);
}

TEST(PlanTest, DivesWhenTheMenuOffersTooFewFish) {
    Plan plan = Started();
    const Vec3 spot{0.0f, 0.0f, 2.0f};
    const Vec3 jetty{9.0f, 0.0f, -13.0f};
    Sight s = At(1.0, spot, 0);
    s.sailZone = jetty;
    s.kitchens.push_back(Kitchen(3, spot, false, 0));
    s.recipeButtons = {Button({300.0f, 900.0f}, false, "x 0"),
                       Button({800.0f, 900.0f}, false, "x 0")};
    plan.Next(s);  // arrives and sees the menu
    s.time = 2.0;
    plan.Next(s);
    // No fish: off to the sail pad, never the secondary button.
    s.time = 2.1;
    Action a = plan.Next(s);
    EXPECT_EQ(plan.task(), Task::kSail);
    EXPECT_EQ(a.kind, Kind::kWalk);
    EXPECT_EQ(a.target, jetty);

    // On the boat: the cheapest card the money covers, then the dive.
    Sight boat = At(10.0, jetty, 100);
    boat.gearButtons = {Button({300.0f, 900.0f}, true, "$80"),
                        Button({800.0f, 900.0f}, true, "$40"),
                        Button({300.0f, 1300.0f}, false, "$20")};
    boat.diveButton = Button({540.0f, 1750.0f}, true, "DIVE!");
    EXPECT_EQ(plan.Next(boat).point, (Vec2{800.0f, 900.0f}));
    boat.time = 11.0;
    boat.gearButtons = {Button({300.0f, 900.0f}, false, "$80")};
    EXPECT_EQ(plan.Next(boat).point, (Vec2{540.0f, 1750.0f}));

    // Under water: steer at the fish with the touch held, let go, and go up with a full bag.
    Sight water = At(20.0, jetty);
    water.player.reset();
    water.surfaceButton = Button({540.0f, 1800.0f}, true, "SURFACE");
    water.diver = Vec2{540.0f, 960.0f};
    water.fish = {Vec2{200.0f, 960.0f}, Vec2{540.0f, 200.0f}};
    plan.Next(water);
    water.time = 20.7;
    a = plan.Next(water);
    EXPECT_EQ(a.kind, Kind::kSwim);
    EXPECT_LT(a.stick.x, 0.0f);
    EXPECT_NEAR(a.stick.y, 0.0f, 1e-4f);
    water.time = 22.0;
    EXPECT_EQ(plan.Next(water).kind, Kind::kIdle);
    water.bagFull = true;
    water.time = 23.0;
    a = plan.Next(water);
    EXPECT_EQ(a.kind, Kind::kTap);
    EXPECT_EQ(a.point, (Vec2{540.0f, 1800.0f}));

    // Back at the kitchen with fish in stock: the recipe with the most fish is chosen.
    Sight back = At(40.0, spot, 0);
    back.kitchens.push_back(Kitchen(3, spot, false, 0));
    plan.Next(back);
    Sight menu = At(41.0, spot, 0);
    menu.kitchens.push_back(Kitchen(3, spot, false, 0));
    menu.recipeButtons = {Button({300.0f, 900.0f}, true, "x 8"),
                          Button({800.0f, 900.0f}, true, "x 16"),
                          Button({300.0f, 1100.0f}, false, "x 0")};
    const Action tap = plan.Next(menu);
    EXPECT_EQ(tap.kind, Kind::kTap);
    EXPECT_EQ(tap.point, (Vec2{800.0f, 900.0f}));
}

TEST(PlanTest, TriesAnotherCustomerWhenADishIsRefused) {
    Plan plan = Started();
    const Vec3 first{2.0f, 0.0f, 0.0f};
    const Vec3 second{-2.0f, 0.0f, 0.0f};
    auto picture = [&](double t, Vec3 at) {
        Sight s = At(t, at);
        s.carried = 1;
        s.orders = {Order(5, first), Order(6, second)};
        return s;
    };
    EXPECT_EQ(plan.Next(picture(1.0, Vec3{1.0f, 0.0f, 0.0f})).target, first);
    plan.Next(picture(2.0, first));
    // Nothing leaves the hands: the order there wants another dish.
    plan.Next(picture(3.5, first));
    const Action next = plan.Next(picture(3.6, first));
    EXPECT_EQ(plan.task(), Task::kServe);
    EXPECT_EQ(next.target, second);
}

TEST(PlanTest, SurfacesFromADiveThatCatchesNothingForHalfAMinute) {
    for (const bool catches : {false, true}) {
        Plan plan = Started();
        Sight water = At(20.0, Vec3{0.0f});
        water.player.reset();
        water.surfaceButton = Button({540.0f, 1800.0f}, true, "SURFACE");
        water.diver = Vec2{540.0f, 960.0f};
        water.bagLoad = "0/3";
        bool surfaced = false;
        for (double t = 20.0; t < 52.0 && !surfaced; t += 0.5) {
            water.time = t;
            if (catches && t >= 40.0) water.bagLoad = "0.5/3";
            const Action a = plan.Next(water);
            surfaced = a.kind == Kind::kTap && a.point == Vec2{540.0f, 1800.0f};
        }
        // A catch 20 s in gives it another half a minute.
        EXPECT_EQ(surfaced, !catches) << catches;
    }
}

TEST(PlanTest, BuysTheCheapestLevelItCanAfford) {
    Plan plan = Started();
    const Vec3 station{3.0f, 0.0f, -3.0f};
    Sight s = At(100.0, Vec3{0.0f}, 40);
    s.upgradeSpot = station;
    EXPECT_EQ(plan.Next(s).target, station);
    EXPECT_EQ(plan.task(), Task::kUpgrade);
    Sight panel = At(101.0, station, 40);
    panel.upgradeSpot = station;
    panel.upgradeButtons = {Row({500.0f, 700.0f}, true, "$30", "Maki"),
                            Row({500.0f, 900.0f}, true, "$20", "Nigiri"),
                            Row({500.0f, 1100.0f}, false, "$56", "Roll")};
    const Action tap = plan.Next(panel);
    EXPECT_EQ(tap.kind, Kind::kTap);
    EXPECT_EQ(tap.point, (Vec2{500.0f, 900.0f}));
}

// The upgrade panel a page of rows at a time, turning on the taps of its page buttons.
struct PagedPanel {
    std::vector<std::vector<app::SeenButton>> pages;
    std::size_t page = 0;
    static constexpr Vec2 kPrevious{86.0f, 690.0f};
    static constexpr Vec2 kNext{994.0f, 690.0f};

    void Show(Sight& s) const {
        s.upgradeButtons = pages[page];
        s.pagePrevious.reset();
        s.pageNext.reset();
        if (page > 0) s.pagePrevious = Button(kPrevious, true, "");
        if (page + 1 < pages.size()) s.pageNext = Button(kNext, true, "");
    }
    // What a tap did: turned a page, or pressed the row named in the result.
    std::string Tapped(const Vec2& at) {
        if (at == kPrevious && page > 0) --page;
        if (at == kNext && page + 1 < pages.size()) ++page;
        for (const app::SeenButton& row : pages[page]) {
            if (row.centre == at) return row.name;
        }
        return "";
    }
};

TEST(PlanTest, LooksThroughEveryPageOfTheUpgradePanelAndBuysTheCheapestLevelOnAny) {
    // The cheapest level on the first page, on the last, and on the middle one.
    for (const std::size_t cheapestOn : {0u, 1u, 2u}) {
        PagedPanel panel;
        const char* dishes[3][2] = {{"Maki", "Nigiri"}, {"Roll", "Temaki"}, {"Gunkan", "Uramaki"}};
        for (std::size_t p = 0; p < 3; ++p) {
            panel.pages.push_back({});
            for (std::size_t r = 0; r < 2; ++r) {
                const std::string price = p == cheapestOn && r == 1 ? "$20" : "$40";
                panel.pages[p].push_back(
                    Row({500.0f, 900.0f + 220.0f * r}, true, price, dishes[p][r]));
            }
        }
        Plan plan = Started();
        const Vec3 station{3.0f, 0.0f, -3.0f};
        Sight s = At(100.0, Vec3{0.0f}, 400);
        s.upgradeSpot = station;
        plan.Next(s);
        ASSERT_EQ(plan.task(), Task::kUpgrade);
        std::string bought;
        int turns = 0;
        for (double t = 101.0; t < 110.0 && bought.empty(); t += 0.25) {
            Sight open = At(t, station, 400);
            open.upgradeSpot = station;
            panel.Show(open);
            const Action a = plan.Next(open);
            if (a.kind != Kind::kTap) continue;
            const std::size_t before = panel.page;
            bought = panel.Tapped(a.point);
            turns += panel.page != before;
        }
        EXPECT_EQ(bought, dishes[cheapestOn][1]) << cheapestOn;
        // To the last page, then back to the cheapest.
        EXPECT_EQ(turns, 2 + (2 - static_cast<int>(cheapestOn))) << cheapestOn;
    }
}

TEST(PlanTest, SailsToBuyTheGearLevelTheMoneyNowCovers) {
    const Vec3 jetty{9.0f, 0.0f, -13.0f};
    for (const long long money : {80LL, 90LL}) {
        Plan plan = Started();
        Sight boat = At(10.0, jetty, 20);
        boat.gearButtons = {Button({300.0f, 900.0f}, false, "$90"),
                            Button({800.0f, 900.0f}, false, "$140")};
        boat.diveButton = Button({540.0f, 1750.0f}, true, "DIVE!");
        // The dive waits until the cards have surely been seen.
        EXPECT_EQ(plan.Next(boat).kind, Kind::kIdle);
        boat.time = 10.6;
        EXPECT_EQ(plan.Next(boat).point, (Vec2{540.0f, 1750.0f}));
        // Back on the floor, stock in the kitchens: out again only once the card is affordable.
        Sight floor = At(60.0, Vec3{0.0f}, money);
        floor.sailZone = jetty;
        plan.Next(floor);
        EXPECT_EQ(plan.task() == Task::kSail, money >= 90) << money;
    }
}

TEST(PlanTest, SailsForGearAgainOnlyOnceTheCounterReadsMoreThanWhenNoCardWasCovered) {
    const Vec3 jetty{9.0f, 0.0f, -13.0f};
    Plan plan = Started();
    // "2.80K" on the counter for 2,796: the card of 2,800 is not covered after all.
    Sight floor = At(5.0, Vec3{0.0f}, 2800);
    floor.sailZone = jetty;
    plan.Next(floor);
    Sight boat = At(10.0, jetty, 2800);
    boat.gearButtons = {Button({300.0f, 900.0f}, false, "$2.80K")};
    boat.diveButton = Button({540.0f, 1750.0f}, true, "DIVE!");
    plan.Next(boat);
    boat.time = 10.6;
    EXPECT_EQ(plan.Next(boat).point, (Vec2{540.0f, 1750.0f}));
    floor.time = 60.0;
    plan.Next(floor);
    EXPECT_NE(plan.task(), Task::kSail);
    floor.time = 61.0;
    floor.money = 2810;
    plan.Next(floor);
    EXPECT_EQ(plan.task(), Task::kSail);
}

TEST(PlanTest, BuysALevelThatPaysBackBeforeTheSiteAndSavesOtherwise) {
    const Vec3 station{3.0f, 0.0f, -3.0f};
    // Ten dollars short of the site, two levels of the same price: the lower one adds more to
    // each dish, so pays for itself sooner.
    for (const char* level : {"Lvl 3", "Lvl 5"}) {
        Plan plan = Started();
        Sight panel = At(100.0, station, 2990);
        panel.upgradeSpot = station;
        panel.sites.push_back(Site(1, Vec3{-20.0f, 0.0f, 0.0f}, 3000));
        const app::SeenButton row = Row({500.0f, 900.0f}, true, "$300", "Maki", level);
        panel.upgradeButtons = {row};
        Action a;
        for (double t = 100.0; t < 103.0 && a.kind != Kind::kTap; t += 0.25) {
            panel.time = t;
            a = plan.Next(panel);
        }
        EXPECT_EQ(a.kind == Kind::kTap, std::string(level) == "Lvl 3") << level;
    }
}

TEST(PlanTest, ForgetsWhatIsNoLongerWhereItWasSeen) {
    Plan plan = Started();
    Sight s = At(1.0, Vec3{0.0f}, 0);
    s.sites.push_back(Site(1, Vec3{2.0f, 0.0f, 0.0f}, 50));
    s.sites.push_back(Site(2, Vec3{4.0f, 0.0f, 0.0f}, 60));
    plan.Next(s);
    ASSERT_EQ(plan.memory().sites().size(), 2u);
    // Walked away: both out of view, both remembered.
    plan.Next(At(2.0, Vec3{20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(plan.memory().sites().size(), 2u);
    // Back: one of them is gone (built), the other still there.
    Sight back = At(3.0, Vec3{0.0f}, 0);
    back.sites.push_back(Site(2, Vec3{4.0f, 0.0f, 0.0f}, 60));
    plan.Next(back);
    ASSERT_EQ(plan.memory().sites().size(), 1u);
    EXPECT_EQ(plan.memory().sites().begin()->first, 2u);
}

}  // namespace

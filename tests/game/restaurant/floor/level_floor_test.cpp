// The restaurant floor in the real level, played through input alone.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/storage.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/label_text.h"
#include "game/restaurant/floor/list_pager.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/next_goal.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/recipe_ui.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/sail_controller.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/upgrade_controller.h"
#include "tests/support/level_fixture.h"

namespace {

using engine::GameObject;

class LevelFloorTest : public testing_support::LevelFixture {
protected:
    nlohmann::json SavedRecord() const {
        engine::Files::Flush();
        std::ifstream in(DataPath("gamedata.json"));
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    // One fish of each of two kinds per press of the secondary button (the development aid).
    void FetchFish(int presses) {
        for (int i = 0; i < presses; ++i) {
            PointerDown(100, 300, 1);
            StepFrames(1);
            PointerUp(100, 300, 1);
            StepFrames(1);
        }
    }

    // With `coins` to spend, builds the first kitchen and table and the upgrade station; gives
    // the station's trigger, where its panel opens (nullptr if none rose).
    GameObject* BuildUpgradeStation(std::uint64_t coins) {
        engine::Settings::SetInt("COIN_SYSTEM", 0);  // the starting money was granted long ago
        game::StoredSettings::SetUInt64("COIN_SYSTEM", coins);
        StartLevel();
        Tap(540, 1200);
        StepFrames(3);
        WalkTo(SiteSpot("Site_Kitchen_1"));
        StepSeconds(1.0);
        WalkTo(SiteSpot("Site_Table_1"));  // the upgrade site opens with the first table
        StepSeconds(2.0);
        WalkTo(engine::Vec3{-4.0f, 0.0f, -4.5f});  // below the next table's site
        WalkTo(SiteSpot("Site_Upgrade"));
        StepSeconds(6.0);  // ten notes, then the station rises
        if (!GameObject::FindObjectOfType<game::Upgrade_Station_Controller>()) return nullptr;
        for (GameObject* g : GameObject::AllObjects()) {
            if (g->CompareTag("Upgrade_Trigger")) return g;
        }
        return nullptr;
    }

    // Taps in and builds the first kitchen under the cook's feet; gives it (nullptr unless it is
    // the only one).
    game::Kitchen_Controller* BuildFirstKitchen() {
        StartLevel();
        Tap(540, 1200);
        StepFrames(3);
        WalkTo(SiteSpot("Site_Kitchen_1"));
        StepSeconds(5.0);  // paid, built, and the camera has shown the kitchen
        auto kitchens = GameObject::FindObjectsOfType<game::Kitchen_Controller>();
        return kitchens.size() == 1 ? kitchens[0] : nullptr;
    }

    // Walks 3 m away from the spot and back onto it.
    void StepOntoAgain(const engine::Vec3& spot) {
        WalkTo(spot + engine::Vec3{0.0f, 0.0f, -3.0f});
        WalkTo(spot);
    }
};

TEST_F(LevelFloorTest, TapThenWalkOntoTheFirstSitePaysItAndBuildsTheKitchen) {
    StartLevel();
    game::ObjectBuilder* site = Site("Site_Kitchen_1");
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Settings::GetInt("__FirstTimeOpeningCheck", 0), 1);
    Tap(540, 1200);
    StepFrames(3);
    EXPECT_EQ(Manager()->gameState, game::GameState::GAME_PLAY_STARTED);

    WalkTo(SiteSpot("Site_Kitchen_1"));
    StepSeconds(2.0);
    EXPECT_EQ(Player()->dollarCurrencySystem->totalCurrency, 50u);
    EXPECT_EQ(GameObject::FindObjectsOfType<game::Kitchen_Controller>().size(), 1u);
    StepSeconds(4.0);
    EXPECT_TRUE(Site("Site_Table_1")->gameObject().activeInHierarchy());
    const nlohmann::json record = SavedRecord();
    const auto& sites = record["restaurantPlayerData"]["buildableObject_Datas"];
    ASSERT_GE(sites.size(), 2u);
    EXPECT_EQ(sites[0]["uniqueID"], "Site_Kitchen_1");
    EXPECT_EQ(sites[0]["resourceTaken"], 5);
}

TEST_F(LevelFloorTest, AHalfPaidSiteKeepsItsProgressAndFinishedSitesRebuild) {
    StartLevel();
    Tap(540, 1200);
    StepFrames(3);
    // Stand on the site just long enough for two notes, then leave.
    WalkTo(SiteSpot("Site_Kitchen_1") + engine::Vec3{0.0f, 0.0f, -1.0f});
    WalkTo(SiteSpot("Site_Kitchen_1") + engine::Vec3{0.0f, 0.0f, -3.0f});
    game::ObjectBuilder* site = Site("Site_Kitchen_1");
    ASSERT_NE(site, nullptr);
    const int paid = site->storage->totalTaken;
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 5);
    StepSeconds(0.5);

    Restart();
    StartLevel();
    site = Site("Site_Kitchen_1");
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(site->gameObject().activeInHierarchy());
    EXPECT_EQ(site->storage->totalTaken, paid);
    EXPECT_EQ(site->dollarText->text(), game::LabelText("$", 10 * (5 - paid)));
    EXPECT_EQ(GameObject::FindObjectsOfType<game::Kitchen_Controller>().size(), 0u);

    Tap(540, 1200);
    StepFrames(3);
    WalkTo(SiteSpot("Site_Kitchen_1"));
    StepSeconds(6.0);
    EXPECT_EQ(Player()->dollarCurrencySystem->totalCurrency, 50u);  // exactly the rest was paid

    Restart();
    StartLevel();
    EXPECT_EQ(GameObject::FindObjectsOfType<game::Kitchen_Controller>().size(), 1u);
    EXPECT_FALSE(Site("Site_Kitchen_1")->gameObject().activeInHierarchy());
    EXPECT_TRUE(Site("Site_Table_1")->gameObject().activeInHierarchy());
}

TEST_F(LevelFloorTest, AChosenRecipeTakesTheWholeStockAndTheKitchenIsReleasedWhenItsDishesAreOut) {
    game::Kitchen_Controller* kitchen = BuildFirstKitchen();
    ASSERT_NE(kitchen, nullptr);
    game::Menu_Controller* menu = Manager()->menuController.Get();
    EXPECT_FALSE(menu->IsOpen());  // built under the cook's feet: no menu until stepped off once

    FetchFish(3);
    const engine::Vec3 front = kitchen->transform().position() + engine::Vec3{0.0f, 0.0f, -1.7f};
    StepOntoAgain(front);
    StepSeconds(0.5);
    ASSERT_TRUE(menu->IsOpen());

    // Kinds with fish come first, the later catalogue entry on top.
    game::Recipe_UI* first =
        menu->recipeUIHolder->GetChild(0)->gameObject().GetComponent<game::Recipe_UI>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->recipeName, "Bluefin Tuna Nigiri");
    EXPECT_EQ(first->addButton_Text->text(), "x 3");
    Press(*first->addButton->gameObject().GetComponent<engine::RectTransform>());
    ASSERT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::ASSIGNED);
    EXPECT_EQ(kitchen->kitchenData.assigned_Recipe.givenOrderCount, 3);
    const auto& stock = Manager()->gameplayData->restaurantPlayerData;
    ASSERT_EQ(stock.totalAssignedFishList.size(), 1u);

    StepSeconds(8.0);
    game::ResourceConverter* converter = kitchen->converter;
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::FREE);
    EXPECT_EQ(converter->outputStorage->totalTaken, 3);
    EXPECT_TRUE(stock.totalAssignedFishList.empty());

    // Stepping off and on again shows the dishes' zone; the cook picks them up.
    StepOntoAgain(front);
    StepSeconds(1.0);
    EXPECT_EQ(converter->outputStorage->totalTaken, 0);
    EXPECT_EQ(Player()->totalHolding, 3);
}

// The menu's entries are built at its first opening; each later one, after a close or while
// still open, fills the same entries in with the stock of then, in the order new ones would take.
TEST_F(LevelFloorTest, TheMenuKeepsItsEntriesAndFillsThemInAnewAtEachOpening) {
    game::Kitchen_Controller* kitchen = BuildFirstKitchen();
    ASSERT_NE(kitchen, nullptr);
    game::Menu_Controller* menu = Manager()->menuController.Get();
    FetchFish(3);
    StepOntoAgain(kitchen->transform().position() + engine::Vec3{0.0f, 0.0f, -1.7f});
    StepSeconds(0.5);
    ASSERT_TRUE(menu->IsOpen());
    const auto entries = [&] {
        std::vector<game::Recipe_UI*> list;
        for (engine::Transform* t : menu->recipeUIHolder->children()) {
            list.push_back(t->gameObject().GetComponent<game::Recipe_UI>());
        }
        return list;
    };
    const std::vector<game::Recipe_UI*> built = entries();
    ASSERT_EQ(built.size(), Manager()->recipe_Datas.size());
    ASSERT_EQ(built[0]->recipeName, "Bluefin Tuna Nigiri");
    EXPECT_EQ(built[0]->addButton_Text->text(), "x 3");

    game::FishData& tuna =
        Manager()->gameplayData->restaurantPlayerData.Get_Fish_Data(game::FishType::Bluefin_Tuna);
    struct Opening {
        const char* name;
        bool closeFirst;
        int stock;
        const char* shown;
    };
    const Opening openings[] = {{"while open", false, 2, "x 2"}, {"after a close", true, 1, "x 1"}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        if (o.closeFirst) {
            menu->CloseMenu();
            StepSeconds(1.0);
            ASSERT_FALSE(menu->IsOpen());
        }
        tuna.quantity = o.stock;
        Manager()->Open_Restaurant_Menu(kitchen);
        StepSeconds(0.5);
        ASSERT_TRUE(menu->IsOpen());
        EXPECT_EQ(entries(), built);
        EXPECT_EQ(built[0]->addButton_Text->text(), o.shown);
        EXPECT_TRUE(built[0]->addButton->interactable());
        EXPECT_EQ(built[0]->indredientInfoHolder->childCount(), 1);
    }
}

// The kitchen cook at the counter's end takes each fish and cuts it while it cooks, then rests.
TEST_F(LevelFloorTest, TheKitchenCookChopsWhileTheKitchenCooks) {
    game::Kitchen_Controller* kitchen = BuildFirstKitchen();
    ASSERT_NE(kitchen, nullptr);
    engine::Transform* knifeArm = kitchen->transform().Find("KitchenCook/Kitchen Cook/ArmR");
    ASSERT_NE(knifeArm, nullptr);
    const auto turn = [&] {
        const float w = std::min(std::abs(knifeArm->localRotation().w), 1.0f);
        return glm::degrees(2.0f * std::acos(w));
    };
    FetchFish(2);
    StepOntoAgain(kitchen->transform().position() + engine::Vec3{0.0f, 0.0f, -1.7f});
    StepSeconds(0.5);
    game::Recipe_UI* first = Manager()
                                 ->menuController->recipeUIHolder->GetChild(0)
                                 ->gameObject()
                                 .GetComponent<game::Recipe_UI>();
    ASSERT_NE(first, nullptr);
    Press(*first->addButton->gameObject().GetComponent<engine::RectTransform>());
    engine::Animator* anim = kitchen->converter->anim;
    float least = 180.0f, most = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        StepFrames(1);
        if (anim->GetCurrentStateName() != "Cooking") continue;
        least = std::min(least, turn());
        most = std::max(most, turn());
    }
    EXPECT_GT(most - least, 25.0f) << "the knife goes up and down";
    StepSeconds(6.0);
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::FREE);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_LT(turn(), 15.0f) << "at rest, the arm hangs down";
}

TEST_F(LevelFloorTest, SteppingOffAndBackOnWhileTheFishFlyDeliversTheOrderOnce) {
    int cooked = 0;
    int releases = 0;
    const engine::EventToken cookedToken = game::ResourceConverter::OnDishCooked.Subscribe(
        [&](game::ResourceConverter*) { ++cooked; });
    const engine::EventToken releaseToken = game::GameManager::OnKitchenRelease.Subscribe(
        [&](game::Kitchen_Controller*) { ++releases; });
    game::Kitchen_Controller* kitchen = BuildFirstKitchen();
    ASSERT_NE(kitchen, nullptr);
    FetchFish(10);
    const engine::Vec3 front = kitchen->transform().position() + engine::Vec3{0.0f, 0.0f, -1.7f};
    StepOntoAgain(front);
    StepSeconds(0.5);
    game::Menu_Controller* menu = Manager()->menuController.Get();
    ASSERT_TRUE(menu->IsOpen());
    game::Recipe_UI* tuna =
        menu->recipeUIHolder->GetChild(0)->gameObject().GetComponent<game::Recipe_UI>();
    ASSERT_EQ(tuna->addButton_Text->text(), "x 10");
    Press(*tuna->addButton->gameObject().GetComponent<engine::RectTransform>());

    // Off the zone and straight back while the hand is still giving fish.
    WalkTo(front + engine::Vec3{0.0f, 0.0f, -2.0f});
    WalkTo(front);
    const game::Storage& tray = *kitchen->converter->inputStorage;
    ASSERT_LT(tray.totalTaken, 10);
    StepSeconds(30.0);

    EXPECT_EQ(cooked, 10);
    EXPECT_EQ(releases, 1);
    // The cook, still standing there, took what its hands hold.
    EXPECT_EQ(kitchen->converter->outputStorage->totalTaken + Player()->totalHolding, 10);
    EXPECT_EQ(tray.totalTaken, 0);
    const auto& restaurant = Manager()->gameplayData->restaurantPlayerData;
    EXPECT_TRUE(restaurant.totalAssignedFishList.empty());
    game::ResourceConverter::OnDishCooked.Unsubscribe(cookedToken);
    game::GameManager::OnKitchenRelease.Unsubscribe(releaseToken);
}

TEST_F(LevelFloorTest, TheWalkMeshAndTheCookEndWhereTheFloorAndTheJettyEnd) {
    StartLevel();
    Tap(540, 1200);  // play starts and the walk mesh is built
    StepFrames(3);
    ASSERT_TRUE(engine::NavMesh::HasData());
    // The cook stands about at the jetty's end: the sail zone stays shut, so no boat leaves.
    auto* sail = engine::GameObject::FindObjectOfType<game::Sail_Controller>();
    ASSERT_NE(sail, nullptr);
    sail->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    struct Spot {
        const char* where;
        engine::Vec3 at;
        bool walkable;
    };
    const Spot spots[] = {
        {"the dining room", {0.0f, 0.0f, -4.0f}, true},
        {"the jetty's far end", {9.0f, 0.0f, -14.0f}, true},
        {"water beside the jetty, through the rail's gap", {10.7f, 0.0f, -10.0f}, false},
        {"water past the jetty's end", {9.0f, 0.0f, -16.0f}, false},
        {"water left of the jetty", {7.0f, 0.0f, -12.0f}, false},
        {"the level's ground outside the wall", {13.0f, 0.0f, 0.0f}, false},
    };
    for (const Spot& spot : spots) {
        engine::NavMeshHit hit;
        EXPECT_EQ(engine::NavMesh::SamplePosition(spot.at, hit, 0.2f), spot.walkable) << spot.where;
    }
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath(spots[0].at, spots[1].at, path) &&
                path.status == engine::NavMeshPathStatus::kPathComplete);

    // The cook heads for open water through the gap, off the jetty's end and off its sides.
    const engine::Vec3 walks[] = {
        {10.6f, 0.0f, -7.0f}, {10.6f, 0.0f, -14.0f}, {9.0f, 0.0f, -12.0f},
        {9.0f, 0.0f, -18.0f}, {13.0f, 0.0f, -12.0f}, {5.0f, 0.0f, -12.0f},
    };
    for (const engine::Vec3& target : walks) {
        WalkTo(target);
        const engine::Vec3 at = Player()->transform().position();
        EXPECT_TRUE(OverFloorOrJetty(at))
            << "heading for (" << target.x << ", " << target.z << ") the cook stands at (" << at.x
            << ", " << at.z << ")";
    }
    EXPECT_LT(Player()->transform().position().z, -10.0f);  // it did walk out onto the jetty
}

TEST_F(LevelFloorTest, BuyingARecipeLevelSpendsMoneyAndRaisesThePrice) {
    GameObject* spot = BuildUpgradeStation(1000);
    ASSERT_NE(spot, nullptr);
    game::CurrencySystem* money = Player()->dollarCurrencySystem;
    EXPECT_EQ(money->totalCurrency, 1000u - 50u - 50u - 200u);

    FetchFish(1);  // a fish of two kinds, as if caught
    WalkTo(spot->transform().position() + engine::Vec3{0.0f, 0.0f, -2.0f});
    WalkTo(spot->transform().position());
    StepSeconds(0.5);
    game::Upgrade_Controller* panel = Manager()->upgradeController.Get();
    ASSERT_TRUE(panel->menuUIView->activeSelf());
    ASSERT_EQ(panel->itemHolder->childCount(), 2);
    // One page: no page tab to read.
    EXPECT_FALSE(panel->pager->pageLabel()->gameObject().activeInHierarchy());
    auto* row = panel->itemHolder->GetChild(0)->gameObject().GetComponent<game::Upgrade_UI>();
    EXPECT_EQ(row->sushiName->text(), "Blue Tang Maki");
    EXPECT_EQ(row->sushiCurrentLevel->text(), "Lvl 1");
    EXPECT_EQ(row->sushiUpgradeInfo->text(),
              "Increase price <color=#FF0000>10</color> to <color=#FF0000>20</color>");
    EXPECT_EQ(row->sushiPrice->text(), "$20");

    const std::uint64_t before = money->totalCurrency;
    Press(*row->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(money->totalCurrency, before - 20u);
    EXPECT_EQ(row->sushiCurrentLevel->text(), "Lvl 2");
    EXPECT_EQ(row->sushiPrice->text(), "$30");
    EXPECT_EQ(Manager()->gameplayData->underwaterPlayerData.alreadyUnlockedFishList[0].currentLvl,
              2);

    // The buy buttons follow the balance while the panel is open, both ways.
    for (const std::uint64_t balance : {std::uint64_t{10}, std::uint64_t{5000}}) {
        money->totalCurrency = balance;
        StepFrames(1);
        const bool affordable = balance >= 30u;
        EXPECT_EQ(row->myButton->interactable(), affordable) << balance;
        EXPECT_EQ(row->sushiGrayButtonImage->gameObject().activeSelf(), !affordable) << balance;
    }
    // However often the row was refreshed, a press buys one level.
    Press(*row->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(money->totalCurrency, 5000u - 30u);
    EXPECT_EQ(row->sushiCurrentLevel->text(), "Lvl 3");
    EXPECT_EQ(row->sushiUpgradeInfo->text(),
              "Increase price <color=#FF0000>30</color> to <color=#FF0000>40</color>");

    // Leaving the station closes the panel.
    WalkTo(spot->transform().position() + engine::Vec3{0.0f, 0.0f, -2.0f});
    StepSeconds(0.5);
    EXPECT_FALSE(panel->menuUIView->activeSelf());

    // Opened again after a new kind was caught, the panel fills the rows it has and makes one
    // for the new kind: every kind once, in the order caught, at its own level.
    auto& kinds = Manager()->gameplayData->underwaterPlayerData.alreadyUnlockedFishList;
    for (int k = 0; k < game::kFishTypeCount && kinds.size() < 3; ++k) {
        const auto type = static_cast<game::FishType>(k);
        if (std::none_of(kinds.begin(), kinds.end(),
                         [type](const game::FishData& f) { return f.fishType == type; })) {
            game::FishData fish;
            fish.fishType = type;
            kinds.push_back(fish);
        }
    }
    ASSERT_EQ(kinds.size(), 3u);
    WalkTo(spot->transform().position());
    StepSeconds(0.5);
    ASSERT_TRUE(panel->menuUIView->activeSelf());
    ASSERT_EQ(panel->itemHolder->childCount(), 3);
    EXPECT_EQ(panel->itemHolder->GetChild(0)->gameObject().GetComponent<game::Upgrade_UI>(), row);
    for (int i = 0; i < 3; ++i) {
        auto* shown = panel->itemHolder->GetChild(i)->gameObject().GetComponent<game::Upgrade_UI>();
        const auto& kind = kinds[static_cast<std::size_t>(i)];
        EXPECT_EQ(shown->fishType, kind.fishType) << i;
        EXPECT_EQ(shown->sushiName->text(), Manager()->Get_A_Recipe_Data(kind.fishType).name) << i;
        EXPECT_EQ(shown->sushiCurrentLevel->text(), "Lvl " + std::to_string(kind.currentLvl)) << i;
    }
}

// Every kind caught has a row: with all of them, the panel still stands within the screen below
// its upper part (where a press starts the stick that walks the cook away), a page at a time,
// and every row can be reached and bought.
TEST_F(LevelFloorTest, TheUpgradePanelShowsEveryKindAPageAtATimeWithinTheScreen) {
    GameObject* spot = BuildUpgradeStation(100000);
    ASSERT_NE(spot, nullptr);
    auto& kinds = Manager()->gameplayData->underwaterPlayerData.alreadyUnlockedFishList;
    kinds.clear();
    for (int k = 0; k < game::kFishTypeCount; ++k) {
        game::FishData fish;
        fish.fishType = static_cast<game::FishType>(k);
        kinds.push_back(fish);
    }
    WalkTo(spot->transform().position() + engine::Vec3{0.0f, 0.0f, -2.0f});
    WalkTo(spot->transform().position());
    StepSeconds(1.0);  // opened and laid out
    game::Upgrade_Controller* panel = Manager()->upgradeController.Get();
    ASSERT_TRUE(panel->menuUIView->activeSelf());
    ASSERT_NE(panel->pager, nullptr);
    engine::Button* previous = panel->pager->previousButton();
    engine::Button* next = panel->pager->nextButton();
    const engine::Rect screen{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
    // The panel keeps off the upper third of the screen, where the first walking press goes.
    constexpr float kFreeAbove = 600.0f;
    engine::Text* pageNumber = panel->pager->pageLabel();
    ASSERT_NE(pageNumber, nullptr);
    std::vector<std::string> seen;
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const engine::Rect view = engine::RectTransform::Of(*panel->menuUIView)->ScreenRect();
        EXPECT_GE(view.y, kFreeAbove);
        EXPECT_LE(view.y + view.height, screen.height);
        EXPECT_EQ(previous->gameObject().activeInHierarchy(), page > 0);
        EXPECT_EQ(next->gameObject().activeInHierarchy(), page == 0);
        // The player sees which page of how many, on a tab that keeps clear of the page
        // buttons, stays off the upper part and takes no press.
        EXPECT_TRUE(pageNumber->gameObject().activeInHierarchy());
        EXPECT_EQ(pageNumber->text(), page == 0 ? "1 / 2" : "2 / 2");
        const engine::Rect tab =
            engine::RectTransform::Of(pageNumber->transform().parent()->gameObject())->ScreenRect();
        EXPECT_GE(tab.y, kFreeAbove);
        for (engine::Button* b : {previous, next}) {
            const engine::Rect button = engine::RectTransform::Of(b->gameObject())->ScreenRect();
            EXPECT_TRUE(tab.x + tab.width <= button.x || button.x + button.width <= tab.x);
        }
        EXPECT_EQ(engine::Interface::RaycastAt({tab.x + tab.width / 2, tab.y + 4.0f}), nullptr);
        for (engine::Transform* t : panel->itemHolder->children()) {
            if (!t->gameObject().activeInHierarchy()) continue;
            const engine::Rect row = engine::RectTransform::Of(t->gameObject())->ScreenRect();
            EXPECT_GE(row.y, view.y);
            EXPECT_LE(row.y + row.height, view.y + view.height);
            seen.push_back(t->gameObject().GetComponent<game::Upgrade_UI>()->sushiName->text());
        }
        if (page == 0) {
            Press(*engine::RectTransform::Of(next->gameObject()));
            StepFrames(2);
        }
    }
    // Each kind once, over the two pages.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(game::kFishTypeCount));

    // A row on the second page buys its level; the first page comes back with its rows.
    engine::Transform* last = panel->itemHolder->GetChild(game::kFishTypeCount - 1);
    ASSERT_TRUE(last->gameObject().activeInHierarchy());
    Press(*engine::RectTransform::Of(last->gameObject()));
    EXPECT_EQ(kinds.back().currentLvl, 2);
    Press(*engine::RectTransform::Of(previous->gameObject()));
    StepFrames(2);
    EXPECT_TRUE(panel->itemHolder->GetChild(0)->gameObject().activeInHierarchy());
    EXPECT_FALSE(last->gameObject().activeInHierarchy());
}

// The line under the money counter follows the tutorial's steps, then the cheapest of the open
// sites and the gear levels.
TEST_F(LevelFloorTest, TheNextGoalLineFollowsTheTutorialThenTheCheapestOpenSiteOrGear) {
    StartLevel();
    auto shown = [] {
        for (engine::Text* text : GameObject::FindObjectsOfType<engine::Text>()) {
            if (text->gameObject().name() == "Goal") return text->text();
        }
        return std::string("(hidden)");
    };
    EXPECT_EQ(shown(), "(hidden)");  // not over the start screen
    Tap(540, 1200);
    StepFrames(3);
    EXPECT_EQ(shown(), "Build a kitchen: $50");
    WalkTo(SiteSpot("Site_Kitchen_1"));
    StepSeconds(0.35);
    EXPECT_EQ(shown(),
              "Build a kitchen: " + game::LabelText("$", Site("Site_Kitchen_1")->RemainingPrice()));
    StepSeconds(6.0);
    EXPECT_EQ(shown(), "Build a table: $50");

    game::StoredSettings::SetBool("UNLOCK_TABLE_DONE", true);
    StepFrames(1);
    EXPECT_EQ(shown(), "Sail from the jetty to catch fish");  // a new game has no fish to cook

    for (const char* step : {"SET_KITCHEN_MENU", "TAKE_SUSHI_DONE"}) {
        game::StoredSettings::SetBool(step, true);
    }
    StepFrames(1);
    EXPECT_EQ(shown(), "Serve the dishes to a customer");
    game::StoredSettings::SetBool("SERVE_CUSTOMER", true);
    StepFrames(1);
    // Only the first table's site is open, and it costs less than any gear level: it is the
    // next goal, named as its label names it.
    EXPECT_EQ(shown(), "Next: Table $50");

    // A gear level that costs less comes first, priced at the saved level's upgrade; at the
    // top level there is none to buy.
    auto* goal = GameObject::FindObjectOfType<game::NextGoal>();
    ASSERT_NE(goal, nullptr);
    static int bagLevel;  // read as the save record's
    goal->gear = {{"bag", {30.0f, 55.0f, 0.0f}, [](const game::GameplayData&) { return bagLevel; }},
                  {"suit", {80.0f, 0.0f}, [](const game::GameplayData&) { return 1; }}};
    for (auto [at, line] : std::initializer_list<std::pair<int, const char*>>{
             {0, "Upgrade the bag: $30"},  // as a new game saves it: the first level
             {2, "Next: Table $50"},       // $55: dearer than the table
             {3, "Next: Table $50"},       // the top level
             {7, "Next: Table $50"},       // past the table reads as its top
         }) {
        bagLevel = at;
        StepFrames(1);
        EXPECT_EQ(shown(), line) << "bag level " << at;
    }
}

}  // namespace

// The dive in the real level, played through input alone: the sail zone, the boat out of the bay,
// the nine dive states with their panels and fades, and the boat back to the jetty.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/run_counters.h"
#include "game/diving/deep_dive_ui_manager.h"
#include "game/diving/fish_flock.h"
#include "game/diving/fish_obj.h"
#include "game/diving/sea_sleeper.h"
#include "game/diving/transitions_master.h"
#include "game/diving/transitions_to_call.h"
#include "game/diving/ui_upgrade_card.h"
#include "game/diving/underwater_game_manager.h"
#include "game/extras/water_wakes_example.h"
#include "game/framework/restaurant_hub.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/currency_formatter.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_boat_controller.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/restaurant_tutorial.h"
#include "game/restaurant/floor/sail_controller.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"
#include "tests/support/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using S = game::UnderwaterGameStates;

class LevelDiveTest : public testing_support::LevelFixture {
protected:
    std::vector<std::string> journal;
    engine::ScopedSubscription<> departures;
    engine::ScopedSubscription<> returns;

    game::UnderwaterGameManager* Hub() const {
        return GameObject::FindObjectOfType<game::UnderwaterGameManager>();
    }
    game::Sail_Controller* Sail() const {
        return GameObject::FindObjectOfType<game::Sail_Controller>(true);
    }
    game::Restaurant_Boat_Controller* Boat() const {
        return GameObject::FindObjectOfType<game::Restaurant_Boat_Controller>();
    }
    game::Deep_Dive_UI_Manager* Driver() const {
        return GameObject::FindObjectOfType<game::Deep_Dive_UI_Manager>();
    }
    GameObject* Named(const std::string& name) const {
        for (GameObject* g : GameObject::AllObjects()) {
            if (g->name() == name && !g->IsDestroying()) return g;
        }
        return nullptr;
    }
    bool Shown(const std::string& name) const {
        GameObject* g = Named(name);
        return g && g->activeInHierarchy();
    }
    bool CounterSeen() const {
        const auto* group = Named("MoneyCounter")->GetComponent<engine::CanvasGroup>();
        return Shown("MoneyCounter") && (!group || group->alpha() > 0.0f);
    }
    Vec3 ZoneSpot() const { return Sail()->transform().position() + Vec3{0.3f, 0.0f, 0.0f}; }

    // The start screen tapped away, with the sail zone open.
    void StartPlaying() {
        StartLevel();
        departures = engine::ScopedSubscription<>(game::RestaurantHub::OnReataurantToBoat,
                                                  [this] { journal.push_back("departure"); });
        returns = engine::ScopedSubscription<>(game::RestaurantHub::OnBoatToRestaurant,
                                               [this] { journal.push_back("return"); });
        Tap(540, 1200);
        StepFrames(3);
        ASSERT_TRUE(Sail()->GetComponent<engine::BoxCollider>()->enabled());
    }
    // Steps until `done` holds or `seconds` have gone by; false when they ran out.
    template <class Pred>
    bool StepUntil(Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) + 1; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    void PressButton(const std::string& name) {
        GameObject* button = Named(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        Press(*button->GetComponent<engine::RectTransform>());
    }
};

TEST_F(LevelDiveTest, TheLevelStartsWithNoDiveAnOpenSailZoneAndTheTKeyAddsAThousandDollars) {
    StartLevel();
    ASSERT_NE(Hub(), nullptr);
    ASSERT_TRUE(game::TransitionsMaster::instance);
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::UnderwaterNone);
    EXPECT_TRUE(log().Contains("Executing From Underwater GB Inheritance: UnderwaterNone"));
    EXPECT_FALSE(Shown("DeepCanvas"));
    EXPECT_FALSE(Shown("SunSine"));
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
    EXPECT_FALSE(engine::RenderSettings::Current().underwater.enabled);

    // Open: on the jetty, and standing in it starts the wait for the boat.
    Tap(540, 1200);
    StepFrames(3);
    EXPECT_TRUE(Shown("SailZone"));
    WalkTo(ZoneSpot());
    StepFrames(2);
    EXPECT_TRUE(Sail()->onZone);
    // Its gauge's ring fills over its label, never on it.
    const auto* ring = engine::RectTransform::Of(Sail()->fillImage->gameObject());
    const engine::Transform* label = Sail()->fillImage->transform().parent()->Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(
        ring->ScreenRect().Overlaps(engine::RectTransform::Of(label->gameObject())->ScreenRect()));
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::UnderwaterNone);
    WalkTo(Sail()->transform().position() + Vec3{0.0f, 0.0f, 3.0f});

    const std::uint64_t before = Manager()->dollarCurrency->totalCurrency;
    PressKey(engine::Key::kT);
    StepSeconds(2.5);
    EXPECT_EQ(Manager()->dollarCurrency->totalCurrency, before + 1000);
}

TEST_F(LevelDiveTest, TheGaugeEmptiesWhenThePlayerStepsOutAndOneFullWaitSendsOneDeparture) {
    StartPlaying();
    WalkTo(ZoneSpot());
    ASSERT_TRUE(Sail()->onZone);
    // 2.9 s in the zone (the walk in counted part of it), then a step out.
    ASSERT_TRUE(StepUntil([&] { return Sail()->currentTime >= 2.89f; }, 3.0));
    EXPECT_NEAR(Sail()->fillImage->fillAmount(), 2.9f / 3.0f, 0.01f);
    Player()->transform().SetPosition(ZoneSpot() + Vec3{0.0f, 0.0f, 2.4f});
    StepFrames(2);
    EXPECT_FALSE(Sail()->onZone);
    EXPECT_EQ(Sail()->fillImage->fillAmount(), 0.0f);
    EXPECT_TRUE(journal.empty());

    WalkTo(ZoneSpot());
    EXPECT_LT(Sail()->currentTime, 0.5f);  // from 0 again
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 3.1));
    EXPECT_EQ(journal, (std::vector<std::string>{"departure"}));
    StepSeconds(3.5);  // the boat leaves; nothing sends it twice
    EXPECT_EQ(journal, (std::vector<std::string>{"departure"}));
    EXPECT_FALSE(Shown("SailZone"));
    EXPECT_FALSE(Shown("Gangway"));
}

TEST_F(LevelDiveTest, TheGuideLineEndsWithTheDiveAfterTheFirstCustomerServedForGood) {
    StartPlaying();
    auto* tutorial = GameObject::FindObjectOfType<game::Restaurant_Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    const engine::LineRenderer& line = *tutorial->tutorialRenderer;
    const auto pointsAt = [&](const Vec3& at) {
        return line.positionCount() == 2 &&
               glm::length(Vec3{at.x, 0.0f, at.z} -
                           Vec3{line.GetPosition(1).x, 0.0f, line.GetPosition(1).z}) < 1e-3f;
    };
    StepFrames(1);
    EXPECT_TRUE(pointsAt(Site("Site_Kitchen_1")->transform().position()));

    for (const char* step :
         {"UNLOCK_kITCHEN_DONE", "UNLOCK_TABLE_DONE", "SET_KITCHEN_MENU", "TAKE_SUSHI_DONE"}) {
        game::StoredSettings::SetBool(step, true);
    }
    Manager()->TakenCustomerService(nullptr, nullptr);
    StepFrames(1);
    EXPECT_TRUE(pointsAt(tutorial->sailPoint->position()));

    WalkTo(ZoneSpot());
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 3.5));
    StepFrames(1);
    EXPECT_EQ(line.positionCount(), 0);
    StepSeconds(0.5);

    Restart();
    StartLevel();
    StepFrames(1);
    EXPECT_EQ(GameObject::FindObjectOfType<game::Restaurant_Tutorial>()
                  ->tutorialRenderer->positionCount(),
              0);
    Tap(540, 1200);
    StepFrames(3);
    EXPECT_EQ(GameObject::FindObjectOfType<game::Restaurant_Tutorial>()
                  ->tutorialRenderer->positionCount(),
              0);
}

TEST_F(LevelDiveTest, ADiveWalksTheNineStatesWithItsPanelsAndTheBoatBringsThePlayerBack) {
    StartPlaying();
    StepFrames(1);
    EXPECT_TRUE(Shown("GoalPill"));
    game::RestaurantPlayer* player = Player();
    engine::Camera* cam = engine::Camera::Main();
    WalkTo(ZoneSpot());
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 3.5));
    // From the departure on, the stick is held the whole time: the player must not walk.
    engine::Key held = engine::Key::kD;
    KeyDown(held);
    EXPECT_TRUE(player->playerOnBoat);

    ASSERT_TRUE(
        StepUntil([&] { return Hub()->currentUnderwaterGameState != S::UnderwaterNone; }, 4.0));
    const Vec3 cameraWhenLeaving = cam->transform().position();
    const Vec3 cameraAnglesWhenLeaving = cam->transform().eulerAngles();
    EXPECT_EQ(Boat()->cameraPosition, cameraWhenLeaving);
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::TransitionFromRestaurantToDivingState);
    EXPECT_TRUE(Shown("DeepCanvas"));
    StepFrames(1);
    EXPECT_FALSE(Shown("GoalPill"));  // at sea the top of the screen belongs to the dive
    EXPECT_EQ(player->transform().parent(), Boat()->playerBoatPoint);
    const Vec3 aboard = player->transform().localPosition();

    // Half a second later, behind the black screen, the boat's upgrade screen.
    StepFrames(15);
    EXPECT_GT(Named("FadeToBlack")->GetComponent<engine::Image>()->alpha(), 0.4f);
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Upgrade"); }, 0.6));
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::DivingUpgradeState);
    EXPECT_TRUE(Manager()->comingFromVevoDizo);
    EXPECT_TRUE(Shown("SunSine"));
    EXPECT_TRUE(CounterSeen());  // the gear is bought with it
    EXPECT_EQ(GameObject::FindObjectOfType<game::RunCounters>()->dives, 1);
    StepSeconds(1.0);
    EXPECT_EQ(Named("FadeToBlack")->GetComponent<engine::Image>()->alpha(), 0.0f);

    // The dive button: the jump now, fishing exactly 3 s (and a frame) later, with the fog on.
    const engine::Vec2 diveAt =
        Named("DiveButton")->GetComponent<engine::RectTransform>()->ScreenPosition();
    PressButton("DiveButton");
    Tap(diveAt.x, diveAt.y);  // a second press changes nothing
    StepFrames(2);
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::TransitionFromDivingToFishingState);
    EXPECT_FALSE(Shown("Panel_Upgrade"));
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    // In the water the light fades with the depth under the fishing area's surface.
    EXPECT_TRUE(engine::RenderSettings::Current().underwater.enabled);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Current().underwater.surfaceHeight,
                    Named("FishingArea")->transform().position().y);
    StepSeconds(2.8);
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::TransitionFromDivingToFishingState);
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Fishing"); }, 0.2));
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::FishingStatrtedState);
    EXPECT_FALSE(CounterSeen());  // the gauges sit where it was
    EXPECT_FALSE(Shown("GoalPill"));
    // The waiters serve on while the cook dives: a payment counts up on the hidden counter, so
    // the boat shows the balance as it is.
    game::CurrencySystem& money = *Manager()->dollarCurrency;
    money.AddCurrency(40, 0.5f);
    StepSeconds(1.0);
    EXPECT_EQ(money.currencyUI->text(),
              game::CurrencyFormatter::FormattedRNACount(money.totalCurrency, 2));

    // Surfacing: fade, and the dive log half a second later, on the boat with the fog off.
    game::FishData caught;
    caught.fishType = game::FishType::Blue_Tang;
    caught.quantity = 2;
    Manager()->gameplayData->underwaterPlayerData.totalFishCapturedList.push_back(caught);
    PressButton("SurfaceButton");
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::TransitionFromFishingToDivingState);
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Divelog"); }, 0.6));
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::DiveLogSate);
    EXPECT_TRUE(CounterSeen());
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
    EXPECT_FALSE(engine::RenderSettings::Current().underwater.enabled);
    EXPECT_EQ(player->transform().localPosition(), aboard);  // still waiting on the boat

    // Back to the restaurant: the boat sails in and the camera is where it was at the departure.
    PressButton("BackButton");
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::TransitionFromDivingToRestaurantState);
    ASSERT_TRUE(StepUntil([&] { return !Shown("DeepCanvas"); }, 0.6));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"departure", "return"}));
    EXPECT_EQ(cam->transform().position(), cameraWhenLeaving);
    EXPECT_NEAR(glm::length(cam->transform().eulerAngles() - cameraAnglesWhenLeaving), 0.0f, 1e-3f);
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::UnderwaterNone);
    EXPECT_FALSE(Shown("SunSine"));
    EXPECT_TRUE(Shown("GoalPill"));
    // The catch joined the stock.
    EXPECT_EQ(Manager()
                  ->gameplayData->restaurantPlayerData.Get_Fish_Data(game::FishType::Blue_Tang)
                  .quantity,
              2);
    EXPECT_TRUE(Manager()->gameplayData->underwaterPlayerData.totalFishCapturedList.empty());

    ASSERT_TRUE(StepUntil([&] { return !player->playerOnBoat; }, 3.0));
    EXPECT_NEAR(
        glm::length(player->transform().position() - Boat()->playerRestaurantPoint->position()),
        0.0f, 1e-3f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(Shown("SailZone"));
    EXPECT_TRUE(Shown("Gangway"));
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody>()->isKinematic());
    // Control is back: the held stick walks the player now.
    KeyUp(held);
    StepFrames(1);
    const Vec3 landed = player->transform().position();
    WalkTo(landed + Vec3{0.0f, 0.0f, 2.0f});
    EXPECT_GT(player->transform().position().z, landed.z + 1.5f);

    const std::vector<std::string> states = {
        "UnderwaterNone",       "TransitionFromRestaurantToDivingState",
        "DivingUpgradeState",   "TransitionFromDivingToFishingState",
        "FishingStatrtedState", "TransitionFromFishingToDivingState",
        "DiveLogSate",          "TransitionFromDivingToRestaurantState",
        "UnderwaterNone"};
    std::vector<std::string> logged;
    for (const std::string& line : log().lines()) {
        const std::string prefix = "Executing From Underwater GB Inheritance: ";
        const auto at = line.find(prefix);
        if (at != std::string::npos) logged.push_back(line.substr(at + prefix.size()));
    }
    EXPECT_EQ(logged, states);
}

// Ashore the sea costs nothing: its fish are out of the world and its kelp is still. The boat's
// departure wakes it before anything of the dive shows, and the way back puts it to sleep again,
// the fish that were lost replaced first.
TEST_F(LevelDiveTest, TheSeaSleepsAshoreAndWakesWhenTheBoatLeaves) {
    StartPlaying();
    const game::SeaSleeper* sleeper = GameObject::FindObjectOfType<game::SeaSleeper>();
    ASSERT_NE(sleeper, nullptr);
    ASSERT_FALSE(sleeper->flocks.empty());
    ASSERT_FALSE(sleeper->sways.empty());
    const auto fish = [&] {
        std::vector<game::FishObj*> all;
        for (const auto& flock : sleeper->flocks) {
            for (const auto& f : flock->fishObjsInsideList) {
                if (f) all.push_back(f.Get());
            }
        }
        return all;
    };
    // Every fish of every flock, and every kelp sway, awake or asleep as `awake` says.
    const auto seaIs = [&](bool awake) {
        for (game::FishObj* f : fish()) {
            if (f->gameObject().activeInHierarchy() != awake) return false;
        }
        for (const auto& sway : sleeper->sways) {
            if (sway->enabled() != awake) return false;
        }
        return !fish().empty();
    };
    EXPECT_TRUE(sleeper->asleep());
    EXPECT_TRUE(seaIs(false));
    StepSeconds(2.0);
    EXPECT_TRUE(seaIs(false));

    WalkTo(ZoneSpot());
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 3.5));
    ASSERT_TRUE(
        StepUntil([&] { return Hub()->currentUnderwaterGameState != S::UnderwaterNone; }, 4.0));
    EXPECT_FALSE(sleeper->asleep());
    EXPECT_TRUE(seaIs(true));
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Upgrade"); }, 1.2));
    // Awake means simulated: the fish swim after their leaders again.
    const Vec3 from = fish().front()->transform().position();
    StepSeconds(2.0);
    EXPECT_GT(glm::length(fish().front()->transform().position() - from), 0.05f);

    // One fish lost in the dive; its flock makes a new one on the way back, which sleeps too.
    game::FishFlock* flock = sleeper->flocks.front().Get();
    engine::Destroy(&flock->fishObjsInsideList.front()->gameObject());
    PressButton("DiveButton");
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Fishing"); }, 3.5));
    PressButton("SurfaceButton");
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Divelog"); }, 0.6));
    PressButton("BackButton");
    ASSERT_TRUE(
        StepUntil([&] { return Hub()->currentUnderwaterGameState == S::UnderwaterNone; }, 1.0));
    StepFrames(1);
    EXPECT_TRUE(sleeper->asleep());
    EXPECT_EQ(static_cast<int>(flock->fishObjsInsideList.size()), flock->fishCount);
    EXPECT_TRUE(seaIs(false));
    for (game::FishObj* f : fish()) {
        EXPECT_EQ(f->GetComponent<engine::Rigidbody>()->velocity(), Vec3{0.0f});
    }
}

// The boats plough the water as they sail: the cook's boat the bay on its way out, the dive
// boat the sea as it glides in; the diver breaks the sea's surface as he jumps in, and that
// surface is the one seen from below. A press that lands on the interface makes no ring.
TEST_F(LevelDiveTest, BoatsLeaveWakesAndTheDiverSplashesThroughTheSeasSurface) {
    StartPlaying();
    auto* bay = Named("BayWater")->GetComponent<game::WaterWakesExample>();
    auto* sea = Named("SeaWakesWater")->GetComponent<game::WaterWakesExample>();
    ASSERT_TRUE(bay && sea);
    const auto moving = [](const game::WaterWakesExample* w) {
        float most = 0.0f;
        for (const Vec3& v : w->height) most = std::max(most, std::fabs(v.y));
        return most;
    };
    EXPECT_TRUE(bay->atRest());
    WalkTo(ZoneSpot());
    ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }, 3.5));
    float bayMost = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            bayMost = std::max(bayMost, moving(bay));
            return Hub()->currentUnderwaterGameState != S::UnderwaterNone;
        },
        4.0));
    EXPECT_GT(bayMost, 1e-3f);

    // The dive boat glides in behind the upgrade panel.
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Upgrade"); }, 1.2));
    float seaMost = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        StepFrames(1);
        seaMost = std::max(seaMost, moving(sea));
    }
    EXPECT_GT(seaMost, 1e-3f);
    // Left alone, the water comes to rest. Between the cards and the dive button the finger is
    // on the water; on the button, it is not.
    ASSERT_TRUE(StepUntil([&] { return sea->atRest(); }, 30.0));
    PointerDown(540, 1480);
    StepFrames(2);
    PointerUp(540, 1480);
    EXPECT_FALSE(sea->atRest());
    ASSERT_TRUE(StepUntil([&] { return sea->atRest(); }, 30.0));
    PressButton("DiveButton");
    StepFrames(1);
    EXPECT_TRUE(sea->atRest());

    // The jump: the diver goes through the surface, and rings spread from there.
    ASSERT_TRUE(StepUntil([&] { return !sea->atRest(); }, 3.0));
    const Vec3 diver =
        GameObject::FindObjectOfType<game::TransitionsToCall>()->playerObj->transform().position();
    EXPECT_NEAR(diver.y, sea->transform().position().y, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Fishing"); }, 3.5));
    EXPECT_GT(moving(sea), 1e-3f);
    // Seen from below, the same rings: the underside draws the surface's own mesh.
    EXPECT_EQ(Named("SeaWakesBelow")->GetComponent<engine::MeshRenderer>()->mesh(), sea->waterMesh);
}

// A gear card bought on the boat answers with "LEVEL N!", rising from the card's top edge so
// the card's new figures stay in sight.
TEST_F(LevelDiveTest, AGearLevelBoughtOnTheBoatPopsItsLevelOverTheCardsTopEdge) {
    StartPlaying();
    PressKey(engine::Key::kT);  // money for the card
    WalkTo(ZoneSpot());
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Upgrade"); }, 10.0));
    StepFrames(30);  // the cards settle in place
    game::Ui_Upgrade_Card* card = nullptr;
    for (auto* c : GameObject::FindObjectsOfType<game::Ui_Upgrade_Card>())
        if (c->upgradeCardType == game::UpgradeCardTypes::Capacity) card = c;
    ASSERT_TRUE(card && card->buttonEnabled &&
                card->buttonEnabled->gameObject().activeInHierarchy());
    const engine::Rect box = engine::RectTransform::Of(card->gameObject())->ScreenRect();
    Press(*engine::RectTransform::Of(card->buttonEnabled->gameObject()));
    StepFrames(3);
    ASSERT_EQ(card->currentLevel, 2);
    engine::Text* shown = nullptr;
    for (auto* label : GameObject::Find("NewsPopUps")->GetComponentsInChildren<engine::Text>())
        if (label->text() == "LEVEL 2!") shown = label;
    ASSERT_TRUE(shown);
    const engine::Vec2 at = engine::RectTransform::Of(shown->gameObject())->ScreenPosition();
    EXPECT_NEAR(at.x, box.x + box.width * 0.5f, 2.0f);
    EXPECT_LT(at.y, box.y + 10.0f);  // at the top edge or above it, rising
}

// Under water the finger steers the diver, and a press where the surface shows overhead rings
// it as a press from the boat does; a press on the dive's interface (its SURFACE button over the
// water) does not.
TEST_F(LevelDiveTest, APressOnTheSurfaceSeenFromBelowRingsItAndOneOnTheInterfaceNot) {
    StartPlaying();
    auto* sea = Named("SeaWakesWater")->GetComponent<game::WaterWakesExample>();
    ASSERT_TRUE(sea);
    WalkTo(ZoneSpot());
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Upgrade"); }, 10.0));
    PressButton("DiveButton");
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel_Fishing"); }, 6.0));
    ASSERT_TRUE(StepUntil([&] { return sea->atRest(); }, 30.0));
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);
    ASSERT_LT(cam->transform().position().y, sea->transform().position().y);

    // Where the surface's vertices show on the screen: one with nothing of the interface over
    // it, and one under a button.
    std::optional<engine::Vec2> open, covered;
    for (const Vec3& v : sea->height) {
        const Vec3 s = cam->WorldToScreenPoint(sea->transform().TransformPoint(v));
        if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x > 1080.0f || s.y > 1920.0f) continue;
        (engine::Interface::RaycastAt({s.x, s.y}) ? covered : open) = engine::Vec2{s.x, s.y};
    }
    ASSERT_TRUE(open && covered);

    PointerDown(covered->x, covered->y);
    StepFrames(3);
    EXPECT_TRUE(sea->atRest());
    PointerUp(5000.0f, 5000.0f);  // let go away from the button: no click
    StepFrames(1);
    PointerDown(open->x, open->y);
    StepFrames(3);
    PointerUp(open->x, open->y);
    EXPECT_FALSE(sea->atRest());
}

// Kelp and coral grow where something holds them: on the sea floor or on a rock's top.
TEST_F(LevelDiveTest, KelpAndCoralStandOnTheFloorOrOnARock) {
    StartLevel();
    const GameObject* floor = Named("SeaFloor");
    ASSERT_NE(floor, nullptr);
    const GameObject* sea = &floor->transform().parent()->gameObject();
    const float floorTop =
        floor->transform().localPosition().y + floor->transform().localScale().y * 0.5f;
    struct Top {
        float x, halfWidth, y;
    };
    std::vector<Top> rocks;
    std::vector<const GameObject*> growing;
    for (const engine::Transform* child : sea->transform().children()) {
        const std::string& name = child->gameObject().name();
        const Vec3 at = child->localPosition();
        const Vec3 size = child->localScale();
        if (name.rfind("Rock_", 0) == 0) rocks.push_back({at.x, size.x * 0.5f, at.y + size.y});
        if (name.rfind("Plant_", 0) == 0 || name.rfind("Coral_", 0) == 0)
            growing.push_back(&child->gameObject());
    }
    ASSERT_FALSE(rocks.empty());
    ASSERT_GE(growing.size(), 2u);
    for (const GameObject* g : growing) {
        const Vec3 at = g->transform().localPosition();
        bool held = std::abs(at.y - floorTop) < 0.5f;
        for (const Top& rock : rocks) {
            held |= std::abs(at.y - rock.y) < 0.5f && std::abs(at.x - rock.x) < rock.halfWidth;
        }
        EXPECT_TRUE(held) << g->name() << " at " << at.x << ", " << at.y;
    }
}

}  // namespace

// The diver in the real level: swimming by the stick, the throw's recoil, the depth band, the
// oxygen's drain and the surfacing it asks for, the bag, the fish and the harpoon's catch.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/diving/fish_ai.h"
#include "game/diving/fish_flock.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/player_states.h"
#include "game/diving/player_underwater_mover.h"
#include "game/diving/transitions_master.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "tests/support/level_fixture.h"

namespace {

using game::PlayerUnderwaterStates;
using S = game::UnderwaterGameStates;

// Runs the diver, the fish and the harpoon in the real level with keys, touches and direct state
// changes, and checks positions, velocities, states and the save. Tests begin with StartFishing,
// which leaves the diver idle in the water. Those about the harpoon then hold a touch and steer to
// aim, place a fish on the aim line, wait for the searcher to find it and let go. Time passes only
// when frames are stepped, so the order of input, placing and stepping decides what the game sees.
class DiverTest : public testing_support::LevelFixture {
protected:
    game::TransitionsMaster& Registry() const { return *game::TransitionsMaster::instance; }
    game::PlayerStates& Diver() const { return *Registry().playerStates; }
    game::PlayerUnderwaterMover& Mover() const { return *Registry().playerUnderwaterMover; }
    game::PlayerOxyzenCylinderController& Oxygen() const {
        return *Registry().playerOxyzenCylinderController;
    }
    // Turns the local height round, so that depth grows downwards and is positive below the
    // surface.
    float Depth() const { return -Diver().transform().localPosition().y; }
    // Moves the diver at once, keeping the other two coordinates and leaving his velocity alone.
    void SetDepth(float depth) {
        engine::Vec3 p = Diver().transform().localPosition();
        p.y = -depth;
        Diver().transform().SetLocalPosition(p);
    }

    // From the start screen to swimming, walking the dive states as the sequence would.
    void StartFishing() {
        StartLevel();
        Tap(540, 1200);
        StepFrames(5);
        auto* hub = engine::GameObject::FindObjectOfType<game::UnderwaterGameManager>();
        ASSERT_NE(hub, nullptr);
        // Changes the hub's state directly, without the upgrade screen's buttons. The states come
        // in the order of a dive, and each change must be accepted before the next.
        for (S s : {S::TransitionFromRestaurantToDivingState, S::DivingUpgradeState,
                    S::TransitionFromDivingToFishingState, S::FishingStatrtedState}) {
            ASSERT_TRUE(hub->ChangeUnderwaterGameState(s, 0.0f));
            StepFrames(2);
            // The jump off the boat takes its time before the fishing starts.
            if (s == S::TransitionFromDivingToFishingState) StepSeconds(3.0);
        }
        // The tests rely on this starting point: in the water, with no input and no throw under
        // way.
        ASSERT_EQ(Diver().playerUnderwaterStateCurrent, PlayerUnderwaterStates::IdleSwimming);
    }
    // The widest `node` turns from its rest pose over `seconds` of play.
    float WidestTurn(const engine::Transform& node, double seconds) {
        // Measures the angle of the local rotation itself, so the rest pose has to be the
        // unrotated one. It samples once per frame at 60 frames a second: 0.4 seconds gives 24
        // samples, of which the largest is kept.
        float widest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            StepFrames(1);
            widest = std::max(widest, glm::degrees(glm::angle(node.localRotation())));
        }
        return widest;
    }
    S DiveState() const {
        return engine::GameObject::FindObjectOfType<game::UnderwaterGameManager>()
            ->currentUnderwaterGameState;
    }
};

TEST_F(DiverTest, TheStickSwimsTheDiverDownAndReleasingItStopsHimInTheNextStep) {
    StartFishing();
    const float start = Depth();
    KeyDown(engine::Key::kS);
    StepSeconds(1.0);
    EXPECT_EQ(Diver().playerUnderwaterStateCurrent, PlayerUnderwaterStates::Swimming);
    // speed 8 x 40 x 0.02 = 6.4 units per second at full deflection
    EXPECT_NEAR(Depth() - start, 6.4f, 0.7f);
    KeyUp(engine::Key::kS);
    // Three frames last 0.05 seconds, enough for a physics step of 0.02 seconds to fall among
    // them.
    StepFrames(3);
    EXPECT_EQ(Diver().playerUnderwaterStateCurrent, PlayerUnderwaterStates::IdleSwimming);
    // Taken after the stop, so the second that follows shows any drift that is left.
    const float stopped = Depth();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Depth(), stopped);
}

TEST_F(DiverTest, AThrowPushesTheDiverBackHalfAgainAsFastThenHeCoastsToAStop) {
    StartFishing();
    engine::Rigidbody& body = *Mover().rb;
    // Sets a plain downward speed by hand, so the recoil can be worked out: -4 turned round and
    // made half again as large is 6 upwards.
    body.SetVelocity(engine::Vec3{0.0f, -4.0f, 0.0f});
    Diver().ChangeStateTo(PlayerUnderwaterStates::HarpoonThrow);
    EXPECT_FLOAT_EQ(body.velocity().y, 6.0f);
    for (float expected : {4.0f, 2.0f, 0.0f}) {
        // Calls the step directly, so no other part of the game touches the velocity in between.
        // Each step takes off 2, which leads from 6 through 4 and 2 to a full stop.
        Mover().FixedUpdate();
        EXPECT_NEAR(body.velocity().y, expected, 1e-4f);
    }
}

TEST_F(DiverTest, TheBKeyPushesTheDiverUpEvenWhileHeSwims) {
    StartFishing();
    KeyDown(engine::Key::kS);
    StepFrames(5);
    ASSERT_EQ(Diver().playerUnderwaterStateCurrent, PlayerUnderwaterStates::Swimming);
    // Pressed in a frame with a physics step, the push is what the step leaves.
    KeyDown(engine::Key::kB);
    StepFrames(1);
    // The stick still points down here, so an upward speed of exactly 5 means that the push
    // replaces the swimming speed and isn't added to it.
    EXPECT_FLOAT_EQ(Mover().rb->velocity().y, 5.0f);
    KeyUp(engine::Key::kB);
    KeyUp(engine::Key::kS);
}

TEST_F(DiverTest, TheDepthBandHoldsOnlyWhileSwimming) {
    StartFishing();
    SetDepth(400.0f);
    StepFrames(2);
    EXPECT_NEAR(Depth(), 400.0f, 0.5f);  // idle: not clamped
    // Steers sideways: the diver begins to swim, which switches the band on, while the stick
    // itself asks for no change of depth.
    KeyDown(engine::Key::kD);
    StepFrames(3);
    // The limits are heights, so they are negated to compare with a depth: the lowest height gives
    // the greatest depth, and the highest height the smallest.
    EXPECT_LE(Depth(), Mover().minLocalHeight * -1.0f + 1e-3f);
    // Starts too close to the surface to test the other end of the band.
    SetDepth(0.2f);
    StepFrames(1);
    EXPECT_GE(Depth(), -Mover().maxLocalHeight - 1e-3f);
    KeyUp(engine::Key::kD);
}

TEST_F(DiverTest, OxygenDrainsFasterBelowTheSuitAndItsEndAsksToSurface) {
    StartFishing();
    game::PlayerOxyzenCylinderController& o = Oxygen();
    const float limit = o.depthForDefaultDegradation();
    // With a limit of zero, twice the limit would be no deeper, and the test below would say
    // nothing.
    ASSERT_GT(limit, 0.0f);
    SetDepth(limit);  // exactly at the limit: the default rate
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(o.degradationRateCurrent, o.defaultDegradationRate());
    EXPECT_FALSE(o.isPlayerInTooDeep);
    SetDepth(limit * 2.0f);
    StepFrames(2);
    // At twice the suit's depth the drain must have reached its highest rate.
    EXPECT_FLOAT_EQ(o.degradationRateCurrent, o.maxDegradationRate());
    EXPECT_TRUE(o.isPlayerInTooDeep);
    // Works out how long the rest lasts at the high rate and stops 2.9 seconds before the end.
    // With 30 left at 3 per second, that is 10 seconds, so it steps 7.1: low enough for the
    // warning, but not yet empty.
    StepSeconds(o.oxyzenLeft / o.maxDegradationRate() - 2.9);
    EXPECT_TRUE(o.islowOxyzen);
    EXPECT_EQ(DiveState(), S::FishingStatrtedState);
    // Goes 0.6 seconds beyond the moment the cylinder runs dry. The oxygen stays at zero over many
    // frames there, which is why the count below must still be one.
    StepSeconds(3.5);
    EXPECT_EQ(o.oxyzenLeft, 0.0f);
    // Surfacing was asked for once; the dive log follows it half a second later.
    EXPECT_EQ(
        log().Count("Executing From Underwater GB Inheritance: TransitionFromFishingToDivingState"),
        1);
    // Accepts both states, since the sample falls close to the change from surfacing to the dive
    // log.
    EXPECT_TRUE(DiveState() == S::TransitionFromFishingToDivingState ||
                DiveState() == S::DiveLogSate);
    EXPECT_FALSE(o.isTransitionToBoatPending);
}

TEST_F(DiverTest, SurfacingAskedForWhileTheHarpoonIsOutWaitsUntilItIsBack) {
    StartFishing();
    // Sets the state without a real throw, so the harpoon stays "out" for as long as the test
    // wants.
    Diver().ChangeStateTo(PlayerUnderwaterStates::HarpoonHoocked);
    Oxygen().InitiateTransitionToBoat();
    StepSeconds(1.0);
    EXPECT_EQ(DiveState(), S::FishingStatrtedState);
    // The request must be kept, not dropped, because it is carried out without being asked for
    // again once the diver is idle.
    EXPECT_TRUE(Oxygen().isTransitionToBoatPending);
    Diver().ChangeStateTo(PlayerUnderwaterStates::IdleSwimming);
    StepFrames(3);
    EXPECT_EQ(DiveState(), S::TransitionFromFishingToDivingState);
}

TEST_F(DiverTest, ABagHoldingExactlyItsCapacityIsFull) {
    StartFishing();
    game::PlayerBagCapacityController& bag = *Registry().playerBagCapacityController;
    ASSERT_GT(bag.capacity(), 0.0f);
    // Just below the limit there is still room, and exactly at it there is none; the two checks
    // fix the side on which equality falls.
    bag.occupiedSpace = bag.capacity() - 0.01f;
    EXPECT_TRUE(bag.IsSpaceAvailableInBag());
    bag.occupiedSpace = bag.capacity();
    EXPECT_FALSE(bag.IsSpaceAvailableInBag());
}

TEST_F(DiverTest, AnyFishFitsWhileTheBagIsBelowItsCapacityAndNoneAfter) {
    StartFishing();
    game::PlayerBagCapacityController& bag = *Registry().playerBagCapacityController;
    game::HarpoonFishCollector& collector = *Registry().harpoonFishCollector;
    // A fish of 4 goes into a bag holding 9 of 10 and brings it to 13. Only the space before the
    // catch counts, so the last fish may overfill the bag.
    bag.currentBackpackData.kgCapacity = 10.0f;
    bag.occupiedSpace = 9.0f;
    auto fish = engine::GameObject::FindObjectsOfType<game::FishObj>();
    ASSERT_GE(fish.size(), 2u);
    fish[0]->fishDataCurrent.weight = 4.0f;
    fish[0]->DamageFishAndDetermineIsDeadOrNot(1000.0f);
    collector.CollectAFish(fish[0]);
    EXPECT_FLOAT_EQ(bag.occupiedSpace, 13.0f);
    int refused = 0;
    const auto token =
        collector.actionOnFailedToCollectAFishDueToBagCapacity.Subscribe([&] { ++refused; });
    const float health = fish[1]->fishHealthCurrent;
    // With the bag full the collector must not even hurt the fish.
    collector.DamageFish(fish[1]);
    EXPECT_EQ(fish[1]->fishHealthCurrent, health);
    // Kills the fish directly, past the collector, so that the refusal below is due to the bag and
    // not to a fish still alive.
    fish[1]->DamageFishAndDetermineIsDeadOrNot(1000.0f);
    collector.CollectAFish(fish[1]);
    // One refusal in total for the attempt to damage and the attempt to collect.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(collector.fishesCollectedList.size(), 1u);
    // The handler holds a reference to a local counter, so it has to be removed before that
    // counter goes out of scope.
    collector.actionOnFailedToCollectAFishDueToBagCapacity.Unsubscribe(token);
}

TEST_F(DiverTest, AFishFleesAwayFromTheDiverOnEitherSide) {
    StartFishing();
    auto* fish = engine::GameObject::FindObjectOfType<game::FishAi>();
    ASSERT_NE(fish, nullptr);
    const engine::Vec3 diver = Diver().transform().position();
    for (float side : {-1.0f, 1.0f}) {
        // Asks for a flee point many times per side, so that a single one on the right side by
        // chance isn't enough.
        for (int i = 0; i < 20; ++i) {
            fish->transform().SetPosition(diver + engine::Vec3{2.0f * side, 0.5f, 0.0f});
            fish->ChangeFistStateTo(game::FishStatesEnum::Fleeing);
            // Multiplying by the side lets one comparison serve both. On the left, a flee point at
            // -5 from a fish at -2 gives -3 times -1, which is positive, as it must be.
            EXPECT_GT((fish->fleePos.x - fish->transform().position().x) * side, 0.0f) << side;
        }
    }
}

TEST_F(DiverTest, AFlockRefillsItsCaughtFishOnTheirPosesWhenTheRestaurantIsEntered) {
    StartFishing();
    auto* flock = engine::GameObject::FindObjectOfType<game::FishFlock>();
    ASSERT_NE(flock, nullptr);
    const std::size_t count = flock->fishObjsInsideList.size();
    ASSERT_EQ(count, static_cast<std::size_t>(flock->fishCount));
    std::vector<game::FishObj*> members;
    for (const auto& f : flock->fishObjsInsideList) members.push_back(f.Get());
    // Remembers who should remain once the first three are caught, in their order, to tell them
    // from the refilled fish later.
    const std::vector<game::FishObj*> survivors(members.begin() + 3, members.end());
    for (std::size_t i = 0; i < 3; ++i) {
        // Dying takes a fish out of its flock's list, as the size check after the loop shows;
        // switching it off then leaves it as a collected fish would be.
        members[i]->DamageFishAndDetermineIsDeadOrNot(1000.0f);
        members[i]->gameObject().SetActive(false);
    }
    EXPECT_EQ(flock->fishObjsInsideList.size(), count - 3);
    Manager()->Enter_Restaurant();
    ASSERT_EQ(flock->fishObjsInsideList.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const game::FishObj* fish = flock->fishObjsInsideList[i].Get();
        // The survivors move up to the front in their old order and the refills follow. In a flock
        // of 8, the former members 3 to 7 stand at 0 to 4, and 5 to 7 are refills.
        if (i < survivors.size()) {
            EXPECT_EQ(fish, survivors[i]);
        }
        // Position goes by the new index, so a survivor that moved up must also stand on the pose
        // of its new place.
        EXPECT_LT(glm::length(fish->transform().position() -
                              flock->fishTransformReferences[i]->position()),
                  1e-3f)
            << i;
        EXPECT_EQ(fish->myFlock.Get(), flock);
    }
}

// A fish in front of the harpoon, out of its flock's reach for the test.
game::FishObj* PlaceFishInFront(const game::HarpoonController& harpoon) {
    auto* fish = engine::GameObject::FindObjectOfType<game::FishObj>();
    // With its behaviour off, the fish stays where it is put until the harpoon gets there. A test
    // that wants it to struggle has to switch it on again.
    fish->GetComponent<game::FishAi>()->SetEnabled(false);
    // Goes 4 units along the aim line, whatever the line's length. The diver must be aiming
    // already, because the line's two ends decide the direction.
    engine::Vec3 at = harpoon.lineFrom + glm::normalize(harpoon.lineTo - harpoon.lineFrom) * 4.0f;
    fish->transform().SetPosition(at);
    return fish;
}

TEST_F(DiverTest, AHeldAimThrowsKillsAndCollectsOnceAndTheCatchIsSavedForTheStock) {
    StartFishing();
    game::HarpoonController& harpoon = *Registry().harpoonController;
    game::HarpoonFishCollector& collector = *Registry().harpoonFishCollector;
    // Hold the touch and steer right: the diver turns to aim along +x.
    PointerDown(540, 1300);
    StepFrames(2);
    PointerMove(700, 1300);
    StepSeconds(1.0);
    game::FishObj* fish = PlaceFishInFront(harpoon);
    // Leaves so little health that the first hit kills, and the fish is pulled in without a
    // struggle.
    fish->fishHealthCurrent = 1.0f;
    // Gives the searcher time to find the fish; letting go before it has a target wouldn't test a
    // hit.
    StepFrames(4);
    ASSERT_TRUE(Registry().harpoonFishSearcher->isHittingAFish);
    ASSERT_EQ(Registry().harpoonFishSearcher->fishTargetted.Get(), fish);
    const auto* audio = engine::Engine::GetSystem<engine::AudioSystem>();
    // The sound counts run on from earlier play, so the test notes them here and looks for a rise
    // of exactly one.
    const int whooshes = audio->PlayedCount("whoosh");
    const int coins = audio->PlayedCount("coin");
    PointerUp(700, 1300);
    StepFrames(1);
    EXPECT_EQ(Diver().playerUnderwaterStateCurrent, PlayerUnderwaterStates::HarpoonThrow);
    StepSeconds(1.5);
    EXPECT_EQ(Diver().playerUnderwaterStateCurrent, PlayerUnderwaterStates::IdleSwimming);
    ASSERT_EQ(collector.fishesCollectedList.size(), 1u);
    EXPECT_FALSE(fish->gameObject().activeSelf());
    // Heard: the throw and the fish going into the bag.
    EXPECT_EQ(audio->PlayedCount("whoosh"), whooshes + 1);
    EXPECT_EQ(audio->PlayedCount("coin"), coins + 1);
    // Refers to the list in the save itself, so the check after the second tap sees its current
    // content.
    const auto& catchList = Manager()->gameplayData->underwaterPlayerData.totalFishCapturedList;
    ASSERT_EQ(catchList.size(), 1u);
    EXPECT_EQ(catchList[0].quantity, 1);

    // A tap with no new search: the old target is gone, so nothing is hit or caught again.
    Tap(540, 1300);
    StepSeconds(2.0);
    EXPECT_EQ(collector.fishesCollectedList.size(), 1u);
    EXPECT_EQ(catchList[0].quantity, 1);

    // Closed before the return: the next start puts the catch into the stock.
    const game::FishType kind = fish->fishType;
    // The kind was copied just before, since the fish belongs to the level that ends here.
    Restart();
    StartLevel();
    Tap(540, 1200);
    StepFrames(5);
    const auto& stock = Manager()->gameplayData->restaurantPlayerData.totalFishAvailableList;
    const auto found = std::find_if(stock.begin(), stock.end(),
                                    [kind](const game::FishData& f) { return f.fishType == kind; });
    ASSERT_NE(found, stock.end());
    EXPECT_EQ(found->quantity, 1);
    // Moving the catch into the stock must also empty this list, or the next start would add the
    // same fish again.
    EXPECT_TRUE(Manager()->gameplayData->underwaterPlayerData.totalFishCapturedList.empty());
}

TEST_F(DiverTest, AReleaseDuringTheSurfacingFadeThrowsNothing) {
    StartFishing();
    game::HarpoonFishSearcher& searcher = *Registry().harpoonFishSearcher;
    PointerDown(540, 1300);
    StepFrames(2);
    PointerMove(700, 1300);
    StepSeconds(1.0);
    game::FishObj* fish = PlaceFishInFront(*Registry().harpoonController);
    StepFrames(4);
    ASSERT_TRUE(searcher.isHittingAFish);
    bool thrown = false;
    // Records a throw at the moment of the state change. Looking at the state after two seconds
    // would miss a throw that had already ended.
    const auto token = Diver().actionOnStateChange.Subscribe([&] {
        thrown |= Diver().playerUnderwaterStateCurrent == PlayerUnderwaterStates::HarpoonThrow;
    });
    Oxygen().InitiateTransitionToBoat();
    StepFrames(3);
    // The touch is still held at this point, so the release that follows falls into the surfacing
    // and not into the fishing.
    ASSERT_EQ(DiveState(), S::TransitionFromFishingToDivingState);
    PointerUp(700, 1300);
    StepSeconds(2.0);
    Diver().actionOnStateChange.Unsubscribe(token);
    EXPECT_FALSE(thrown);
    EXPECT_TRUE(Registry().harpoonFishCollector->fishesCollectedList.empty());
    // Full health shows that the target wasn't hit by some way that leaves the diver's state
    // alone.
    EXPECT_EQ(fish->fishHealthCurrent, fish->fishHealthAssigned());
}

// The fish's model follows the fish: its tail thrashes once it is hooked and swims again after
// the line lets it go.
TEST_F(DiverTest, AHookedFishThrashesOnTheLineAndSwimsAgainWhenLetGo) {
    StartFishing();
    auto* fish = engine::GameObject::FindObjectOfType<game::FishObj>();
    const engine::Transform* model = fish->transform().Find("Wriggle/Model");
    ASSERT_NE(model, nullptr);
    const auto* animator = model->gameObject().GetComponent<engine::Animator>();
    const engine::Transform* tail = model->Find("Fish Model/Body/Tail");
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(tail, nullptr);
    EXPECT_TRUE(animator->IsInState("Swim"));
    // Swimming must stay below 30 degrees and the struggle further down must exceed 35, so the two
    // movements can't pass for each other.
    EXPECT_LT(WidestTurn(*tail, 1.0), 30.0f);

    game::HarpoonController& harpoon = *Registry().harpoonController;
    PointerDown(540, 1300);
    StepFrames(2);
    PointerMove(700, 1300);
    StepSeconds(1.0);
    // The helper does a search of its own, so this makes sure that it moved the fish whose model
    // is being watched.
    ASSERT_EQ(PlaceFishInFront(harpoon), fish);
    fish->fishHealthCurrent = 1000.0f;  // it survives the hit and struggles
    StepFrames(4);
    ASSERT_EQ(Registry().harpoonFishSearcher->fishTargetted.Get(), fish);
    PointerUp(700, 1300);
    auto* ai = fish->GetComponent<game::FishAi>();
    ai->SetEnabled(true);  // held still for the aim; on the line it struggles
    // Waits for the state instead of a fixed time, but for one second at most, so a fish that
    // never struggles fails the assertion below and doesn't hang the test.
    for (int i = 0; i < 60 && ai->currentFishState != game::FishStatesEnum::Struggling; ++i)
        StepFrames(1);
    ASSERT_EQ(ai->currentFishState, game::FishStatesEnum::Struggling);
    StepSeconds(0.2);
    EXPECT_TRUE(animator->IsInState("Struggle"));
    EXPECT_GT(WidestTurn(*tail, 0.4), 35.0f);

    for (int i = 0; i < 120 && ai->currentFishState == game::FishStatesEnum::Struggling; ++i)
        StepFrames(1);
    // The wait above also ends when its two seconds are up, so this tells a fish that got away
    // from one still on the line.
    ASSERT_EQ(ai->currentFishState, game::FishStatesEnum::Fleeing);
    StepSeconds(0.4);
    EXPECT_TRUE(animator->IsInState("Swim"));
}

// The diver's model plays what he does: hovering, kicking while the stick swims him, the shot and
// the pull while a fish is on the line, and hovering again once it is in.
TEST_F(DiverTest, TheDiverHoversKicksWhileSwimmingAndShootsAndPullsOnAThrow) {
    StartFishing();
    const engine::Transform* figure = Diver().transform().Find("Body/Figure");
    ASSERT_NE(figure, nullptr);
    const auto* animator = figure->gameObject().GetComponent<engine::Animator>();
    const engine::Transform* leg = figure->Find("Diver Model/Torso/LegL");
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(leg, nullptr);
    StepSeconds(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Hovering may move the leg by less than 12 degrees and kicking must exceed 18. The gap keeps
    // small changes to the animation from blurring the two.
    EXPECT_LT(WidestTurn(*leg, 2.4), 12.0f);

    PointerDown(540, 1300);
    StepFrames(2);
    PointerMove(700, 1300);
    StepSeconds(0.6);
    EXPECT_TRUE(animator->IsInState("Swim"));
    EXPECT_GT(WidestTurn(*leg, 0.8), 18.0f);

    game::FishObj* fish = PlaceFishInFront(*Registry().harpoonController);
    fish->fishHealthCurrent = 1.0f;
    StepFrames(4);
    ASSERT_TRUE(Registry().harpoonFishSearcher->isHittingAFish);
    PointerUp(700, 1300);
    std::vector<std::string> seen;
    for (int i = 0; i < 150; ++i) {
        StepFrames(1);
        const std::string& state = animator->GetCurrentStateName();
        // Notes a state only when it differs from the last one, so 150 frames shrink to the order
        // of states: forty frames of Aim make one entry.
        if (seen.empty() || seen.back() != state) seen.push_back(state);
    }
    // Compares the whole sequence, so a state that is skipped, repeated or flashes up for a single
    // frame fails the test.
    EXPECT_EQ(seen, (std::vector<std::string>{"Swim", "Aim", "FishPull", "Idle"}));
}

}  // namespace

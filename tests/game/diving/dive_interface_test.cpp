// The dive's interface in the real level: the fishing gauges and the catch board, the fish's
// health bar, the warnings, the dive log's bests, and the gear cards on the boat.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/summary_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/diving/deep_dive_ui_manager.h"
#include "game/diving/fish_caught_item_on_dive_log.h"
#include "game/diving/fish_caught_list_unit.h"
#include "game/diving/fish_hud_controller.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/player_states.h"
#include "game/diving/transitions_master.h"
#include "game/diving/ui_divelog_manager.h"
#include "game/diving/ui_fishing_controller.h"
#include "game/diving/ui_gameplay_feedback_animations.h"
#include "game/diving/ui_reference_mater_underwater.h"
#include "game/diving/ui_upgrade_card.h"
#include "game/diving/ui_upgrades_manager.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/ui_effects/ui_particle_system.h"
#include "tests/support/level_fixture.h"

namespace {

using S = game::UnderwaterGameStates;
using game::UpgradeCardTypes;

// Plays the real level up to the dive, changes the state behind the interface and checks that
// widgets, registry components and save agree with it. Apart from the test that only reloads saved
// levels, the tests get to the upgrade screen or into the water through EnterDive. They then write
// straight into components reached by the accessors and step frames where the interface needs time
// to follow. The accessors dereference objects of the loaded level, so StartLevel has to come
// first, and after a Restart objects have to be fetched through them again.
class DiveInterfaceTest : public testing_support::LevelFixture {
protected:
    // Reads the singleton on each call and keeps no reference, which lets the purchase test use it
    // again after Restart.
    game::TransitionsMaster& Registry() const { return *game::TransitionsMaster::instance; }
    game::UiReferenceMaterUnderwater& Ui() const {
        return *game::UiReferenceMaterUnderwater::instance;
    }
    game::Ui_Fishing_Controller& Fishing() const { return *Ui().uiFishingController; }
    game::GameplayData& Data() const { return *Manager()->gameplayData; }
    game::CurrencySystem& Money() const { return *Manager()->dollarCurrency; }
    // Searches the scene on each call and dereferences the result directly, so the level must be
    // loaded.
    static game::UnderwaterGameManager& Hub() {
        return *engine::GameObject::FindObjectOfType<game::UnderwaterGameManager>();
    }

    // From the start screen through the dive sequence, as the boat's departure starts it, to
    // the upgrade screen or on into the water.
    void EnterDive(S last) {
        StartLevel();
        Tap(540, 1200);
        StepFrames(5);
        auto* driver = engine::GameObject::FindObjectOfType<game::Deep_Dive_UI_Manager>();
        // A failed ASSERT leaves this helper but not the test that called it; the calling test
        // carries on with its next line.
        ASSERT_NE(driver, nullptr);
        driver->Enter_VevoDizo();
        StepSeconds(1.0);
        ASSERT_EQ(Hub().currentUnderwaterGameState, S::DivingUpgradeState);
        // Stopping here leaves the upgrade cards on screen, which the card tests need; the other
        // tests go on into the water.
        if (last == S::DivingUpgradeState) return;
        driver->Enter_TransitionToFishing();
        // Three and a half seconds have to cover the whole way from the boat into the water,
        // because the next line expects fishing to have begun.
        StepSeconds(3.5);
        ASSERT_EQ(Hub().currentUnderwaterGameState, S::FishingStatrtedState);
    }
    // Reaches an exact balance whatever the level started with: it takes away the full total, then
    // adds the wanted sum. With 70 in hand and 40 wanted, the balance goes 70, 0, 40.
    void SetBalance(std::uint64_t dollars) {
        Money().DeductCurrency(Money().totalCurrency, 0.0f);
        Money().AddCurrency(dollars, 0.0f);
    }
    // Returns the first card of the given type. The search goes by type, so the order of the cards
    // in the list doesn't matter.
    game::Ui_Upgrade_Card& Card(UpgradeCardTypes type) const {
        for (const auto& card : Ui().ui_Upgrades_Manager->ui_Upgrade_CardsList) {
            if (card->upgradeCardType == type) return *card;
        }
        // A reference can't stand for "not found", so a missing card throws, which googletest
        // reports as a failure of the running test.
        throw std::runtime_error("no card");
    }
    // Looks at the whole chain of parents, so a widget that is itself active but sits under a
    // hidden panel counts as not shown. So does a null pointer.
    static bool Shown(const engine::Component* c) {
        return c && c->gameObject().activeInHierarchy();
    }
    // Gives the first active fish the search finds, or null if there is none, hence the callers'
    // assertions. Which kind it is isn't fixed, so tests take name and health from the fish
    // itself.
    game::FishObj* SomeFish() const {
        for (auto* fish : engine::GameObject::FindObjectsOfType<game::FishObj>()) {
            if (fish->gameObject().activeInHierarchy()) return fish;
        }
        return nullptr;
    }
};

TEST_F(DiveInterfaceTest, TheGaugesShowTheDepthWholeTheBagInShortDecimalsAndTheOxygenShare) {
    EnterDive(S::FishingStatrtedState);
    game::PlayerStates& diver = *Registry().playerStates;
    engine::Vec3 p = diver.transform().localPosition();
    // Depth is the negated height. The value lies just under 13 to tell cutting off from rounding:
    // the gauge must read 12m.
    p.y = -12.9f;
    diver.transform().SetLocalPosition(p);
    game::PlayerBagCapacityController& bag = *Registry().playerBagCapacityController;
    // One whole number and one fraction check both forms of the bag text: 3.5 keeps its decimal,
    // while 10 appears without one.
    bag.currentBackpackData.kgCapacity = 10.0f;
    bag.occupiedSpace = 3.5f;
    StepFrames(1);
    EXPECT_EQ(Fishing().textDepth->text(), "12m");
    EXPECT_EQ(Fishing().textCapacity->text(), "3.5/10");
    const game::PlayerOxyzenCylinderController& oxygen = *Registry().playerOxyzenCylinderController;
    // Read before this frame's breath.
    EXPECT_NEAR(Fishing().sliderOxyzen->value(), oxygen.GetOxyzenPercentage(), 0.5f);
    // Makes sure some oxygen has been used; with a full cylinder the comparison above would also
    // pass for a slider that stays at its full mark.
    EXPECT_LT(oxygen.GetOxyzenPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(Fishing().sliderDepth->value(), oxygen.GetDepthPercentage());
    // Rules out that the two depth values above agree merely because both are zero.
    EXPECT_GT(Fishing().sliderDepth->value(), 0.0f);
}

// The steps add up to samples at 0.25, 0.75, 1.35 and 2.15 seconds after the catch: still on its
// way, in, still in, and out again. Changing one step shifts the samples after it.
TEST_F(DiveInterfaceTest, TheCatchBoardIsInFromHalfASecondToOneAndAHalfAndTheRowSlidesInOnce) {
    EnterDive(S::FishingStatrtedState);
    engine::RectTransform& board = *Fishing().fishCatchFeedbackHolder;
    EXPECT_EQ(board.anchoredPosition(), Fishing().outPos);
    game::FishObj* fish = SomeFish();
    ASSERT_NE(fish, nullptr);
    // As the collector does on a catch: the save first, then the panel.
    Data().underwaterPlayerData.Set_Fish_Data(fish->fishDataCurrent);
    Fishing().FishCatchingFeedbackStart(fish->fishDataLocalCurrent);
    // The title is checked before a frame passes, so it has to be set by the call itself and not
    // during the slide.
    EXPECT_EQ(Fishing().textTitle->text(), game::FishTypeName(fish->fishType));
    StepSeconds(0.25);
    EXPECT_NE(board.anchoredPosition(), Fishing().inPos);
    StepSeconds(0.5);
    EXPECT_EQ(board.anchoredPosition(), Fishing().inPos);
    // In, it stands on the screen clear of the gauges and of the surface button, and every
    // kind's name fits its title line.
    const engine::Rect shown = board.ScreenRect();
    EXPECT_GE(shown.x, 0.0f);
    EXPECT_LE(shown.x + shown.width, engine::kReferenceWidth);
    for (const char* name : {"Gauges", "SurfaceButton"}) {
        const engine::GameObject* other = engine::GameObject::Find(name);
        ASSERT_NE(other, nullptr) << name;
        const engine::Rect r = engine::RectTransform::Of(*other)->ScreenRect();
        // Two rectangles are apart when one ends before the other begins on at least one axis. The
        // comparisons include equality, so touching edges are allowed.
        EXPECT_TRUE(r.y + r.height <= shown.y || shown.y + shown.height <= r.y ||
                    r.x + r.width <= shown.x || shown.x + shown.width <= r.x)
            << name;
    }
    const engine::Text& title = *Fishing().textTitle;
    const engine::Rect line = engine::RectTransform::Of(title.gameObject())->ScreenRect();
    EXPECT_LE(line.x + line.width, shown.x + shown.width);
    // Goes through the names of all kinds, since the fish caught above may happen to have a short
    // one.
    for (int k = 0; k < game::kFishTypeCount; ++k) {
        const std::string kind = game::FishTypeName(static_cast<game::FishType>(k));
        float width = engine::Text::MeasureApprox(kind, title.fontSize).x;
        // The measured width is for regular letters; bold ones are wider, so the factor must go in
        // before the comparison with the line.
        if (title.bold) width *= engine::Text::kBoldWidthFactor;
        EXPECT_LE(width, line.width) << kind;
    }
    StepSeconds(0.6);
    EXPECT_EQ(board.anchoredPosition(), Fishing().inPos);
    StepSeconds(0.8);
    EXPECT_EQ(board.anchoredPosition(), Fishing().outPos);

    const auto units = engine::GameObject::FindObjectsOfType<game::FishCaughtListUnit>();
    int in = 0;
    for (const game::FishCaughtListUnit* unit : units) {
        // Rows still waiting outside are skipped. The count after the loop then fails both when no
        // row came in and when one catch brought in two.
        if (!unit->isIn) continue;
        ++in;
        EXPECT_EQ(unit->index, 0);
        EXPECT_EQ(unit->textCount->text(), "x1");
        EXPECT_EQ(unit->holder->anchoredPosition(), unit->inPos);
    }
    EXPECT_EQ(in, 1);
}

// Takes a quarter of the health away and follows the bar over 1.1 seconds. With a full health of
// 40, the hit is 10, the text reads -10 and the bar ends at 30 of 40, or 0.75.
TEST_F(DiveInterfaceTest, AHitSlidesTheBarToTheRemainingShareAndFloatsTheDamageUp) {
    EnterDive(S::FishingStatrtedState);
    game::FishObj* fish = SomeFish();
    ASSERT_NE(fish, nullptr);
    auto* hud = fish->GetComponent<game::FishHudController>();
    ASSERT_NE(hud, nullptr);
    // Hooked: the bar stays up while the fish struggles, aimed at or not.
    hud->EnableFishHudOrNot(game::FishStatesEnum::Struggling);
    EXPECT_EQ(hud->textHealth->text(),
              std::to_string(static_cast<int>(fish->fishHealthAssigned())));
    const float full = fish->fishHealthAssigned();
    // Starts from full health so that the quarter taken next leaves exactly three quarters.
    fish->fishHealthCurrent = full;
    fish->DamageFishAndDetermineIsDeadOrNot(full * 0.25f);
    EXPECT_EQ(hud->popOutText->text(), "-" + std::to_string(static_cast<int>(full * 0.25f)));
    StepSeconds(0.5);
    // Halfway through, the bar must lie strictly between the old and the new share, which proves
    // that it slides and doesn't jump.
    EXPECT_GT(hud->sliderFishHealth->value(), 0.75f);
    EXPECT_LT(hud->sliderFishHealth->value(), 1.0f);
    // The tolerance leaves room for where the rising text happens to be at this frame.
    EXPECT_NEAR(hud->popOuttextHolder->transform().localPosition().y, 2.5f, 0.3f);
    StepSeconds(0.6);
    EXPECT_NEAR(hud->sliderFishHealth->value(), 0.75f, 1e-4f);
    EXPECT_FALSE(hud->popOuttextHolder->activeSelf());
    // The health text stays the kind's full health.
    EXPECT_EQ(hud->textHealth->text(), std::to_string(static_cast<int>(full)));
    // Got away: whole again at the next dive's start, and so is the bar.
    fish->FunOnFishingStatrtedState();
    hud->FunOnFishingStatrtedState();
    EXPECT_FLOAT_EQ(hud->sliderFishHealth->value(), 1.0f);

    // Collected: never shown again, even when aimed at.
    fish->CollectFishFunFromFishEnd();
    hud->EnableFishHud();
    EXPECT_FALSE(hud->fishHUdObj->activeSelf());
}

TEST_F(DiveInterfaceTest, LowOxygenShowsItsWarningAndAFishThatDoesNotFitFlashesBagFullFor2s) {
    EnterDive(S::FishingStatrtedState);
    auto* warnings = engine::GameObject::FindObjectOfType<game::Ui_GameplayFeedbackAnimations>();
    ASSERT_NE(warnings, nullptr);
    game::PlayerOxyzenCylinderController& oxygen = *Registry().playerOxyzenCylinderController;
    // Publishes the collector's event directly, so the warning can be tested without filling the
    // bag or killing a fish.
    Registry().harpoonFishCollector->actionOnFailedToCollectAFishDueToBagCapacity.Publish();
    EXPECT_TRUE(Shown(warnings->animBagFull));
    // The samples at 1.9 and 2.1 seconds enclose the two-second display from both sides.
    StepSeconds(1.9);
    EXPECT_TRUE(Shown(warnings->animBagFull));
    StepSeconds(0.2);
    EXPECT_FALSE(Shown(warnings->animBagFull));

    // Checked before the oxygen is lowered, so that the warning seen below must come from that
    // change.
    EXPECT_FALSE(Shown(warnings->animOxyzenLow));
    oxygen.oxyzenLeft = 4.0f;  // 2 s of breathing near the surface
    StepFrames(2);
    EXPECT_TRUE(oxygen.islowOxyzen);
    EXPECT_TRUE(Shown(warnings->animOxyzenLow));
}

// One dive against one saved record: bestCount and bestDepth are in the save beforehand, caught
// and deepest are this dive's results, and the rest is what the log and the save must show
// afterwards. The name becomes part of the test's name.
struct LogCase {
    const char* name;
    int bestCount, caught, bestDepth;
    // Fractional, unlike the record, because the comparison is made in whole units: 20.9 counts as
    // 20 and only ties with a best of 20, while 21.2 counts as 21 and beats it.
    float deepest;
    bool fishTag, depthTag;
    int savedCount, savedDepth;
};

// Joins the fixture's helpers with a LogCase parameter, so the single body below runs once per
// case, on a fixture of its own.
class DiveLogBests : public DiveInterfaceTest, public testing::WithParamInterface<LogCase> {};

TEST_P(DiveLogBests, TheTagShowsOnlyForABetterDiveAndTheBestTextsKeepTheOldRecord) {
    const LogCase c = GetParam();
    EnterDive(S::FishingStatrtedState);
    Data().underwaterPlayerData.maxFishCapturedCount = c.bestCount;
    Data().underwaterPlayerData.maxDepthTraveled = c.bestDepth;
    game::HarpoonFishCollector& collector = *Registry().harpoonFishCollector;
    const auto fish = engine::GameObject::FindObjectsOfType<game::FishObj>();
    // The loop below takes that many different fish by index, so the level has to hold at least as
    // many.
    ASSERT_GE(fish.size(), static_cast<std::size_t>(c.caught));
    for (int i = 0; i < c.caught; ++i)
        collector.fishesCollectedList.push_back(fish[static_cast<std::size_t>(i)]);
    Registry().playerOxyzenCylinderController->maxDepthTravelledThisRun = c.deepest;
    auto* log = engine::GameObject::FindObjectOfType<game::Ui_Divelog_Manager>();
    ASSERT_NE(log, nullptr);
    // Goes through the surfacing state first, in the order a dive takes; the assertion also shows
    // that the hub accepted the change.
    ASSERT_TRUE(Hub().ChangeUnderwaterGameState(S::TransitionFromFishingToDivingState, 0.0f));
    StepFrames(2);
    ASSERT_TRUE(Hub().ChangeUnderwaterGameState(S::DiveLogSate, 0.0f));
    StepFrames(2);
    EXPECT_EQ(log->textCurrentFishCaptured->text(), std::to_string(c.caught));
    // Expects the record from before the dive even when it was beaten: in OneMore the text says 3
    // while the save further down already holds 4.
    EXPECT_EQ(log->textMaxFishCaptured->text(), std::to_string(c.bestCount));
    EXPECT_EQ(log->textCurrentDepthTraveled->text(), std::to_string(static_cast<int>(c.deepest)));
    EXPECT_EQ(log->textMaxDepthTraveled->text(), std::to_string(c.bestDepth));
    EXPECT_EQ(log->bestMaxFishTag->activeSelf(), c.fishTag);
    EXPECT_EQ(log->bestMaxDepthTag->activeSelf(), c.depthTag);
    // The save keeps the larger of the two values, so in Worse the 5 fish and the depth of 40
    // survive a dive with 2 fish and a depth of 12.
    EXPECT_EQ(Data().underwaterPlayerData.maxFishCapturedCount, c.savedCount);
    EXPECT_EQ(Data().underwaterPlayerData.maxDepthTraveled, c.savedDepth);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiveLogBests,
                         testing::Values(LogCase{"Tie", 3, 3, 20, 20.9f, false, false, 3, 20},
                                         LogCase{"OneMore", 3, 4, 20, 21.2f, true, true, 4, 21},
                                         LogCase{"Worse", 5, 2, 40, 12.0f, false, false, 5, 40}),
                         [](const testing::TestParamInfo<LogCase>& info) {
                             // Googletest needs these suffixes to be unique and made of letters,
                             // digits or underscores, which limits what a new case may be called.
                             return std::string(info.param.name);
                         });

// Fills the log as far as it goes, then compares screen rectangles: the parts inside a row, the
// rows and entries with one another, and the lot with the card behind them.
TEST_F(DiveInterfaceTest, AFullLogWithTwoNewBestsKeepsEveryFigureTagAndEntryClearOfTheOthers) {
    EnterDive(S::FishingStatrtedState);
    // Six kinds with two-digit counts, so that the entries are tested in use and with wider
    // figures than a single catch gives.
    for (int kind = 0; kind < 6; ++kind) {
        game::FishData f;
        f.fishType = static_cast<game::FishType>(kind);
        f.quantity = 24;
        Data().underwaterPlayerData.Set_Fish_Data(f);
    }
    for (game::FishObj* fish : engine::GameObject::FindObjectsOfType<game::FishObj>())
        Registry().harpoonFishCollector->fishesCollectedList.push_back(fish);
    // Gives a three-digit depth, a wide figure for the row to hold beside its label, best and tag.
    Registry().playerOxyzenCylinderController->maxDepthTravelledThisRun = 149.9f;
    auto* log = engine::GameObject::FindObjectOfType<game::Ui_Divelog_Manager>();
    ASSERT_TRUE(Hub().ChangeUnderwaterGameState(S::TransitionFromFishingToDivingState, 0.0f));
    StepFrames(2);
    ASSERT_TRUE(Hub().ChangeUnderwaterGameState(S::DiveLogSate, 0.0f));
    StepFrames(2);
    // Without both tags up the rows would be emptier than they can get, and the overlap checks
    // would prove less.
    ASSERT_TRUE(log->bestMaxFishTag->activeInHierarchy());
    ASSERT_TRUE(log->bestMaxDepthTag->activeInHierarchy());
    const auto rectOf = [](const engine::Transform& t) {
        return engine::RectTransform::Of(t.gameObject())->ScreenRect();
    };
    const auto expectApart = [&](const std::vector<const engine::Transform*>& parts) {
        // Starting j after i compares each pair once and no part with itself; the four parts of a
        // row give six comparisons.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(rectOf(*parts[i]).Overlaps(rectOf(*parts[j])))
                    << parts[i]->gameObject().name() << " and " << parts[j]->gameObject().name();
            }
        }
    };
    std::vector<const engine::Transform*> blocks;
    for (engine::GameObject* tag : {log->bestMaxFishTag, log->bestMaxDepthTag}) {
        // Reaches the row through its tag, so the parts are whatever the scene puts there; a part
        // added to the row changes the count asserted below.
        const engine::Transform& row = *tag->transform().parent();
        blocks.push_back(&row);
        std::vector<const engine::Transform*> inRow(row.children().begin(), row.children().end());
        ASSERT_EQ(inRow.size(), 4u);  // the label, this dive's figure, the best and the tag
        expectApart(inRow);
    }
    for (const engine::Ref<game::FishCaughtItemOnDiveLog>& entry : log->fishCaughtListUnits) {
        ASSERT_TRUE(entry->gameObject().activeInHierarchy());
        blocks.push_back(&entry->transform());
    }
    expectApart(blocks);
    // And all of it on the log's card.
    const engine::Rect card = rectOf(*blocks.front()->parent()->parent());
    for (const engine::Transform* block : blocks) {
        const engine::Rect r = rectOf(*block);
        // The rectangles are upright, so having two opposite corners inside means that the whole
        // block is inside.
        EXPECT_TRUE(card.Contains(r.min()) && card.Contains(r.max())) << block->gameObject().name();
    }
    // Each new best bursts into stars of its own, over its own tag.
    std::vector<engine::Vec2> bursting;
    for (auto* stars : engine::GameObject::FindObjectsOfType<game::UiParticleSystem>()) {
        // Other effects share the component, so the name picks out the stars, and the running flag
        // leaves out those that were not set off.
        if (stars->gameObject().name() == "Stars" && stars->running)
            bursting.push_back(engine::RectTransform::Of(stars->gameObject())->ScreenPosition());
    }
    ASSERT_EQ(bursting.size(), 2u);
    for (engine::GameObject* tag : {log->bestMaxFishTag, log->bestMaxDepthTag}) {
        const engine::Rect r = engine::RectTransform::Of(*tag)->ScreenRect();
        // Two bursts in total and exactly one inside each tag: neither two on the same tag nor one
        // away from both would pass.
        EXPECT_EQ(std::count_if(bursting.begin(), bursting.end(),
                                [&](engine::Vec2 at) { return r.Contains(at); }),
                  1)
            << tag->name();
    }
}

TEST_F(DiveInterfaceTest, TheLogShowsOneEntryPerKindCaughtAndHidesTheRest) {
    EnterDive(S::FishingStatrtedState);
    auto& caught = Data().underwaterPlayerData.totalFishCapturedList;
    // Four catches of three kinds. The repeated Blue_Tang must add to its entry and not open a
    // fourth.
    for (game::FishType t : {game::FishType::Blue_Tang, game::FishType::Clown_Fish,
                             game::FishType::Blue_Tang, static_cast<game::FishType>(3)}) {
        game::FishData f;
        f.fishType = t;
        f.quantity = 1;
        Data().underwaterPlayerData.Set_Fish_Data(f);
    }
    ASSERT_EQ(caught.size(), 3u);
    auto* log = engine::GameObject::FindObjectOfType<game::Ui_Divelog_Manager>();
    // Fills the log by a direct call, so the test needs no walk through the surfacing states.
    log->EnableAndUpdateDiveLogUi();
    // Three entries will be in use, so at least five in the list leave two or more whose hiding
    // can be checked.
    ASSERT_GE(log->fishCaughtListUnits.size(), 5u);
    for (std::size_t i = 0; i < log->fishCaughtListUnits.size(); ++i) {
        game::FishCaughtItemOnDiveLog& entry = *log->fishCaughtListUnits[i];
        EXPECT_EQ(entry.gameObject().activeSelf(), i < 3) << i;
    }
    // Entries follow the order of the first catch: the second Blue_Tang raises the count at index
    // 0 but doesn't move the kind back.
    EXPECT_EQ(log->fishCaughtListUnits[0]->textFishName->text(), "Blue_Tang");
    EXPECT_EQ(log->fishCaughtListUnits[0]->textCount->text(), "x2");
    EXPECT_EQ(log->fishCaughtListUnits[1]->textFishName->text(), "Clown_Fish");
}

TEST_F(DiveInterfaceTest, ANewGameShowsLevelOneCardsThatFollowTheBalance) {
    EnterDive(S::DivingUpgradeState);
    game::Ui_Upgrade_Card& bag = Card(UpgradeCardTypes::Capacity);
    EXPECT_EQ(bag.title->text(), "Capacity");
    EXPECT_EQ(bag.level->text(), "level 1");
    // Expected figures come from the same table the game uses, so changing the balance of the
    // levels doesn't break the test.
    const auto& table = *Ui().ui_Upgrades_Manager->bagCapacityDataPreDefined;
    EXPECT_EQ(bag.incrementFrom->text(),
              std::to_string(static_cast<int>(table.ForLevel(1).kgCapacity)) + " kg");
    EXPECT_EQ(bag.incrementTo->text(),
              std::to_string(static_cast<int>(table.ForLevel(2).kgCapacity)) + " kg");

    // Money that comes in by any way enables the button without a purchase.
    SetBalance(static_cast<std::uint64_t>(bag.price) - 1);
    // Nothing but the balance has changed, so the card has to notice it by itself during these
    // frames. One short of the price must leave the greyed-out button, and the exact price the
    // live one.
    StepFrames(2);
    EXPECT_FALSE(Shown(bag.buttonEnabled));
    EXPECT_TRUE(Shown(bag.buttonDisabled));
    SetBalance(static_cast<std::uint64_t>(bag.price));
    StepFrames(2);
    EXPECT_TRUE(Shown(bag.buttonEnabled));
    EXPECT_FALSE(Shown(bag.buttonDisabled));
    EXPECT_EQ(bag.textPrices[0]->text(), bag.textPrices[1]->text());
    // Either button shows a coin before its price, inside the button and clear of the digits.
    for (engine::Text* price : bag.textPrices) {
        // The price text is a child of its button and the coin its sibling, so both twins can be
        // checked from the price alone.
        engine::Transform* button = price->transform().parent();
        engine::Transform* coin = button->Find("Coin");
        ASSERT_NE(coin, nullptr);
        const engine::Rect box = engine::RectTransform::Of(button->gameObject())->ScreenRect();
        const engine::Rect c = engine::RectTransform::Of(coin->gameObject())->ScreenRect();
        const engine::Rect line = engine::RectTransform::Of(price->gameObject())->ScreenRect();
        EXPECT_GE(c.x, box.x);
        EXPECT_LE(c.y + c.height, box.y + box.height);
        float digits = engine::Text::MeasureApprox(price->text(), price->fontSize).x;
        if (price->bold) digits *= engine::Text::kBoldWidthFactor;
        // Treats the digits as centred in their line: half of the unused width lies to their left.
        // In a line of 100 with digits 40 wide they begin at 30, and the coin has to end before
        // that.
        EXPECT_LE(c.x + c.width, line.x + (line.width - digits) / 2) << price->text();
        // Faded on the greyed-out twin only.
        const float alpha = coin->gameObject().GetComponent<engine::Image>()->color().a;
        // Checks both twins in one comparison: on the disabled button the coin must be
        // see-through, on the enabled one it must not be.
        EXPECT_EQ(alpha < 1.0f, button == &bag.buttonDisabled->transform());
        // Five digits still fit the line (the dearest level costs four).
        EXPECT_LE(engine::Text::MeasureApprox("99999", price->fontSize).x *
                      engine::Text::kBoldWidthFactor,
                  line.width);
    }
}

TEST_F(DiveInterfaceTest, ABalanceEqualToThePriceBuysAndGreysOutWhatIsNoLongerAffordable) {
    EnterDive(S::DivingUpgradeState);
    game::Ui_Upgrade_Card& bag = Card(UpgradeCardTypes::Capacity);
    game::Ui_Upgrade_Card& suit = Card(UpgradeCardTypes::Suit);
    SetBalance(static_cast<std::uint64_t>(bag.price));
    StepFrames(2);
    // Whether the suit can be bought at this balance depends on its price, so the check accepts
    // either, as long as the button agrees.
    ASSERT_TRUE(Shown(suit.buttonEnabled) == (suit.price <= bag.price));
    // Presses the button on the screen instead of calling the card, so the path from touch to
    // purchase is covered too.
    Press(*engine::RectTransform::Of(bag.buttonEnabled->gameObject()));
    StepFrames(2);
    EXPECT_EQ(Money().totalCurrency, 0u);
    EXPECT_EQ(Data().underwaterPlayerData.backpackData.level, 2);
    EXPECT_EQ(bag.level->text(), "level 2");
    // The new level has to reach the bag in use and not just the save and the card.
    EXPECT_FLOAT_EQ(Registry().playerBagCapacityController->capacity(),
                    Ui().ui_Upgrades_Manager->bagCapacityDataPreDefined->ForLevel(2).kgCapacity);
    EXPECT_FALSE(Shown(suit.buttonEnabled));
    EXPECT_TRUE(Shown(suit.buttonDisabled));
    // The run's summary reads the levels from the save.
    const auto levels = engine::SummaryFields::Get("gear_levels");
    EXPECT_EQ(levels["bag"], 2);
    EXPECT_EQ(levels["suit"], 1);

    // Saved at the purchase: a game closed on the boat starts again with the bigger bag.
    Restart();
    // The card references above belong to the run before the restart, so from here on everything
    // is read through the accessors again.
    StartLevel();
    EXPECT_EQ(Data().underwaterPlayerData.backpackData.level, 2);
    EXPECT_FLOAT_EQ(Registry().playerBagCapacityController->capacity(),
                    Ui().ui_Upgrades_Manager->bagCapacityDataPreDefined->ForLevel(2).kgCapacity);
}

TEST_F(DiveInterfaceTest, TheTopLevelShowsTheNoticeAndASecondPressInTheSameFrameBuysNothing) {
    EnterDive(S::DivingUpgradeState);
    game::Ui_Upgrade_Card& harpoon = Card(UpgradeCardTypes::Power);
    // Puts the harpoon one below the top level without buying the steps before; the card has to be
    // refreshed by hand to pick up the new price.
    Registry().harpoonController->SetDataAccordingToUpgradedLevel(9);
    harpoon.UpdateUi();
    // Far more than two purchases cost, so it can't be a lack of money that stops the second
    // press.
    SetBalance(1000000);
    StepFrames(2);
    const std::uint64_t before = Money().totalCurrency;
    // Copied beforehand, because the card's own price may change with the purchase.
    const float price = harpoon.price;
    // Two clicks reaching the card in one frame.
    harpoon.UpgradeToNextLevel();
    harpoon.UpgradeToNextLevel();
    EXPECT_EQ(Money().totalCurrency, before - static_cast<std::uint64_t>(price));
    EXPECT_EQ(Data().underwaterPlayerData.harpoonData.level, 10);
    EXPECT_GT(Data().underwaterPlayerData.harpoonData.damagePower, 0);
    EXPECT_EQ(harpoon.level->text(), "level 10");
    EXPECT_TRUE(harpoon.isMaxedOut);
    EXPECT_TRUE(Shown(harpoon.textMaxedOut));
    // The widgets have different types, and the casts to their common base let them share one
    // list. Unlike with a price that is too high, the greyed-out button must be hidden as well.
    for (const engine::Component* hidden :
         {static_cast<const engine::Component*>(harpoon.buttonEnabled),
          static_cast<const engine::Component*>(harpoon.buttonDisabled),
          static_cast<const engine::Component*>(harpoon.incrementFrom),
          static_cast<const engine::Component*>(harpoon.incrementTo)}) {
        EXPECT_FALSE(Shown(hidden));
    }
}

TEST_F(DiveInterfaceTest, ASavedLevelPastTheTableLoadsTheTopLevel) {
    StartLevel();
    // One level above the top and one below the first: loading must bring 11 down to 10 and raise
    // -3 to 1.
    Data().underwaterPlayerData.backpackData.level = 11;
    Data().underwaterPlayerData.harpoonData.level = -3;
    Registry().playerBagCapacityController->OnGameDataLoad();
    Registry().harpoonController->OnGameDataLoad();
    EXPECT_EQ(Data().underwaterPlayerData.backpackData.level, 10);
    // Correcting the number alone isn't enough; the values belonging to the level have to be
    // filled in as well.
    EXPECT_GT(Data().underwaterPlayerData.backpackData.kgCapacity, 0.0f);
    EXPECT_EQ(Data().underwaterPlayerData.harpoonData.level, 1);
    EXPECT_GT(Data().underwaterPlayerData.harpoonData.damagePower, 0);
}

TEST_F(DiveInterfaceTest, BuyingOxygenGoesIntoTheWaterWithTheBiggerCylinderFull) {
    EnterDive(S::DivingUpgradeState);
    game::Ui_Upgrade_Card& oxygenCard = Card(UpgradeCardTypes::Oxygen);
    game::PlayerOxyzenCylinderController& oxygen = *Registry().playerOxyzenCylinderController;
    const float before = oxygen.totalOxyzenCapacity();
    SetBalance(static_cast<std::uint64_t>(oxygenCard.price));
    StepFrames(2);
    // No frame is stepped after this call, so no breath can come between the purchase and the
    // checks for a full cylinder.
    oxygenCard.UpgradeToNextLevel();
    EXPECT_GT(oxygen.totalOxyzenCapacity(), before);
    EXPECT_FLOAT_EQ(oxygen.oxyzenLeft, oxygen.totalOxyzenCapacity());
    // Also shows that the share is taken of the new capacity: 50 left in a cylinder grown from 50
    // to 60 would give about 83.
    EXPECT_FLOAT_EQ(oxygen.GetOxyzenPercentage(), 100.0f);
}

}  // namespace

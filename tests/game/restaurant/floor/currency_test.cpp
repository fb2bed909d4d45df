/*
 * Checks how amounts and durations become text, and how a counter keeps a balance, stores it and
 * shows it on a label. The formatter cases are plain calls. The counter cases build a label and a
 * counter in a headless scene, load the balance, then step frames by hand. That separates the
 * balance, which changes at once, from the label, which may take frames to catch up.
 */
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/storage.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/currency_formatter.h"
#include "game/restaurant/floor/currency_system.h"
#include "tests/game/restaurant/floor/floor_test_support.h"

namespace {

using game::CurrencyFormatter;

// The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
// 999.999 rounds to 1000.00K.
TEST(CurrencyFormatterTest, AmountsAtUnitBoundaries) {
    struct Case {
        std::uint64_t amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00K"},
        {1500, "1.50K"},
        {999999, "1000.00K"},  // rounded at the last digit
        {1000000, "1.00M"},
        {2000000, "2.00M"},
        {1000000000ULL, "1.00B"},
        {1000000000000ULL, "1.00T"},
        {1000000000000000ULL, "1.00Q"},
        {25000000000000000ULL, "25.00Q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyFormatter::FormattedRNACount(c.amount, 2), c.text) << c.amount;
    }
    // The explicit type keeps the argument 64-bit, as a bare 1234 would be an int. With no
    // decimals the point goes too.
    EXPECT_EQ(CurrencyFormatter::FormattedRNACount(std::uint64_t{1234}, 0), "1K");
}

TEST(CurrencyFormatterTest, ThirtyTwoBitAmountsStopAtBillions) {
    EXPECT_EQ(CurrencyFormatter::FormattedRNACount(-5, 2), "-5");
    EXPECT_EQ(CurrencyFormatter::FormattedRNACount(999, 2), "999");
    EXPECT_EQ(CurrencyFormatter::FormattedRNACount(1500, 2), "1.50K");
    EXPECT_EQ(CurrencyFormatter::FormattedRNACount(2000000, 2), "2.00M");
    // The largest 32-bit int, 2.147 billion, so no higher unit can be reached.
    EXPECT_EQ(CurrencyFormatter::FormattedRNACount(2147483647, 2), "2.15B");
}

TEST(CurrencyFormatterTest, Durations) {
    EXPECT_EQ(CurrencyFormatter::FormattedTime(59), "00hrs : 00mins : 59secs");
    EXPECT_EQ(CurrencyFormatter::FormattedTime(3600), "01hrs : 00mins : 00secs");
    EXPECT_EQ(CurrencyFormatter::FormattedTime(3725), "01hrs : 02mins : 05secs");
}

class CurrencySystemTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        floor_test::StartLocator();
    }

    game::CurrencySystem* MakeCounter() {
        engine::GameObject* go = engine::GameObject::Create("Counter");
        label = engine::CreateUiObject("Label", &go->transform())
                    ->gameObject()
                    .AddComponent<engine::Text>();
        auto* counter = go->AddComponent<game::CurrencySystem>();
        // The label must be set before the load, which already writes the balance to it.
        counter->currencyUI = label;
        counter->OnGameDataLoad();
        return counter;
    }

    engine::Text* label = nullptr;
};

TEST_F(CurrencySystemTest, StartingMoneyIsGrantedOnce) {
    game::CurrencySystem* first = MakeCounter();
    EXPECT_EQ(first->totalCurrency, 100u);
    EXPECT_EQ(label->text(), "100");
    // The fallback is 1, so a 0 can only have been stored.
    EXPECT_EQ(engine::Settings::GetInt("COIN_SYSTEM", 1), 0);
    first->AddCurrency(50, 0.0f);
    engine::Destroy(&first->gameObject());
    StepFrames(2);

    game::CurrencySystem* second = MakeCounter();
    // 100 + 50 from the store; a second grant would make it 250.
    EXPECT_EQ(second->totalCurrency, 150u);
    EXPECT_EQ(game::StoredSettings::GetUInt64("COIN_SYSTEM", 0), 150u);
}

TEST_F(CurrencySystemTest, GainsCountUpOneUnitPerFrameWhenTheStepWouldBeBelowOne) {
    game::CurrencySystem* counter = MakeCounter();
    StepFrames(1);
    // 30 units over 2 seconds is 0.25 a frame at 60 frames a second, so the count moves by one
    // instead and ends after about 30 frames.
    counter->AddCurrency(30, 2.0f);
    EXPECT_EQ(counter->totalCurrency, 130u);  // the balance changes at once
    int frames = 0;
    // The cap ends the loop if the label never arrives.
    while (label->text() != "130" && frames < 200) {
        StepFrames(1);
        ++frames;
        ASSERT_LE(std::stoi(label->text()), 130);
    }
    EXPECT_NEAR(frames, 30, 2);  // about half a second, not two
}

TEST_F(CurrencySystemTest, ASecondGainCountsOnFromTheBalanceAfterTheFirst) {
    game::CurrencySystem* counter = MakeCounter();
    StepFrames(1);
    counter->AddCurrency(100, 2.0f);
    StepFrames(3);
    counter->AddCurrency(1, 0.0f);
    EXPECT_EQ(label->text(), "200");  // the running count was cut short
    StepFrames(1);
    EXPECT_EQ(label->text(), "201");
}

TEST_F(CurrencySystemTest, AHeldGainIsStoredAtOnceAndShownOnlyAfterTheHold) {
    game::CurrencySystem* counter = MakeCounter();
    StepFrames(1);
    counter->HoldNextCountUp(0.5f);
    counter->AddCurrency(10, 2.0f);
    EXPECT_EQ(counter->totalCurrency, 110u);
    EXPECT_EQ(game::StoredSettings::GetUInt64("COIN_SYSTEM", 0), 110u);
    StepSeconds(0.45);
    EXPECT_EQ(label->text(), "100");  // the coins are still flying
    // 0.85 seconds in all covers the 0.5 hold and ten frames of counting.
    StepSeconds(0.4);
    EXPECT_EQ(label->text(), "110");
    // The hold was for that gain alone.
    counter->AddCurrency(5, 0.0f);
    // Five units need five frames; a hold still in force would leave 110 showing.
    StepFrames(6);  // one a frame
    EXPECT_EQ(label->text(), "115");
}

TEST_F(CurrencySystemTest, SpendingShowsTheNewBalanceAtOnceAndNeverWraps) {
    game::CurrencySystem* counter = MakeCounter();
    counter->DeductCurrency(40, 2.0f);
    EXPECT_EQ(counter->totalCurrency, 60u);
    EXPECT_EQ(label->text(), "60");
    // 60 - 1000 would wrap in an unsigned balance, so it stops at zero.
    counter->DeductCurrency(1000, 2.0f);
    EXPECT_EQ(counter->totalCurrency, 0u);
}

}  // namespace

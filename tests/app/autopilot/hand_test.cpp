// The autopilot's finger: the gestures it makes and what the on-screen stick and buttons make
// of them.
#include <vector>

#include <gtest/gtest.h>

#include "app/autopilot/hand.h"
#include "engine/core/input.h"
#include "engine/ui/joystick.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using Type = InputEvent::Type;

std::vector<InputEvent> Frame(app::Hand& hand) {
    std::vector<InputEvent> events;
    hand.Emit(events);
    return events;
}

TEST(HandTest, APressLandsAFrameBeforeTheFingerMoves) {
    app::Hand hand;
    hand.SetAnchor({500.0f, 1500.0f});
    hand.Steer({0.0f, 1.0f});
    const auto first = Frame(hand);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, Type::kPointerDown);
    EXPECT_EQ(first[0].position, (Vec2{500.0f, 1500.0f}));
    const auto second = Frame(hand);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, Type::kPointerMove);
    // Up the screen is towards y = 0.
    EXPECT_EQ(second[0].position, (Vec2{500.0f, 1500.0f - app::Hand::kStickReach}));
    // Holding the same way moves nothing; a new way moves the finger from where the drag began.
    hand.Steer({0.0f, 1.0f});
    EXPECT_TRUE(Frame(hand).empty());
    hand.Steer({2.0f, 0.0f});
    const auto third = Frame(hand);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].position, (Vec2{500.0f + app::Hand::kStickReach, 1500.0f}));
}

TEST(HandTest, ATapEndsTheDragAndPressesAndReleasesOnTheSpot) {
    app::Hand hand;
    hand.Steer({1.0f, 0.0f});
    Frame(hand);
    hand.Tap({300.0f, 800.0f});
    hand.Steer({0.0f, -1.0f});  // ignored while the tap goes out
    std::vector<Type> types;
    std::vector<int> frames;
    std::vector<Vec2> where;
    for (int frame = 0; frame < 8; ++frame) {
        for (const InputEvent& e : Frame(hand)) {
            types.push_back(e.type);
            frames.push_back(frame);
            where.push_back(e.position);
        }
    }
    // The drag's finger lifts, then goes over the spot, presses a frame later, lets go two
    // frames after that.
    EXPECT_EQ(types, (std::vector<Type>{Type::kPointerUp, Type::kPointerMove, Type::kPointerDown,
                                        Type::kPointerUp}));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 4}));
    const Vec2 spot{300.0f, 800.0f};
    EXPECT_EQ(where, (std::vector<Vec2>{where[0], spot, spot, spot}));
    EXPECT_FALSE(hand.busy());
    EXPECT_FALSE(hand.dragging());
}

// The hand as the game's input source.
class HandSource : public engine::InputSource {
public:
    void Poll(double, std::vector<InputEvent>& events) override { hand.Emit(events); }
    app::Hand hand;
};

class HandOnScreenTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Input::SetSource(&source_);
    }
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        UiFixture::TearDown();
    }
    HandSource source_;
};

TEST_F(HandOnScreenTest, TheStickReadsTheWayTheHandSteers) {
    engine::Joystick* stick = engine::Joystick::Create(canvas());
    const std::vector<Vec2> ways = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {0.6f, -0.8f}, {0.3f, 0.4f}};
    for (const Vec2& way : ways) {
        source_.hand.Steer(way);
        StepFrames(3);
        EXPECT_NEAR(stick->Horizontal(), way.x, 0.01f) << way.x << "," << way.y;
        EXPECT_NEAR(stick->Vertical(), way.y, 0.01f) << way.x << "," << way.y;
    }
    source_.hand.Release();
    StepFrames(2);
    EXPECT_EQ(stick->Direction(), Vec2{0.0f});
}

TEST_F(HandOnScreenTest, ATapClicksAButton) {
    int clicks = 0;
    ButtonAt("Add", {400.0f, 900.0f, 200.0f, 100.0f}, &clicks);
    source_.hand.Tap({500.0f, 950.0f});
    StepFrames(6);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

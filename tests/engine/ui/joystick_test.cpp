/*
 * Drives an on-screen stick with simulated touches and keys and checks the direction it reports.
 * Input reaches the stick when a frame is stepped, so the tests queue pointer or key events, step,
 * and then read the values. Screen offsets have y down while the reported vertical axis has y up,
 * so expected signs flip. Reset and disabling act at once, without a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/joystick.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using testing_support::UiFixture;

class JoystickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        stick_ = engine::Joystick::Create(canvas());
    }
    // Presses at `from`, drags to `to` and keeps holding.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        // The press gets a frame of its own so that the stick sees where the drag began before the
        // pointer moves away from it.
        PointerDown(from.x, from.y);
        StepFrames(1);
        PointerMove(to.x, to.y);
        StepFrames(1);
    }
    engine::Joystick* stick_ = nullptr;
};

TEST_F(JoystickTest, ValuesStayInRangeForAnyDrag) {
    struct Case {
        engine::Vec2 offset;  // screen pixels, y down
        engine::Vec2 expected;
    };
    const float r = stick_->handleRange;
    // An offset is divided by the range and cut to length 1. For (-3r, 4r) the length is 5r, so
    // the result is (-0.6, 0.8) and then y flips to -0.8. The 1e30 case has squares beyond the
    // range of a float, so a plain length would become infinite.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{r / 2, 0}, {0.5f, 0}},
        {{0, -r}, {0, 1}},     // up the screen is +1
        {{0, 5000}, {0, -1}},  // far beyond the ring
        {{-3 * r, 4 * r}, {-0.6f, -0.8f}},
        {{1e30f, 1e30f}, {0.70710678f, -0.70710678f}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 from{540, 1200};
        Drag(from, from + c.offset);
        EXPECT_TRUE(stick_->isDragging());
        EXPECT_LE(std::abs(stick_->Horizontal()), 1.0f);
        EXPECT_LE(std::abs(stick_->Vertical()), 1.0f);
        // The extra 1e-5 allows for rounding: a normalised diagonal can come out a hair longer
        // than 1.
        EXPECT_LE(glm::length(stick_->Direction()), 1.0f + 1e-5f);
        EXPECT_NEAR(stick_->Horizontal(), c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick_->Vertical(), c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        // The handle shows the same offset, never outside the ring's range.
        EXPECT_LE(glm::length(stick_->handle->anchoredPosition()), r + 1e-3f);
        // Releasing ends the drag wherever the pointer is, and the next case needs a fresh press
        // to start from.
        PointerUp(0, 0);
        StepFrames(1);
        EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
    }
}

TEST_F(JoystickTest, TheStickAppearsWhereTheDragStartsAndResetHidesIt) {
    EXPECT_FALSE(stick_->isStickVisible());
    Drag({300, 1500}, {300, 1400});
    EXPECT_TRUE(stick_->isStickVisible());
    const engine::Vec2 ring = stick_->background->ScreenPosition();
    EXPECT_NEAR(ring.x, 300.0f, 1e-3f);
    EXPECT_NEAR(ring.y, 1500.0f, 1e-3f);
    EXPECT_GT(stick_->Vertical(), 0.0f);

    stick_->Reset();
    EXPECT_FALSE(stick_->isStickVisible());
    EXPECT_FALSE(stick_->isDragging());
    EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
    EXPECT_EQ(stick_->handle->anchoredPosition(), engine::Vec2{0.0f});
    StepFrames(1);  // the finger still down does not bring it back: a new press is needed
    EXPECT_FALSE(stick_->isStickVisible());
    EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
}

TEST_F(JoystickTest, ZeroLastsUntilTheDragMovesAgain) {
    Drag({540, 1200}, {640, 1200});
    stick_->Zero();
    EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
    EXPECT_TRUE(stick_->isStickVisible());
    // The finger has not moved since Zero, yet one frame is enough to read its held offset of 100
    // pixels again.
    StepFrames(1);
    EXPECT_GT(stick_->Horizontal(), 0.0f);
}

TEST_F(JoystickTest, APressOnTheInterfaceDoesNotStartTheStick) {
    // The panel covers y from 0 to 300. The press at y 100 lands on it, and dragging out to y 600
    // does not hand the touch to the stick.
    Panel("Menu", {0, 0, 1080, 300});
    Drag({540, 100}, {540, 600});
    EXPECT_FALSE(stick_->isDragging());
    EXPECT_FALSE(stick_->isStickVisible());
    EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
}

TEST_F(JoystickTest, KeysDriveItAndDisablingResetsIt) {
    KeyDown(engine::Key::kW);
    KeyDown(engine::Key::kD);
    StepFrames(1);
    // Two keys give (1, 1), which is scaled to length 1: 1 / sqrt(2) = 0.7071 on each axis.
    EXPECT_NEAR(stick_->Horizontal(), 0.70710678f, 1e-5f);
    EXPECT_NEAR(stick_->Vertical(), 0.70710678f, 1e-5f);
    KeyUp(engine::Key::kW);
    KeyUp(engine::Key::kD);
    // Left stays held to the end of the test, which is why the last check expects (-1, 0) again.
    KeyDown(engine::Key::kLeft);
    StepFrames(1);
    EXPECT_EQ(stick_->Direction(), (engine::Vec2{-1.0f, 0.0f}));

    Drag({540, 1200}, {540, 1300});
    stick_->SetEnabled(false);
    EXPECT_FALSE(stick_->isStickVisible());
    EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
    StepFrames(2);  // switched off, it reads nothing, keys included
    EXPECT_EQ(stick_->Direction(), engine::Vec2{0.0f});
    stick_->SetEnabled(true);
    StepFrames(1);
    // The finger from the drag is also still down. Had that drag resumed, the stick would point
    // down instead of left.
    EXPECT_EQ(stick_->Direction(), (engine::Vec2{-1.0f, 0.0f}));
}

}  // namespace

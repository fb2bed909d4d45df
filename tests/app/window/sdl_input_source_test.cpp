// The window's input: SDL events become engine input in the reference frame.
#include "app/window/sdl_input_source.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using engine::Key;

// Hands over one event and then empties the queue, so the result holds what this event alone
// produced, in order. That holds because the tests send their events through here: one left
// unpolled would turn up in the next result and upset the counts. The source itself lives on
// between calls and remembers which fingers are down.
std::vector<InputEvent> Translate(app::SdlInputSource& source, const SDL_Event& e) {
    source.Translate(e);
    std::vector<InputEvent> out;
    source.Poll(0.0, out);
    return out;
}

// The position is in window points. `which` names the mouse; the default 0 stands for an ordinary
// one, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Unlike the mouse, a finger's position is a fraction of the window from 0 to 1: in the fixture's
// window, 0.5, 0.5 is the point 540, 480.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The zeroed event leaves `key.repeat` at 0, which makes a key down a fresh press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// A 1080 x 960 window: the 9:16 play area is 540 x 960 with 270-point bars on each side.
class SdlInputSourceTest : public ::testing::Test {
protected:
    // The size fixes the mapping the expected positions rest on: x becomes (x - 270) * 2 and y
    // becomes y * 2, since 540 points span 1080 reference units.
    void SetUp() override { source.SetWindowSize(1080, 960); }
    app::SdlInputSource source;
};

TEST_F(SdlInputSourceTest, MouseButtonsArePointersZeroAndOneInTheReferenceFrame) {
    struct Case {
        Uint8 button;
        int x, y;
        int pointer;
        engine::Vec2 reference;
    };
    // A press on the bar is neither dropped nor clamped: x = 0 gives (0 - 270) * 2 = -540.
    const Case cases[] = {
        {SDL_BUTTON_LEFT, 270, 0, 0, {0.0f, 0.0f}},          // top-left of the play area
        {SDL_BUTTON_RIGHT, 540, 480, 1, {540.0f, 960.0f}},   // centre
        {SDL_BUTTON_LEFT, 810, 960, 0, {1080.0f, 1920.0f}},  // bottom-right
        {SDL_BUTTON_LEFT, 0, 480, 0, {-540.0f, 960.0f}},     // on the bar: outside the frame
    };
    for (const Case& c : cases) {
        auto events = Translate(source, MouseButton(SDL_MOUSEBUTTONDOWN, c.button, c.x, c.y));
        // Stops the test before `events[0]` is read from an empty result.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, InputEvent::Type::kPointerDown);
        EXPECT_EQ(events[0].button, c.pointer);
        EXPECT_NEAR(events[0].position.x, c.reference.x, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(events[0].position.y, c.reference.y, 0.01f) << c.x << "," << c.y;
    }
    auto up = Translate(source, MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 540, 480));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEvent::Type::kPointerUp);
    EXPECT_EQ(up[0].button, 1);
    EXPECT_TRUE(
        Translate(source, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)).empty());
}

TEST_F(SdlInputSourceTest, FirstFingerIsATouchAndPointerZeroLaterFingersOnlyTouches) {
    auto down = Translate(source, Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].type, InputEvent::Type::kTouch);
    EXPECT_EQ(down[0].touch.fingerId, 7);
    EXPECT_EQ(down[0].touch.phase, engine::TouchPhase::kBegan);
    EXPECT_NEAR(down[0].touch.position.x, 540.0f, 0.01f);
    EXPECT_NEAR(down[0].touch.position.y, 960.0f, 0.01f);
    EXPECT_EQ(down[1].type, InputEvent::Type::kPointerDown);
    EXPECT_EQ(down[1].button, 0);

    // Finger 7 is still down, so this one gets no pointer event. Its x is 0.25 * 1080 = 270, the
    // left edge of the play area, hence 0.
    auto second = Translate(source, Finger(SDL_FINGERDOWN, 9, 0.25f, 0.0f));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, InputEvent::Type::kTouch);
    EXPECT_NEAR(second[0].touch.position.x, 0.0f, 0.01f);

    // 0.75 * 1080 = 810, and (810 - 270) * 2 = 1080, the right edge.
    auto moved = Translate(source, Finger(SDL_FINGERMOTION, 7, 0.75f, 1.0f));
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].touch.phase, engine::TouchPhase::kMoved);
    EXPECT_EQ(moved[1].type, InputEvent::Type::kPointerMove);
    EXPECT_NEAR(moved[1].position.x, 1080.0f, 0.01f);
    EXPECT_NEAR(moved[1].position.y, 1920.0f, 0.01f);

    // Finger 9 is still down but does not inherit the pointer: its own lift, next, gives a touch
    // alone.
    auto up = Translate(source, Finger(SDL_FINGERUP, 7, 0.75f, 1.0f));
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].touch.phase, engine::TouchPhase::kEnded);
    EXPECT_EQ(up[1].type, InputEvent::Type::kPointerUp);

    // With the first finger lifted, the next new finger becomes the pointer.
    EXPECT_EQ(Translate(source, Finger(SDL_FINGERUP, 9, 0.25f, 0.0f)).size(), 1u);
    EXPECT_EQ(Translate(source, Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f)).size(), 2u);
}

// SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. Were it let through, one
// tap would press pointer 0 twice.
TEST_F(SdlInputSourceTest, MouseCopiesOfTouchesAreIgnored) {
    EXPECT_TRUE(Translate(source, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 540, 480,
                                              SDL_TOUCH_MOUSEID))
                    .empty());
}

TEST_F(SdlInputSourceTest, KeysMapAndEscapeBackAndCloseAskToQuit) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
        bool quits;
    };
    const Case cases[] = {
        {SDLK_h, Key::kH, false},          {SDLK_w, Key::kW, false},
        {SDLK_3, Key::k3, false},          {SDLK_F3, Key::kF3, false},
        {SDLK_UP, Key::kUp, false},        {SDLK_SPACE, Key::kSpace, false},
        {SDLK_ESCAPE, Key::kEscape, true}, {SDLK_AC_BACK, Key::kBack, true},
    };
    // The quit follows the key's own event and comes with the press; the release gives a plain key
    // up.
    for (const Case& c : cases) {
        auto events = Translate(source, KeyEvent(SDL_KEYDOWN, c.sdl));
        ASSERT_EQ(events.size(), c.quits ? 2u : 1u) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(events[0].type, InputEvent::Type::kKeyDown);
        EXPECT_EQ(events[0].key, c.key);
        if (c.quits) {
            EXPECT_EQ(events[1].type, InputEvent::Type::kQuit);
        }
        auto up = Translate(source, KeyEvent(SDL_KEYUP, c.sdl));
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].type, InputEvent::Type::kKeyUp);
    }
    // A key with no engine counterpart gives no event at all.
    EXPECT_TRUE(Translate(source, KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)).empty());

    SDL_Event close{};
    close.type = SDL_QUIT;
    auto quit = Translate(source, close);
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit[0].type, InputEvent::Type::kQuit);
}

// The fixture's source is new and has seen no earlier press of H, so it is the repeat flag that
// drops the event, not a memory of held keys.
TEST_F(SdlInputSourceTest, HeldKeyRepeatsAreNotNewPresses) {
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_h);
    repeat.key.repeat = 1;
    EXPECT_TRUE(Translate(source, repeat).empty());
}

}  // namespace

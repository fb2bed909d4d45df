// Input: per-frame flags, the script source and its errors.
#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

// What Update saw, frame by frame.
struct Watcher : Behaviour {
    // One string per Update, with words in the fixed order of the checks below. A frame without
    // input adds an empty string, so the index in the list is also the frame's index.
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        if (Input::GetMouseButtonDown(1)) s += "down1 ";
        if (Input::GetKeyDown(Key::kH)) s += "H ";
        if (Input::GetKey(Key::kW)) s += "W ";
        if (Input::TouchCount() > 0) s += "touch ";
        frames.push_back(s);
    }
};

class InputTest : public testing_support::HeadlessFixture {
protected:
    void TearDown() override {
        // Tests hand over a pointer to a script on their own stack, which the input system must
        // not keep. It is cleared before the base class shuts the engine down.
        Input::SetSource(nullptr);
        HeadlessFixture::TearDown();
    }
};

TEST_F(InputTest, InjectedPointerAndKeysAreSeenForOneFrame) {
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    // The first of the two frames reports both down and held, the second only held, since the down
    // flag lasts a single frame.
    PointerDown(540, 1200);
    StepFrames(2);
    PointerMove(600, 1000);
    StepFrames(1);
    EXPECT_EQ(Input::MousePosition(), Vec2(600, 1000));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kMoved);
    PointerUp(600, 1000);
    // PressKey steps a frame itself, which is why five entries are expected although StepFrames
    // accounts for four. The release and the key share the fourth frame, where the lifted finger
    // still counts as a touch, and the fifth is empty.
    PressKey(Key::kH);
    StepFrames(1);
    EXPECT_THAT(w->frames, ::testing::ElementsAre("down held touch ", "held touch ", "held touch ",
                                                  "up H touch ", ""));
}

TEST_F(InputTest, ScriptEventsArriveOnTheFrameTheirTimeIsReached) {
    // The lines also cover the optional parts of the format: a blank line is skipped, a lower-case
    // key name is accepted, a key without a state is pressed for one frame, and a pointer release
    // needs no position.
    auto script = ScriptInputSource::FromText(R"(
{"t": 0.05, "pointer": "down", "x": 540, "y": 1200}
{"t": 0.05, "key": "h"}

{"t": 0.1, "pointer": "up"}
{"t": 0.1, "key": "W", "state": "down"}
{"t": 0.12, "pointer": "down", "button": 1, "x": 10, "y": 20}
{"t": 0.15, "key": "W", "state": "up"}
)");
    Input::SetSource(&script);
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    StepFrames(10);
    // Frame times are 1/60 s: 0.05 s is frame 3, 0.1 s frame 6, 0.12 frame 8, 0.15 frame 9.
    EXPECT_THAT(w->frames,
                ::testing::ElementsAre("", "", "down held H touch ", "held touch ", "held touch ",
                                       "up W touch ", "W ", "down1 W ", "", ""));
    // The second button moves the mouse position, yet frame 8 shows no touch for it: only button 0
    // acts as a finger.
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, ABadScriptLineNamesItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Some numbers are chosen for the way they could slip through. 4294967296 is 2^32 and would
    // become 0, a valid button, if cut to 32 bits before the check. 1e400 is beyond the range of a
    // double, and 1.0 is refused as a button because it is not written as an integer.
    const Case cases[] = {
        {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": 2}\nnot json",
         "moves.jsonl:2: not valid JSON: parse error"},
        {"[1, 2]", "moves.jsonl:1: not a JSON object: [1, 2]"},
        {"{\"t\": 1e400, \"key\": \"H\"}", "moves.jsonl:1: not valid JSON: number overflow"},
        {"{\"t\": NaN, \"key\": \"H\"}", "moves.jsonl:1: not valid JSON: parse error"},
        {"{\"t\": 1, \"pointer\": \"down\", \"button\": 4294967296, \"x\": 1, \"y\": 2}",
         "\"button\" must be 0 or 1"},
        {"{\"t\": 1, \"pointer\": \"down\", \"button\": 1.0, \"x\": 1, \"y\": 2}",
         "\"button\" must be 0 or 1"},
        {"{\"pointer\": \"down\", \"x\": 1, \"y\": 2}", "moves.jsonl:1: missing \"t\""},
        {"{\"t\": -1, \"key\": \"H\"}", "moves.jsonl:1: \"t\" must not be negative"},
        {"{\"t\": 1, \"pointer\": \"tap\", \"x\": 1, \"y\": 2}", "\"pointer\" must be"},
        {"{\"t\": 1, \"pointer\": \"down\"}", "\"down\" needs \"x\" and \"y\""},
        {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": \"2\"}", "\"y\" must be a number"},
        {"{\"t\": 1, \"pointer\": \"down\", \"button\": 2, \"x\": 1, \"y\": 2}",
         "\"button\" must be 0 or 1"},
        {"{\"t\": 1, \"key\": \"Hyper\"}", "unknown key \"Hyper\""},
        {"{\"t\": 1, \"tap\": true}", "unknown field \"tap\""},
        {"{\"t\": 1}", "expected \"pointer\", \"key\" or \"touch\""},
        {"{\"t\": 1, \"key\": \"H\", \"touch\": \"began\", \"x\": 1, \"y\": 2}", "only one of"},
        {"{\"t\": 1, \"touch\": \"lifted\", \"x\": 1, \"y\": 2}", "\"touch\" must be"},
        {"{\"t\": 1, \"touch\": \"began\", \"finger\": 1.5, \"x\": 1, \"y\": 2}",
         "\"finger\" must be a whole number"},
        {"{\"t\": 1, \"touch\": \"moved\", \"finger\": 1}", "missing \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ScriptInputSource::FromText(c.text, "moves.jsonl");
            // Reached only when the bad text was accepted. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST_F(InputTest, AHugeBadLineIsQuotedShortly) {
    // Ten million characters are placed where an error would tend to quote them: a key name, a
    // field name and an unterminated string. The last line is valid JSON nested 50,000 deep, but
    // not an object.
    const std::string huge(10'000'000, 'x');
    const std::string lines[] = {
        "{\"t\": 1, \"key\": \"" + huge + "\"}",
        "{\"t\": 1, \"" + huge + "\": 1}",
        "{\"t\": 1, \"key\": \"" + huge,
        std::string(50'000, '[') + std::string(50'000, ']'),
    };
    for (const std::string& line : lines) {
        try {
            ScriptInputSource::FromText(line, "moves.jsonl");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // The failure output is cut to 300 characters as well, so a failing run does not print
            // megabytes.
            EXPECT_LT(std::string(e.what()).size(), 300u) << std::string(e.what()).substr(0, 300);
        }
    }
}

TEST_F(InputTest, TouchLinesMoveFingersOfTheirOwn) {
    auto script = ScriptInputSource::FromText(R"(
{"t": 0.02, "touch": "began", "finger": 4, "x": 100, "y": 200}
{"t": 0.02, "touch": "began", "finger": 7, "x": 900, "y": 1700}
{"t": 0.04, "touch": "moved", "finger": 4, "x": 150, "y": 250}
{"t": 0.06, "touch": "ended", "finger": 7, "x": 900, "y": 1700}
)");
    Input::SetSource(&script);
    // At 1/60 s a frame, frame 1 ends at 0.0167 s, before the touches at 0.02 s. They arrive on
    // frame 2, at 0.033 s, and are still in their began phase when checked.
    StepFrames(2);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The script's finger numbers are kept as ids, while the index follows the order in which the
    // fingers came down: finger 4 is at 0 and finger 7 at 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kBegan);
    // Frame 3, at 0.05 s, takes in the move due at 0.04 s. Finger 7 has no line in that time and
    // turns stationary.
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(150, 250));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kMoved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kStationary);
    // Frame 4, at 0.067 s, passes the end at 0.06 s. The ended touch stays listed for this one
    // frame, so that game code can see it, and is gone on the next.
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kEnded);
    StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    // Touches of their own: the pointer never pressed.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// What a recording writes is read back as the very same events, positions to the last bit.
TEST_F(InputTest, ScriptLinesReadBackAsTheEventsTheyWereWrittenFrom) {
    const auto event = [](InputEvent::Type type, Vec2 position, int button = 0,
                          Key key = Key::kNone) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.button = button;
        e.key = key;
        return e;
    };
    // The position is set both in the touch and on the event itself, and the comparison further
    // down looks at the touch's copy.
    const auto touch = [](TouchPhase phase, int finger, Vec2 position) {
        InputEvent e;
        e.type = InputEvent::Type::kTouch;
        e.touch = {finger, position, phase};
        e.position = position;
        return e;
    };
    // One third has no finite decimal or binary form. If the written text rounded it upwards, the
    // poll at exactly t would deliver nothing.
    const double t = 1.0 / 3.0;
    const std::vector<InputEvent> events = {
        event(InputEvent::Type::kPointerDown, {612.7999877929688f, 1e-3f}),
        event(InputEvent::Type::kPointerMove, {-540.25f, 1919.9999f}),
        event(InputEvent::Type::kPointerUp, {0.1f, 0.2f}),
        event(InputEvent::Type::kPointerDown, {10.0f, 20.0f}, 1),
        event(InputEvent::Type::kPointerUp, {10.0f, 20.0f}, 1),
        event(InputEvent::Type::kKeyDown, {}, 0, Key::kW),
        event(InputEvent::Type::kKeyUp, {}, 0, Key::kW),
        event(InputEvent::Type::kKeyDown, {}, 0, Key::kF12),
        touch(TouchPhase::kBegan, 3, {1.0f / 3.0f, 2.0f / 3.0f}),
        touch(TouchPhase::kMoved, 3, {4.5f, 1000.125f}),
        touch(TouchPhase::kStationary, 3, {4.5f, 1000.125f}),
        touch(TouchPhase::kEnded, 3, {4.5f, 1000.125f}),
        touch(TouchPhase::kCanceled, 9, {7.0f, 8.0f}),
    };
    std::string text;
    for (const InputEvent& e : events) text += ScriptLineOf(t, e) + "\n";
    auto script = ScriptInputSource::FromText(text);
    std::vector<InputEvent> read;
    // Polling a millisecond early must deliver nothing. It also leaves the list empty, so the size
    // compared next comes from the second poll alone.
    script.Poll(t - 1e-3, read);
    EXPECT_TRUE(read.empty()) << "delivered before its time";
    script.Poll(t, read);
    // An assertion and not an expectation, because the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(read.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(ScriptLineOf(t, events[i]));
        EXPECT_EQ(read[i].type, events[i].type);
        EXPECT_EQ(read[i].button, events[i].button);
        EXPECT_EQ(read[i].key, events[i].key);
        // Touches are compared by their own fields. Key events were built without a position, so
        // for them only the type, button and key are checked.
        if (events[i].type == InputEvent::Type::kTouch) {
            EXPECT_EQ(read[i].touch.fingerId, events[i].touch.fingerId);
            EXPECT_EQ(read[i].touch.phase, events[i].touch.phase);
            EXPECT_EQ(read[i].touch.position, events[i].touch.position);
        } else if (events[i].type != InputEvent::Type::kKeyDown &&
                   events[i].type != InputEvent::Type::kKeyUp) {
            EXPECT_EQ(read[i].position, events[i].position);
        }
    }
    // The F12 press is never released in the list. If its line were read as a one-frame press, a
    // release would still be pending and the script would not be finished.
    EXPECT_TRUE(script.Finished()) << "a held key line is no one-frame press";
    // A quit event has no form in the script format, so it gives an empty string.
    EXPECT_EQ(ScriptLineOf(t, event(InputEvent::Type::kQuit, {})), "");
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (Key k : {Key::kA, Key::kZ, Key::k0, Key::kSpace, Key::kEscape, Key::kF12, Key::kLeft}) {
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    // An unknown name gives kNone and does not throw; refusing it is left to the caller, as the
    // script reader does for "Hyper".
    EXPECT_EQ(KeyFromName("nope"), Key::kNone);
}

TEST_F(InputTest, TheBackKeyAsksToQuit) {
    EXPECT_FALSE(Input::QuitRequested());
    // No StepFrames is needed before the check, because PressKey has already run the frame that
    // handles the key.
    PressKey(Key::kBack);
    EXPECT_TRUE(Input::QuitRequested());
}

}  // namespace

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
        Input::SetSource(nullptr);
        HeadlessFixture::TearDown();
    }
};

TEST_F(InputTest, InjectedPointerAndKeysAreSeenForOneFrame) {
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    PointerDown(540, 1200);
    StepFrames(2);
    PointerMove(600, 1000);
    StepFrames(1);
    EXPECT_EQ(Input::MousePosition(), Vec2(600, 1000));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kMoved);
    PointerUp(600, 1000);
    PressKey(Key::kH);
    StepFrames(1);
    EXPECT_THAT(w->frames, ::testing::ElementsAre("down held touch ", "held touch ", "held touch ",
                                                  "up H touch ", ""));
}

TEST_F(InputTest, ScriptEventsArriveOnTheFrameTheirTimeIsReached) {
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
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, ABadScriptLineNamesItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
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
        {"{\"t\": 1}", "expected \"pointer\" or \"key\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ScriptInputSource::FromText(c.text, "moves.jsonl");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST_F(InputTest, AHugeBadLineIsQuotedShortly) {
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
            EXPECT_LT(std::string(e.what()).size(), 300u) << std::string(e.what()).substr(0, 300);
        }
    }
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (Key k : {Key::kA, Key::kZ, Key::k0, Key::kSpace, Key::kEscape, Key::kF12, Key::kLeft}) {
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("nope"), Key::kNone);
}

TEST_F(InputTest, TheBackKeyAsksToQuit) {
    EXPECT_FALSE(Input::QuitRequested());
    PressKey(Key::kBack);
    EXPECT_TRUE(Input::QuitRequested());
}

}  // namespace

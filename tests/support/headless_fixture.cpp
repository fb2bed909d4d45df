/*
 * Gives each test its own engine on a throwaway data folder and drives it in steps of fixed
 * length. The pointer and key helpers only queue events, so their effect shows after a later step.
 * Tap and PressKey step one frame between press and release and leave the release waiting for the
 * caller's next step.
 */
#include "tests/support/headless_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "game/content/game_content.h"

namespace testing_support {

namespace fs = std::filesystem;

void HeadlessFixture::SetUp() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "kaiyo-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
    // data_dir_ is set only on success, and TearDown skips the removal while it is empty.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary data folder";
    data_dir_ = pattern;
    log_.emplace();
    ASSERT_TRUE(engine::Engine::Init({data_dir_, Seed()}));
}

void HeadlessFixture::TearDown() {
    // The engine stops first, while the log capture and the folder still exist for what it logs
    // and writes on the way out.
    engine::Engine::Shutdown();
    log_.reset();
    std::error_code ec;
    if (!data_dir_.empty()) fs::remove_all(data_dir_, ec);
}

void HeadlessFixture::BootGame() {
    game::RegisterContent();
    engine::Engine::Boot();
}

void HeadlessFixture::Restart() {
    engine::Engine::Shutdown();
    ASSERT_TRUE(engine::Engine::Init({data_dir_, Seed()}));
}

void HeadlessFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Step(kFrameTime);
}

void HeadlessFixture::StepSeconds(double seconds) {
    // Rounds up to whole frames; the small subtraction keeps rounding error from adding one. For
    // example, 0.95 s gives 57 frames and 0.01 s gives one.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6));
    StepFrames(frames);
}

namespace {

engine::InputEvent PointerEvent(engine::InputEvent::Type type, float x, float y, int button) {
    engine::InputEvent e;
    e.type = type;
    e.position = {x, y};
    e.button = button;
    return e;
}

engine::InputEvent KeyEvent(engine::InputEvent::Type type, engine::Key key) {
    engine::InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

}  // namespace

void HeadlessFixture::PointerDown(float x, float y, int button) {
    engine::Input::Inject(PointerEvent(engine::InputEvent::Type::kPointerDown, x, y, button));
}

void HeadlessFixture::PointerUp(float x, float y, int button) {
    engine::Input::Inject(PointerEvent(engine::InputEvent::Type::kPointerUp, x, y, button));
}

void HeadlessFixture::PointerMove(float x, float y) {
    engine::Input::Inject(PointerEvent(engine::InputEvent::Type::kPointerMove, x, y, 0));
}

void HeadlessFixture::Tap(float x, float y) {
    PointerDown(x, y);
    StepFrames(1);
    PointerUp(x, y);
}

void HeadlessFixture::PressKey(engine::Key key) {
    KeyDown(key);
    StepFrames(1);
    KeyUp(key);
}

void HeadlessFixture::KeyDown(engine::Key key) {
    engine::Input::Inject(KeyEvent(engine::InputEvent::Type::kKeyDown, key));
}

void HeadlessFixture::KeyUp(engine::Key key) {
    engine::Input::Inject(KeyEvent(engine::InputEvent::Type::kKeyUp, key));
}

std::string HeadlessFixture::DataPath(const std::string& fileName) const {
    return (fs::path(data_dir_) / fileName).string();
}

}  // namespace testing_support

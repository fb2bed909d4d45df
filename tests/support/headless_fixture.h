#pragma once
// HeadlessFixture: every test gets a fresh engine with its own empty data folder, a fixed
// seed, frames of a fixed length, injected input and the log lines of the test.
//
//   class KitchenTest : public HeadlessFixture {};
//   TEST_F(KitchenTest, CooksAFish) { ...; StepSeconds(3.0); EXPECT_TRUE(log().Contains("...")); }
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace testing_support {

class HeadlessFixture : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    // The seed given to Engine::Init; override to vary it.
    virtual std::uint64_t Seed() const { return 12345; }

    // Registers the game's content and boots it (start-up hooks, then build index 0).
    void BootGame();

    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of frame time have passed.
    void StepSeconds(double seconds);

    // Input, delivered at the start of the next frame. Coordinates are in the 1080x1920
    // reference frame, y down.
    void PointerDown(float x, float y, int button = 0);
    void PointerUp(float x, float y, int button = 0);
    void PointerMove(float x, float y);
    void Tap(float x, float y);      // down this frame, up the next
    void PressKey(engine::Key key);  // down for one frame
    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);

    engine::LogCapture& log() { return *log_; }
    const std::string& dataDir() const { return data_dir_; }
    // A path inside the test's data folder.
    std::string DataPath(const std::string& fileName) const;

    // Shuts the engine down and starts it again on the same data folder, as a player who
    // quits and comes back would (writes are flushed in between).
    void Restart();

private:
    std::string data_dir_;
    std::optional<engine::LogCapture> log_;
};

}  // namespace testing_support

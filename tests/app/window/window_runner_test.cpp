// The window runner end to end: the real game in a window on the test's
// display, ended by its frame limit, leaving a screenshot and a summary.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"
#include "tests/app/window/virtual_display.h"

namespace {

// Gives a test its own working folder, with the process id in the name so that test processes
// running at once do not share files. Within one process the tests reuse the name, so TearDown has
// to remove the folder before the next SetUp.
class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // The skip returns from SetUp here, before dir_ is set. TearDown still runs, and its check
        // for an empty path is what keeps remove_all from being given one.
        if (!test::VirtualDisplay::Ensure(&reason)) GTEST_SKIP() << "no display server: " << reason;
        dir_ = std::filesystem::temp_directory_path() /
               ("kaiyo-window-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(WindowRunnerTest, FrameLimitedRunWritesItsScreenshotAndRenderFigures) {
    app::Options options;
    options.dataDir = (dir_ / "data").string();
    options.frames = 20;
    options.width = 270;
    options.height = 480;
    options.screenshot = (dir_ / "shot.png").string();
    options.summary = (dir_ / "summary.json").string();
    ASSERT_EQ(app::RunWindow(options), 0);

    int w = 0, h = 0, n = 0;
    // The last argument asks for three bytes a pixel whatever the file holds; n receives the
    // file's own channel count.
    unsigned char* png = stbi_load(options.screenshot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr) << "no screenshot at " << options.screenshot;
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    stbi_image_free(png);

    std::ifstream in(options.summary);
    const auto summary = nlohmann::json::parse(in);
    EXPECT_EQ(summary["frames"], 20);
    for (const char* key : {"mean", "p50", "p99", "max"}) {
        EXPECT_GT(summary["render_ms"][key].get<double>(), 0.0) << key;
    }
    EXPECT_GT(summary["fps"].get<double>(), 0.0);
}

// The parent folder of the screenshot does not exist. The exit code is checked with EXPECT, so the
// summary is looked for even when that check fails.
TEST_F(WindowRunnerTest, UnwritableScreenshotFailsTheRunButKeepsTheSummary) {
    app::Options options;
    options.dataDir = (dir_ / "data").string();
    options.frames = 3;
    options.screenshot = (dir_ / "no-such-folder" / "shot.png").string();
    options.summary = (dir_ / "summary.json").string();
    EXPECT_NE(app::RunWindow(options), 0);
    EXPECT_TRUE(std::filesystem::exists(options.summary));
}

// F3 from an input script opens the overlay as the window's own key does: the top-left corner
// of the frame turns into the overlay's dark box.
TEST_F(WindowRunnerTest, ScriptedF3OpensTheOverlay) {
    const std::filesystem::path script = dir_ / "f3.jsonl";
    // The stream is a temporary: it is closed, and its text flushed, at the end of this statement,
    // before a run opens the script.
    std::ofstream(script) << "{\"t\": 0.1, \"key\": \"F3\"}\n";
    // Plays the same run with or without the script and counts the dark pixels in the corner.
    // ASSERT cannot be used in a lambda that returns a value, hence the early return of 0.
    auto darkCorner = [&](bool withScript) {
        app::Options options;
        // Separate data folders, so the second run does not start from what the first one saved.
        options.dataDir = (dir_ / (withScript ? "with" : "without")).string();
        options.frames = 20;
        options.width = 540;
        options.height = 960;
        if (withScript) options.script = script.string();
        options.screenshot = (dir_ / "corner.png").string();
        EXPECT_EQ(app::RunWindow(options), 0);
        int w = 0, h = 0, n = 0;
        unsigned char* png = stbi_load(options.screenshot.c_str(), &w, &h, &n, 3);
        EXPECT_NE(png, nullptr);
        if (!png) return 0;
        int dark = 0;
        for (int y = 8; y < 60; ++y) {
            for (int x = 8; x < 100; ++x) {
                // Rows are packed, three bytes a pixel, so pixel (x, y) starts at (y * w + x) * 3.
                const unsigned char* p = png + (y * w + x) * 3;
                dark += p[0] + p[1] + p[2] < 80;  // the box, darker than any scene
            }
        }
        stbi_image_free(png);
        return dark;
    };
    const int without = darkCorner(false);
    const int with = darkCorner(true);
    // The patch is 92 x 52, or 4784 pixels; the overlay must darken 2000 more of them than the
    // scene does.
    EXPECT_GT(with, without + 2000) << "without " << without << ", with " << with;
}

}  // namespace

// The executable: its flags and the run summary.
#include <fstream>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/run_summary.h"
#include "app/runner.h"
#include "app/session.h"
#include "engine/core/summary_fields.h"
#include "game/content/asset_file.h"
#include "tests/support/headless_fixture.h"

namespace {

// The flags come without the program name, which is put in front here as argv[0]. An empty result
// means the program may go on, and a number is its exit code. No null pointer follows the last
// argument, as it would in main, so the parser has to go by the count.
std::optional<int> Parse(std::vector<const char*> args, app::Options& out) {
    args.insert(args.begin(), "kaiyo");
    return app::ParseOptions(static_cast<int>(args.size()), args.data(), out);
}

TEST(OptionsTest, EveryFlagOfTheCommandLineIsRead) {
    app::Options o;
    EXPECT_EQ(Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "120", "--seed", "9",
                     "--summary", "s.json", "--log", "k.log", "--screenshot", "a.png", "--width",
                     "540", "--height", "960", "--autoplay", "--touch-only"},
                    o),
              std::nullopt);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.frames, 120);
    // Stays empty because the run was limited in frames; the two limits exclude each other, as the
    // bad flags below show.
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.summary, "s.json");
    EXPECT_EQ(o.log, "k.log");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.touchOnly);
    EXPECT_EQ(o.scene, "boot");
    app::Options s;
    EXPECT_EQ(Parse({"--seconds", "2.5", "--scene", "extras"}, s), std::nullopt);
    EXPECT_EQ(s.seconds, 2.5);
    EXPECT_EQ(s.scene, "extras");
}

TEST(OptionsTest, BadFlagsExitWithCodeTwo) {
    // Numbers have to be valid as a whole: 1e3 is refused rather than read as 1, and the
    // twenty-digit seed is too large for 64 bits. Paths in folders that do not exist are refused
    // here too, before a run starts.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "ten"},
        {"--frames", "0"},
        {"--seconds", "-1"},
        {"--frames", "10", "--seconds", "2"},
        {"--width", "800"},
        {"--unknown"},
        {"--seed"},
        {"--script", "/no/such/file.jsonl"},
        {"--seed", "-1"},
        {"--seed", "99999999999999999999"},
        {"--seed", "1e3"},
        {"--data-dir", ""},
        {"--summary", "/no/such/folder/s.json"},
        {"--screenshot", "/no/such/folder/a.png"},
        {"--log", "/no/such/folder/k.log"},
        {"--scene", "sea"},
        {"--scene", "extras", "--autoplay"},
        {"--scene", "extras", "--record", "r.json"},
    };
    for (const auto& args : bad) {
        app::Options o;
        EXPECT_EQ(Parse(args, o), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
    app::Options help;
    // Help also ends the program, so it returns a code, but zero for success.
    EXPECT_EQ(Parse({"--help"}, help), 0);
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so it needs an array it can change,
        // not a string literal.
        char pattern[] = "/tmp/kaiyo-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    nlohmann::json ReadJson(const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
    std::string dir_;
};

TEST_F(RunTest, HeadlessRunWritesItsSummary) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir_ + "/data";
    o.frames = 120;
    o.summary = dir_ + "/s.json";
    ASSERT_EQ(app::RunHeadless(o), 0);
    const auto s = ReadJson(o.summary);
    EXPECT_EQ(s["frames"], 120);
    EXPECT_EQ(s["game_seconds"], 2.0);
    for (const char* key : {"mean", "p50", "p99", "max"}) {
        EXPECT_TRUE(s["logic_ms"][key].is_number()) << key;
    }

    // The limit in frames has to go before one in seconds is set. The first run's summary is
    // overwritten, and 2 seconds at 60 steps a second must come to 120 frames again.
    o.frames.reset();
    o.seconds = 2.0;
    ASSERT_EQ(app::RunHeadless(o), 0);
    EXPECT_EQ(ReadJson(o.summary)["frames"], 120);
}

TEST_F(RunTest, TouchOnlyKeepsKeysAndTheSecondaryButtonFromTheGame) {
    // The T key's dollars and the secondary button's fish, then a tap that starts play.
    const std::string script = dir_ + "/aids.jsonl";
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it.
    std::ofstream(script) << "{\"t\": 3.0, \"key\": \"T\"}\n"
                             "{\"t\": 3.2, \"pointer\": \"down\", \"x\": 540, \"y\": 1200}\n"
                             "{\"t\": 3.3, \"pointer\": \"up\", \"x\": 540, \"y\": 1200}\n"
                             "{\"t\": 4.0, \"pointer\": \"down\", \"button\": 1, \"x\": 9, "
                             "\"y\": 9}\n"
                             "{\"t\": 4.1, \"pointer\": \"up\", \"button\": 1, \"x\": 9, "
                             "\"y\": 9}\n";
    // The two runs differ in touchOnly, with a data folder each so that one run's save does not
    // reach the other. EXPECT is used since a fatal ASSERT cannot return from a lambda that gives
    // a value.
    auto run = [&](bool touchOnly, const std::string& name) {
        app::Options o;
        o.headless = true;
        o.dataDir = dir_ + "/" + name;
        o.seconds = 6.0;
        o.script = script;
        o.touchOnly = touchOnly;
        o.summary = dir_ + "/" + name + ".json";
        EXPECT_EQ(app::RunHeadless(o), 0);
        std::ifstream save(o.dataDir + "/gamedata.json");
        const auto data = nlohmann::json::parse(save);
        return std::pair{ReadJson(o.summary)["money"].get<std::int64_t>(),
                         data["restaurantPlayerData"]["totalFishAvailableList"].size()};
    };
    const auto [moneyWithAids, fishWithAids] = run(false, "keyboard");
    const auto [money, fish] = run(true, "touch");
    // Both runs get the same tap, so the difference in money is what the T key gives.
    EXPECT_EQ(moneyWithAids, money + 1000);
    EXPECT_GT(fishWithAids, 0u);
    EXPECT_EQ(fish, 0u);
}

TEST_F(RunTest, ABadScriptStopsStartUpWithItsLineNumber) {
    const std::string script = dir_ + "/input.jsonl";
    // The first line is valid and the second is not, so the expected :2: shows that lines are
    // counted from one.
    std::ofstream(script) << "{\"t\": 0, \"key\": \"H\"}\n{\"t\": 1, \"pointer\": \"sideways\"}\n";
    app::Options o;
    o.headless = true;
    o.dataDir = dir_ + "/data";
    o.frames = 1;
    o.script = script;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless(o), 1);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr("input.jsonl:2:"));
}

// Runs on a copy of the shipped assets with one value replaced.
class BrokenAssetRunTest : public RunTest {
protected:
    void TearDown() override {
        // The variable belongs to the whole process, so it has to be cleared or later tests would
        // look for assets in a folder that is gone.
        unsetenv("KAIYO_ASSETS_DIR");
        RunTest::TearDown();
    }
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = dir_ + "/assets/" + file;
        std::ifstream in(path);
        std::string text(std::istreambuf_iterator<char>(in), {});
        // Fails the test when the text to replace is no longer in the asset, instead of running on
        // an unchanged file. ASSERT leaves just this helper, and the first match alone is
        // replaced.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(path, std::ios::trunc) << text;
    }
};

TEST_F(BrokenAssetRunTest, ABrokenLevelAssetEndsTheRunWithCodeOneNamingTheFileAndPath) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"restaurant_floor.json", "\"dishCapacity\": 5", "\"dishCapacity\": \"five\"",
         "assets/restaurant_floor.json: $.player.dishCapacity: expected a whole number"},
        {"restaurant_service.json", "\"customers\"", "\"guests\"",
         "assets/restaurant_service.json: $: missing \"customers\""},
        {"restaurant_floor.json", "\"convertingTime\": 1.0", "\"convertingTime\": 1e400",
         "assets/restaurant_floor.json: not valid JSON: number overflow"},
        {"level_shell.json", "[30, 19]", "[500, 19]",
         "assets/level_shell.json: $.floor.size: must be at most 200 m"},
        {"dive.json", "\"timeToOpenSail\": 3", "\"timeToOpenSail\": \"three\"",
         "assets/dive.json: $.sail.timeToOpenSail: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh copy of the shipped files for each case.
        unsetenv("KAIYO_ASSETS_DIR");
        // With the variable cleared, Directory() gives the shipped folder rather than the copy
        // being removed here.
        std::filesystem::remove_all(dir_ + "/assets");
        std::filesystem::copy(game::content::AssetFile::Directory(), dir_ + "/assets",
                              std::filesystem::copy_options::recursive);
        setenv("KAIYO_ASSETS_DIR", (dir_ + "/assets").c_str(), 1);
        Replace(c.file, c.from, c.to);
        app::Options o;
        o.headless = true;
        o.dataDir = dir_ + "/data";
        o.seconds = 10.0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::RunHeadless(o), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_THAT(err, ::testing::HasSubstr(c.message));
        // A complaint repeated each frame would go well past this.
        EXPECT_LT(err.size(), 1000u) << "said once and briefly";
    }
}

TEST_F(RunTest, ARunWhoseLastStateCannotBeSavedSaysSoOnceAndExitsWithCodeThree) {
    // A folder with this name stops a file of the same name from being opened for writing, so
    // saving fails without any change to permissions.
    std::filesystem::create_directories(dir_ + "/data/gamedata.json.tmp");
    app::Options o;
    o.headless = true;
    o.dataDir = dir_ + "/data";
    o.seconds = 300.0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless(o), app::Session::kExitUnsaved);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr("the last progress could not be saved: gamedata.json"));
    std::size_t lines = 0;
    // Counts the occurrences, going on one character after each hit. However often saving fails in
    // 300 game seconds, one report is expected.
    for (std::size_t at = err.find("Could not save"); at != std::string::npos;
         at = err.find("Could not save", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << err;
}

TEST(RunSummaryTest, GameKeysFollowTheFrameStatistics) {
    engine::SummaryFields::Set("state", [] { return "GAME_PLAY_STARTED"; });
    engine::SummaryFields::Set("money", [] { return 1500; });
    // A field whose function throws is left out of the summary, and the others stay. The return
    // type is written out because a body that just throws would deduce void.
    engine::SummaryFields::Set(
        "broken", []() -> nlohmann::ordered_json { throw std::runtime_error("gone"); });
    engine::SummaryFields::Set("state", [] { return "GAME_PLAY_PAUSED"; });  // replaces
    const auto s = app::BuildRunSummary(4, 0.0666, {1.0, 2.0, 3.0, 10.0});
    // The fields are shared by the whole process, so they are cleared before another test builds a
    // summary.
    engine::SummaryFields::Clear();
    std::vector<std::string> keys;
    for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
    EXPECT_THAT(keys,
                ::testing::ElementsAre("frames", "game_seconds", "logic_ms", "state", "money"));
    EXPECT_EQ(s["state"], "GAME_PLAY_PAUSED");
    EXPECT_DOUBLE_EQ(s["logic_ms"]["mean"].get<double>(), 4.0);
    // Percentiles are taken from the measured values, not interpolated: the median of 1, 2, 3 and
    // 10 is 2 rather than 2.5, and the 99th is the largest.
    EXPECT_DOUBLE_EQ(s["logic_ms"]["p50"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(s["logic_ms"]["p99"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(s["logic_ms"]["max"].get<double>(), 10.0);
}

}  // namespace

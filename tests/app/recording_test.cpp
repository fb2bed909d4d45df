// Recordings: what they hold, what is refused, and replays that run in a folder of their own.
#include "app/recording.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"
#include "app/session.h"
#include "app/version.h"
#include "engine/core/log.h"
#include "game/content/asset_file.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads in binary so that two files can be compared byte for byte. A file that cannot be opened
// comes back as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the missing parent folders first and replaces whatever the file held. The temporary stream
// closes at the end of its statement, so the bytes can be read back straight after the call.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Parsing throws on a missing or empty file, so a run that wrote no summary fails the test here.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The summary without the figures that time the machine.
nlohmann::json WithoutTiming(nlohmann::json summary) {
    // Erasing a key the summary lacks does nothing, so one list serves every summary. The
    // parameter is a copy, and the caller's summary keeps its figures.
    for (const char* key : {"logic_ms", "render_ms", "fps"}) summary.erase(key);
    return summary;
}

std::string Header(const std::string& version = app::kGameVersion,
                   const std::string& dataFiles = "[]") {
    return R"({"kaiyo_recording": 1, "version": ")" + version + R"(", "seed": 5, "data_files": )" +
           dataFiles + "}\n";
}

constexpr const char* kFrame = "{\"dt\": 0.0166}\n";

// One pointer press on the first frame it is asked.
struct OnePress : engine::InputSource {
    // The time is ignored; `done` keeps the later frames' polls from adding a second press.
    void Poll(double, std::vector<engine::InputEvent>& events) override {
        if (done) return;
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::kPointerDown;
        // Both fractions are exact in binary, so the position can be compared for equality after
        // its trip through the recording's text.
        e.position = {540.5f, 1200.25f};
        events.push_back(e);
        done = true;
    }
    bool done = false;
};

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kaiyo-recording-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// A round trip: a data folder and three frames go in through the Recorder, come out through
// Replay, and the files are written to a second folder and compared with the first.
TEST_F(RecordingTest, TheDataFolderTheSeedTheFramesAndTheInputTravelWhole) {
    const fs::path data = dir_ / "data";
    WriteFile(data / "gamedata.json", "{\"totalCoin\": 12}\n");
    WriteFile(data / "saves" / "slot.json", "é ünïcode\n");
    // The length is given because the bytes include a zero, at which a string made from the bare
    // literal would end after one byte.
    WriteFile(data / "raw.bin", std::string("\xff\x00\xfe\x01", 4));  // not UTF-8
    const fs::path recording = data / "run.jsonl";                    // left out of itself
    WriteFile(recording, "an older recording");

    app::Recorder recorder;
    std::string error;
    // The folder is read before the recorder opens its file, while run.jsonl still holds the older
    // text. Naming it as the second argument keeps it out; otherwise it would be a fourth name in
    // the list checked below.
    const app::RunStart start{42, "0123456789abcdef",
                              app::ReadDataFolder(data.string(), recording.string())};
    ASSERT_TRUE(recorder.Open(recording.string(), start, &error)) << error;
    OnePress press;
    recorder.SetSource(&press);
    // These steps have no exact decimal or binary form that is short, so they show whether a float
    // survives being written as text: the deltas read back are compared with EXPECT_EQ, without
    // tolerance.
    const float deltas[] = {1.0f / 60.0f, 0.0213f, 0.1f};
    double time = 0.0;
    std::vector<engine::InputEvent> passed;
    for (float delta : deltas) {
        // The frame is begun before its input is polled, since a recording with input ahead of its
        // first frame is refused on reading.
        recorder.BeginFrame(delta);
        time += delta;
        recorder.Poll(time, passed);
    }
    ASSERT_EQ(passed.size(), 1u) << "the game gets the source's input";
    // The count must be that of the frames begun, here 3: a recording whose end line counts
    // differently is refused.
    ASSERT_TRUE(recorder.Close(3, &error)) << error;

    const app::Replay replay = app::Replay::FromFile(recording.string());
    EXPECT_EQ(replay.start().seed, 42u);
    EXPECT_EQ(replay.start().assets, "0123456789abcdef");
    EXPECT_EQ(replay.warning(), "");
    ASSERT_EQ(replay.frameCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(replay.Delta(i), deltas[i]);
    std::vector<std::string> names;
    for (const auto& file : replay.start().files) names.push_back(file.name);
    // ElementsAre checks the order too: sorted by name, with paths relative to the folder, and
    // run.jsonl absent.
    EXPECT_THAT(names, ::testing::ElementsAre("gamedata.json", "raw.bin", "saves/slot.json"));

    const fs::path fresh = dir_ / "fresh";
    ASSERT_TRUE(app::WriteDataFolder(fresh.string(), replay.start().files, &error)) << error;
    for (const char* name : {"gamedata.json", "raw.bin", "saves/slot.json"}) {
        EXPECT_EQ(ReadFile(fresh / name), ReadFile(data / name)) << name;
    }

    app::Replay input = app::Replay::FromFile(recording.string());
    std::vector<engine::InputEvent> events;
    // The press was recorded in the first poll, when the time was just the first delta, so polling
    // at that same time must already give it out.
    input.Poll(deltas[0], events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, engine::InputEvent::Type::kPointerDown);
    EXPECT_EQ(events[0].position, engine::Vec2(540.5f, 1200.25f));
}

TEST_F(RecordingTest, DataFileNamesThatWouldLeaveTheFolderAreRefused) {
    // Two levels down, so that `../outside.json` and `saves/../../outside.json` would both land in
    // `deep`, still inside the test's own folder, where they can be looked for and are removed
    // afterwards.
    const fs::path fresh = dir_ / "deep" / "fresh";
    for (const char* name : {"../outside.json", "/tmp/kaiyo-absolute.json",
                             "saves/../../outside.json", "", "./x", "saves/.."}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(app::WriteDataFolder(fresh.string(), {{name, "x"}}, &error));
        EXPECT_THAT(error, HasSubstr("outside the data folder"));
        // Each name is tried by the second way in as well: a recording's header, where `dump`
        // quotes it as JSON. Here the refusal must come from reading alone, before a folder is
        // involved.
        const std::string files =
            R"([{"name": )" + nlohmann::json(std::string(name)).dump() + R"(, "text": "x"}])";
        try {
            app::Replay::FromText(Header(app::kGameVersion, files) + kFrame, "r.jsonl");
            ADD_FAILURE() << "accepted";
        } catch (const app::RecordingError& e) {
            EXPECT_THAT(e.what(), HasSubstr("outside the data folder"));
        }
    }
    // An error message is not enough: a file written before the refusal would show up here.
    EXPECT_FALSE(fs::exists(dir_ / "deep" / "outside.json"));
    EXPECT_FALSE(fs::exists(dir_ / "outside.json"));
    EXPECT_FALSE(fs::exists("/tmp/kaiyo-absolute.json"));
}

TEST_F(RecordingTest, DamagedOrForeignRecordingsAreRefusedSayingWhy) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string h = Header();
    const Case cases[] = {
        {"", "r.jsonl is not a recording of this game (it is empty)"},
        {"{\"kaiyo_recording\": 1", "(it holds no whole line)"},
        {"{\"t\": 0, \"key\": \"H\"}\n", "is not a recording of this game"},
        {R"({"kaiyo_recording": 2, "version": "x"})"
         "\n",
         "in another form (2)"},
        {Header("0.0.1-old"), "was recorded by version \"0.0.1-old\" of the game"},
        {R"({"kaiyo_recording": 1, "version": ")" + std::string(app::kGameVersion) + "\"}\n",
         "r.jsonl:1: the header has no seed; the recording is damaged"},
        {Header(app::kGameVersion, R"([{"name": "a.bin", "base64": "!!!"}])"),
         "the data file a.bin has no readable contents"},
        {h + "{\"t\": 0, \"key\": \"H\"}\n", "r.jsonl:2: input before the first frame"},
        {h + kFrame + "garbage\n" + kFrame,
         "r.jsonl:3: not a JSON object; the recording is damaged"},
        {h + kFrame + "{\"t\": 0.01, \"pointer\": \"sideways\"}\n",
         "r.jsonl:3: \"pointer\" must be"},
        {h + kFrame + "{\"dt\": -1}\n", "r.jsonl:3: a frame line"},
        {h + kFrame + "{\"end\": 5}\n", "r.jsonl:3: the end line does not count the frames"},
        {h + kFrame + "{\"end\": 1}\n" + kFrame, "r.jsonl:4: a line follows the end line"},
    };
    // Reached only if nothing was thrown, ADD_FAILURE catches a recording that was accepted. Each
    // message is matched as a part of the error, so it needs to hold only the telling words, with
    // the line number where there is one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            app::Replay::FromText(c.text, "r.jsonl");
            ADD_FAILURE() << "accepted";
        } catch (const app::RecordingError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(RecordingTest, AHostileRecordingIsRefusedInAShortMessage) {
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    const std::string huge(5'000'000, 'v');
    const std::string texts[] = {
        deep + "\n",
        R"({"kaiyo_recording": )" + deep + "}\n",
        R"({"kaiyo_recording": 1, "version": ")" + huge + "\"}\n",
        R"({"kaiyo_recording": ")" + huge + "\"}\n",
        Header() + kFrame + "{\"dt\": 1e400}\n",
        Header() + kFrame + deep + "\n",
    };
    // The texts run to five million characters, yet the error must stay under 300: a message that
    // quoted the version or the form in full would fail. The failure output is cut to 300
    // characters for the same reason.
    for (const std::string& text : texts) {
        try {
            app::Replay::FromText(text, "r.jsonl");
            ADD_FAILURE() << "accepted";
        } catch (const app::RecordingError& e) {
            EXPECT_LT(std::string(e.what()).size(), 300u) << std::string(e.what()).substr(0, 300);
        }
    }
}

TEST_F(RecordingTest, ARecordingCutShortPlaysItsWholeFramesWithAWarning) {
    const std::string h = Header();
    const app::Replay cut =
        app::Replay::FromText(h + kFrame + kFrame + kFrame + "{\"dt\": 0.0", "r.jsonl");
    EXPECT_EQ(cut.frameCount(), 3);
    EXPECT_THAT(cut.warning(), HasSubstr("r.jsonl is cut off in line 5"));
    EXPECT_THAT(cut.warning(), HasSubstr("replaying its 3 whole frames"));
    const app::Replay unended = app::Replay::FromText(h + kFrame + kFrame, "r.jsonl");
    EXPECT_EQ(unended.frameCount(), 2);
    EXPECT_THAT(unended.warning(), HasSubstr("has no end line"));
}

// Puts the program's name in front, as in a real argv. No value means the options were accepted
// and the game may go on; otherwise the value is the exit code, 2 for refused options and 0 for
// `--version`.
std::optional<int> Parse(std::vector<const char*> args, app::Options& out) {
    args.insert(args.begin(), "kaiyo");
    return app::ParseOptions(static_cast<int>(args.size()), args.data(), out);
}

TEST_F(RecordingTest, AReplayTakesItsSeedAndInputFromTheRecordingAlone) {
    const std::string file = (dir_ / "r.jsonl").string();
    // The file must exist, as a replay of a missing one is refused while the options are parsed; a
    // header alone is enough at this stage.
    WriteFile(file, Header());
    app::Options ok;
    EXPECT_EQ(Parse({"--replay", file.c_str(), "--headless", "--summary", "s.json"}, ok),
              std::nullopt);
    EXPECT_EQ(ok.replay, file);
    app::Options record;
    EXPECT_EQ(Parse({"--record", "r.jsonl", "--autoplay", "--seed", "3"}, record), std::nullopt);
    EXPECT_EQ(record.record, "r.jsonl");
    const std::vector<std::vector<const char*>> bad = {
        {"--replay", file.c_str(), "--seed", "1"},
        {"--replay", file.c_str(), "--autoplay"},
        {"--replay", file.c_str(), "--script", file.c_str()},
        {"--replay", file.c_str(), "--record", "again.jsonl"},
        {"--replay", "/no/such/recording.jsonl"},
    };
    for (const auto& args : bad) {
        app::Options o;
        // Googletest allows one stderr capture at a time, so each round must end its own before
        // the next begins. The check between them is an EXPECT, which does not leave the loop
        // early.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse(args, o), 2) << args[2];
        testing::internal::GetCapturedStderr();
    }
    app::Options version;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--version"}, version), 0);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(app::kGameVersion));
}

// Headless runs: the recording is on disk while the run goes, and a replay plays it again
// from its own copy of the data, whatever the player's folder holds by then.
class ReplayRunTest : public RecordingTest {
protected:
    // The summary goes beside the data folder, not into it, so it neither travels in a recording
    // nor fills a folder that a replay needs empty.
    app::Options Headless(const fs::path& data, const std::string& summary) {
        app::Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.summary = (dir_ / summary).string();
        return o;
    }
};

TEST_F(ReplayRunTest, AReplayPlaysTheRecordedRunFromItsOwnCopyOfTheSave) {
    const fs::path player = dir_ / "player";
    // The recorded run must start from a save that is not empty. From a fresh start, a replay that
    // lost the recorded files could still match.
    app::Options earlier = Headless(player, "earlier.json");
    earlier.autoplay = true;
    earlier.seconds = 40.0;
    ASSERT_EQ(app::RunHeadless(earlier), 0);  // a restaurant under way

    app::Options played = Headless(player, "played.json");
    played.autoplay = true;
    played.seconds = 30.0;
    // The replay below is given no seed, autoplay or length, so matching this run means it took
    // them from the recording.
    played.seed = 77;
    played.record = (dir_ / "run.jsonl").string();
    ASSERT_EQ(app::RunHeadless(played), 0);
    const auto after = app::ReadDataFolder(player.string());

    app::Options replay = Headless(dir_ / "fresh", "replayed.json");
    replay.dataDir = (dir_ / "fresh").string();
    replay.replay = played.record;
    {
        engine::LogCapture log;
        ASSERT_EQ(app::RunHeadless(replay), 0);
        EXPECT_FALSE(log.Contains("design data")) << "the same assets";
    }
    EXPECT_EQ(WithoutTiming(ReadJson(replay.summary)), WithoutTiming(ReadJson(played.summary)));
    EXPECT_EQ(ReadFile(dir_ / "fresh" / "gamedata.json"), ReadFile(player / "gamedata.json"))
        << "the replay ends with the save the recorded run ended with";
    // Guards against two runs that agree only because nothing happened in them.
    EXPECT_GT(ReadJson(replay.summary)["money"].get<int>(), 0);

    // The player's own folder is never a replay's.
    app::Options intoPlayers = Headless(player, "refused.json");
    intoPlayers.replay = played.record;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless(intoPlayers), 2);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("new or empty folder"));
    const auto untouched = app::ReadDataFolder(player.string());
    // An ASSERT, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(untouched.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(untouched[i].name, after[i].name);
        EXPECT_EQ(untouched[i].bytes, after[i].bytes) << after[i].name;
    }
}

TEST_F(ReplayRunTest, ARunKilledWhileRecordingLeavesEveryFrameItPlayed) {
    app::Options o = Headless(dir_ / "data", "unused.json");
    o.summary.clear();
    o.autoplay = true;
    o.record = (dir_ / "run.jsonl").string();
    {
        app::Session session;
        ASSERT_TRUE(session.Start(o));
        for (int i = 0; i < 200; ++i) session.Step(session.FrameDelta(1.0f / 60.0f));
        // Read while the run still goes, as after a kill.
        const app::Replay sofar = app::Replay::FromFile(o.record);
        // All 200 frames must be readable before Finish is called, so frame lines cannot wait in
        // memory for the end of the run.
        EXPECT_EQ(sofar.frameCount(), 200);
        EXPECT_THAT(sofar.warning(), HasSubstr("has no end line"));
        session.Finish();
    }
    EXPECT_EQ(app::Replay::FromFile(o.record).warning(), "");

    // Cut inside its last line, it still replays up to there, with a warning.
    std::string text = ReadFile(o.record);
    // Four bytes take the newline and the tail of the end line. The frame lines stay whole, so the
    // replay still counts 200 frames.
    text.resize(text.size() - 4);
    WriteFile(o.record, text);
    app::Options replay = Headless(dir_ / "fresh", "replayed.json");
    replay.replay = o.record;
    {
        engine::LogCapture log;
        ASSERT_EQ(app::RunHeadless(replay), 0);
        EXPECT_TRUE(log.Contains("is cut off in line"));
    }
    EXPECT_EQ(ReadJson(replay.summary)["frames"], 200);

    // Damaged inside, it is refused.
    text.insert(text.find("{\"dt\""), "not json\n");
    WriteFile(o.record, text);
    // A new folder is needed, since the replay above filled `fresh` and a folder in use is refused
    // with code 2, not the 1 expected here.
    replay.dataDir = (dir_ / "fresh2").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless(replay), 1);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("run.jsonl:2: not a JSON object; the recording is damaged"));
    EXPECT_FALSE(fs::exists(replay.dataDir)) << "nothing set up for a refused replay";
}

TEST_F(ReplayRunTest, OtherDesignDataAreWarnedOfButReplayed) {
    app::Options played = Headless(dir_ / "data", "played.json");
    played.autoplay = true;
    played.frames = 120;
    played.record = (dir_ / "run.jsonl").string();
    ASSERT_EQ(app::RunHeadless(played), 0);

    // The same design with one more line break: read alike, but not the same files.
    const fs::path assets = dir_ / "assets";
    // Works on a copy, so the line break added below never touches the real assets.
    fs::copy(game::content::AssetFile::Directory(), assets, fs::copy_options::recursive);
    std::ofstream(assets / "restaurant_floor.json", std::ios::app) << "\n";
    ::setenv("KAIYO_ASSETS_DIR", assets.c_str(), 1);
    app::Options replay = Headless(dir_ / "fresh", "replayed.json");
    replay.replay = played.record;
    engine::LogCapture log;
    // An EXPECT, so that a failed run still reaches the unsetenv below and later tests in this
    // process do not read the copied assets.
    EXPECT_EQ(app::RunHeadless(replay), 0);
    ::unsetenv("KAIYO_ASSETS_DIR");
    EXPECT_TRUE(log.Contains("was recorded with other design data (assets/)"));
    EXPECT_EQ(WithoutTiming(ReadJson(replay.summary)), WithoutTiming(ReadJson(played.summary)));
}

}  // namespace

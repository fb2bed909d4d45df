// The data folder: atomic whole-file writes off the frame, and the stored settings.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/core/engine.h"
#include "engine/core/storage.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class StorageTest : public testing_support::HeadlessFixture {
protected:
    // Goes around Files on purpose: ReadText also returns text that is still queued, while this
    // shows what has reached the disk. A file that cannot be opened gives an empty string.
    std::string ReadDisk(const std::string& name) {
        std::ifstream in(DataPath(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteDisk(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the test goes on.
        std::ofstream(DataPath(name), std::ios::binary) << text;
    }
    std::vector<std::string> FilesInDataDir() {
        std::vector<std::string> names;
        // A directory is listed in no particular order. The sort lets tests compare whole lists
        // and pick files by index.
        for (auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileAndSaysSo) {
    ASSERT_TRUE(Files::WriteTextNow("gamedata.json", "{\"money\": 10}"));
    // The temporary file cannot be created where a folder stands in its way.
    fs::create_directory(DataPath("gamedata.json.tmp"));
    // okReported starts as true, so finding it false later proves that the callback ran and passed
    // the failure on.
    bool reported = false, okReported = true;
    Files::WriteText("gamedata.json", "{\"money\": 99}", [&](bool ok, const std::string&) {
        reported = true;
        okReported = ok;
    });
    // Flush waits for the writer, but the callback is delivered by a frame, so both steps are
    // needed before the result can be checked.
    Files::Flush();
    StepFrames(1);  // completions arrive on the main thread
    EXPECT_TRUE(reported);
    EXPECT_FALSE(okReported);
    EXPECT_EQ(Files::FailedWrites(), 1u);
    // The new text goes to the .tmp name first, so a failure there never touches the finished
    // file.
    EXPECT_EQ(ReadDisk("gamedata.json"), "{\"money\": 10}");
    EXPECT_TRUE(log().Contains("Could not save gamedata.json"));

    fs::remove(DataPath("gamedata.json.tmp"));
    Files::WriteText("gamedata.json", "{\"money\": 99}");
    Files::Flush();
    EXPECT_EQ(ReadDisk("gamedata.json"), "{\"money\": 99}");
    EXPECT_THAT(FilesInDataDir(), ::testing::ElementsAre("gamedata.json")) << "no temporary left";
}

TEST_F(StorageTest, QueuedWritesLandInOrderAndTheNewestTextWins) {
    // The queue gets 200 texts for one name; the last has i = 199, hence "save 199" both from
    // ReadText and on disk.
    for (int i = 0; i < 200; ++i) Files::WriteText("gamedata.json", "save " + std::to_string(i));
    Files::WriteText("other.json", "other");
    // Reads see what was handed over, even before the writer got to it.
    EXPECT_EQ(Files::ReadText("gamedata.json"), "save 199");
    Files::Flush();
    EXPECT_EQ(ReadDisk("gamedata.json"), "save 199");
    EXPECT_EQ(ReadDisk("other.json"), "other");
}

TEST_F(StorageTest, ShutdownWritesEverythingStillQueued) {
    Files::WriteText("gamedata.json", "last words");
    // No Flush comes before this, so the shutdown inside Restart has to write what is queued.
    Restart();
    EXPECT_EQ(Files::ReadText("gamedata.json"), "last words");
}

TEST_F(StorageTest, NamesOutsideTheDataFolderAreRefused) {
    // The last name starts inside the folder but climbs out: "a/.." leads back to the folder
    // itself and the next ".." goes above it.
    for (const char* name : {"../escape.json", "/tmp/abs.json", "", "a/../../b"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(Files::WriteTextNow(name, "x", &error));
        EXPECT_THAT(error, ::testing::HasSubstr("not a file name inside the data folder"));
        EXPECT_FALSE(Files::ReadText(name));
    }
    // A subfolder is allowed, and the test does not create "saves" beforehand.
    EXPECT_TRUE(Files::WriteTextNow("saves/slot1.json", "ok"));
    EXPECT_EQ(Files::ReadText("saves/slot1.json"), "ok");
}

TEST_F(StorageTest, MissingFileReadsEmptyWithAReason) {
    std::string error;
    EXPECT_FALSE(Files::ReadText("nothing.json", &error));
    // The reason has to name the file, so that a log line made from it is of use.
    EXPECT_THAT(error, ::testing::HasSubstr("nothing.json"));
    EXPECT_FALSE(Files::Exists("nothing.json"));
}

TEST_F(StorageTest, SettingsKeepTheirTypesAcrossARestart) {
    Settings::SetInt("COIN_SYSTEM", 1500);
    Settings::SetFloat("volume", 0.25f);
    Settings::SetString("__FirstTimeOpeningCheck", "done");
    Settings::SetInt("gone", 1);
    Settings::DeleteKey("gone");
    // Without this frame the values would rest on what shutdown does, and the test is about the
    // write at the frame's end.
    StepFrames(1);  // settings are written at the end of the frame
    Restart();
    EXPECT_EQ(Settings::GetInt("COIN_SYSTEM"), 1500);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("__FirstTimeOpeningCheck"), "done");
    EXPECT_FALSE(Settings::HasKey("gone"));
    // A value of another type reads as the fallback.
    EXPECT_EQ(Settings::GetInt("__FirstTimeOpeningCheck", -1), -1);
    // The stored 1500 is not turned into text; the caller gets its own fallback.
    EXPECT_EQ(Settings::GetString("COIN_SYSTEM", "none"), "none");
    EXPECT_EQ(Settings::GetInt("missing", 7), 7);
}

TEST_F(StorageTest, ACorruptSettingsFileIsKeptAsideNotOverwritten) {
    // The engine reads the settings when it starts, so the damaged file is put in place while it
    // is down.
    Engine::Shutdown();
    WriteDisk("settings.json", "{\"COIN_SYSTEM\": 12");  // cut off mid-write by some other tool
    ASSERT_TRUE(Engine::Init({dataDir(), 1}));
    EXPECT_FALSE(Settings::HasKey("COIN_SYSTEM"));
    EXPECT_TRUE(log().Contains("kept it as settings.json.corrupt-"));
    std::vector<std::string> names = FilesInDataDir();
    // A single file means settings.json was moved to the new name. In the next test the file is
    // copied instead and stays where it was.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], ::testing::MatchesRegex(R"(settings\.json\.corrupt-[0-9]{8}T[0-9]{6}Z)"));
    EXPECT_EQ(ReadDisk(names[0]), "{\"COIN_SYSTEM\": 12");

    Settings::SetInt("COIN_SYSTEM", 5);
    StepFrames(1);
    Files::Flush();
    // The new settings.json now stands beside the kept one.
    EXPECT_EQ(FilesInDataDir().size(), 2u);
    EXPECT_EQ(ReadDisk(names[0]), "{\"COIN_SYSTEM\": 12") << "the kept copy stays as it was";
}

TEST_F(StorageTest, AValueInAnotherFormReadsAsTheDefaultAfterTheFileIsCopiedAside) {
    Engine::Shutdown();
    // One usable value and three that are not: "0" is a string, 1e39 is beyond the largest float
    // of about 3.4e38, and 1.5 is not whole. 1000.0 is accepted as the whole number 1000.
    const std::string text =
        R"({"COIN_SYSTEM": "0", "COIN_SYSTEM_lowBits": 1000.0, "volume": 1e39, "x": 1.5})";
    WriteDisk("settings.json", text);
    ASSERT_TRUE(Engine::Init({dataDir(), 1}));
    EXPECT_EQ(Settings::GetInt("COIN_SYSTEM_lowBits"), 1000) << "a whole number written as a float";
    EXPECT_TRUE(FilesInDataDir().size() == 1u) << "nothing to keep aside yet";
    EXPECT_EQ(Settings::GetInt("COIN_SYSTEM", 1), 1);
    EXPECT_EQ(Settings::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(Settings::GetInt("x", 3), 3);
    // Three reads have failed by now, yet the file is copied aside once and not once per bad
    // value.
    EXPECT_EQ(log().Count("kept a copy of the file as settings.json.corrupt-"), 1);
    EXPECT_TRUE(log().Contains("COIN_SYSTEM holds string \"0\", not a whole number"));
    // The game may now write its defaults: the file as it was is kept.
    Settings::SetInt("COIN_SYSTEM", 0);
    StepFrames(1);
    Files::Flush();
    const std::vector<std::string> names = FilesInDataDir();
    ASSERT_EQ(names.size(), 2u);
    // "settings.json" sorts before the longer name that begins with it, so index 1 is the copy. It
    // must match the original text byte for byte.
    EXPECT_EQ(ReadDisk(names[1]), text);
    // The fallback is 1, so a 0 can only come from the stored value.
    EXPECT_EQ(Settings::GetInt("COIN_SYSTEM", 1), 0);
}

TEST_F(StorageTest, AnUnreadableSettingsFileIsKeptAsideAndSavingGoesOn) {
    Engine::Shutdown();
    // A folder under the settings name stands in for a file that cannot be read. It has to be
    // moved away before a real file can be written there.
    fs::create_directory(DataPath("settings.json"));  // opens, but reads nothing
    ASSERT_TRUE(Engine::Init({dataDir(), 1}));
    EXPECT_TRUE(log().Contains("kept it as settings.json.corrupt-"));
    Settings::SetInt("__InitilaCash", 1);
    StepFrames(1);
    Files::Flush();
    // The layout is checked exactly: two spaces of indent, one key to a line and a newline at the
    // end.
    EXPECT_EQ(ReadDisk("settings.json"), "{\n  \"__InitilaCash\": 1\n}\n");
}

TEST_F(StorageTest, AFailedSettingsWriteIsTriedAgainUntilItLands) {
    fs::create_directory(DataPath("settings.json.tmp"));
    Settings::SetInt("__FirstTimeOpeningCheck", 1);
    StepFrames(1);
    Files::Flush();
    // The flush makes the attempt fail; this frame lets the main thread learn of it.
    StepFrames(1);
    EXPECT_FALSE(Files::IsSaved("settings.json"));
    EXPECT_EQ(log().Count("Could not save settings.json"), 1);
    fs::remove(DataPath("settings.json.tmp"));
    // Steps just past the retry delay. Nothing is set again, so the value that lands comes from
    // the write that failed earlier.
    StepSeconds(Files::kRetrySeconds + 0.1);
    Files::Flush();
    StepFrames(1);
    EXPECT_TRUE(Files::IsSaved("settings.json"));
    EXPECT_EQ(ReadDisk("settings.json"), "{\n  \"__FirstTimeOpeningCheck\": 1\n}\n");
    EXPECT_EQ(log().Count("works again"), 1);
}

TEST_F(StorageTest, AFileLargerThanItsBoundIsRefusedUnread) {
    WriteDisk("big.json", std::string(2000, 'x'));
    std::string error;
    EXPECT_FALSE(Files::ReadText("big.json", &error, 1000));
    EXPECT_THAT(error, ::testing::HasSubstr("2000 bytes, more than the 1000"));
    // The bound is inclusive: 2000 bytes pass a limit of 2000. A null error pointer means that the
    // caller wants no reason.
    EXPECT_EQ(Files::ReadText("big.json", nullptr, 2000)->size(), 2000u);
}

TEST_F(StorageTest, SettingsAreWrittenOnlyWhenSomethingChanged) {
    StepFrames(3);
    Files::Flush();
    // Three frames with nothing set must not even create the file.
    EXPECT_FALSE(fs::exists(DataPath("settings.json")));
    Settings::SetInt("a", 1);
    StepFrames(1);
    Files::Flush();
    EXPECT_TRUE(fs::exists(DataPath("settings.json")));
}

}  // namespace

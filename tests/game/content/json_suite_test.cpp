// Every file of a public JSON conformance suite, given to every loader of outside text: the save,
// the settings, an input script and each asset. Each meets a clear short message or a sound
// reading: never a crash, never a stuck start, never a lost file.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/storage.h"
#include "game/content/asset_file.h"
#include "game/content/game_content.h"
#include "game/framework/savefile_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

namespace fs = std::filesystem;

// A message a person reads in one glance.
constexpr std::size_t kShortMessage = 400;

struct SuiteFile {
    std::string name;
    std::string text;
};

// Binary mode keeps every byte as it is, which the whole-file comparisons below depend on. A file
// that cannot be opened reads as empty text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The suite is read from disk on the first call and shared by the tests after that. Without
// KAIYO_SOURCE_DIR the path is taken from the working directory.
const std::vector<SuiteFile>& Suite() {
    static const std::vector<SuiteFile> files = [] {
        const char* source = std::getenv("KAIYO_SOURCE_DIR");
        const fs::path dir =
            fs::path(source ? source : ".") / "tests/data/json-test-suite/test_parsing";
        std::vector<SuiteFile> out;
        for (const auto& entry : fs::directory_iterator(dir)) {
            out.push_back({entry.path().filename(), ReadAll(entry.path())});
        }
        // Directory iteration has no set order; sorting gives each run the same sequence.
        std::sort(out.begin(), out.end(),
                  [](const SuiteFile& a, const SuiteFile& b) { return a.name < b.name; });
        return out;
    }();
    return files;
}

class JsonSuiteTest : public testing_support::HeadlessFixture {
protected:
    std::vector<std::string> Names(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            const std::string name = entry.path().filename();
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens the file.
        std::ofstream(DataPath(name), std::ios::binary | std::ios::trunc) << text;
    }
    // Run at the end of each round, so that the next one can expect exactly one kept copy.
    void RemoveKeptCopies() {
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                fs::remove_all(entry.path());
            }
        }
    }
    // Every line the loader said about it is short.
    void ExpectShortLines() {
        // Clearing the log afterwards makes the next round judge only its own lines; the exact
        // count of "was not loaded" relies on that.
        for (const std::string& line : log().lines()) EXPECT_LT(line.size(), kShortMessage);
        log().Clear();
    }
};

TEST_F(JsonSuiteTest, TheSuiteIsThere) {
    // With an empty suite the loops below would pass without checking anything.
    EXPECT_GT(Suite().size(), 300u);
}

TEST_F(JsonSuiteTest, AsTheSaveEachFileIsReadOrKeptAsideWhole) {
    framework_test::StartLocator();
    game::SavefileManager* saves = game::ZorvikTools::Instance()->savefileManager.Get();
    for (const SuiteFile& f : Suite()) {
        SCOPED_TRACE(f.name);
        // Flushed before the new text is written, so that a write left from the previous round
        // cannot land on top of it.
        engine::Files::Flush();
        Write("gamedata.json", f.text);
        saves->LoadGameData();
        engine::Files::Flush();
        const auto kept = Names("gamedata.json.corrupt-");
        // No kept copy means the loader accepted the text. The suite starts the names of files a
        // parser must reject with 'n'. Valid JSON may still be refused as a save, so a kept copy
        // is allowed for any name.
        if (kept.empty()) {
            EXPECT_NE(f.name[0], 'n') << "a broken file read as a save";
            // Comparing inside EXPECT_TRUE keeps the raw bytes of a test file out of the failure
            // output.
            EXPECT_TRUE(ReadAll(DataPath("gamedata.json")) == f.text) << "a read save changed";
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_TRUE(ReadAll(DataPath(kept[0])) == f.text) << "the kept copy differs";
            EXPECT_EQ(log().Count("was not loaded"), 1);
        }
        ExpectShortLines();
        RemoveKeptCopies();
    }
}

TEST_F(JsonSuiteTest, AsTheSettingsEachFileIsReadOrKeptAsideWhole) {
    for (const SuiteFile& f : Suite()) {
        SCOPED_TRACE(f.name);
        Write("settings.json", f.text);
        Restart();
        // Read every key in every form, as the game may.
        for (const char* key : {"COIN_SYSTEM", "COIN_SYSTEM_lowBits", "a", "", "__InitilaCash"}) {
            // The results are dropped on purpose: what matters is that a missing key or a value of
            // another type does not throw.
            engine::Settings::GetInt(key);
            engine::Settings::GetFloat(key);
            engine::Settings::GetString(key);
        }
        // A new value gives the settings something to save, so the check for the kept copy comes
        // after the broken text could have been replaced.
        engine::Settings::SetInt("written", 1);
        StepFrames(1);
        engine::Files::Flush();
        const auto kept = Names("settings.json.corrupt-");
        if (kept.empty()) {
            EXPECT_NE(f.name[0], 'n') << "broken settings read";
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_TRUE(ReadAll(DataPath(kept[0])) == f.text) << "the kept copy differs";
        }
        ExpectShortLines();
        RemoveKeptCopies();
        fs::remove(DataPath("settings.json"));
    }
}

TEST_F(JsonSuiteTest, AsAnInputScriptEachFileReadsOrIsRefusedWithItsLine) {
    for (const SuiteFile& f : Suite()) {
        SCOPED_TRACE(f.name);
        try {
            // Both outcomes pass, but a refusal must be a std::runtime_error whose message starts
            // with the file's name and a colon.
            engine::ScriptInputSource::FromText(f.text, f.name);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(f.name + ":", 0), 0u) << e.what();
            EXPECT_LT(std::string(e.what()).size(), kShortMessage);
        }
    }
}

// Each asset in turn is replaced by each file of the suite: start-up stops, or the level fails
// to build, with one short message naming the asset.
TEST_F(JsonSuiteTest, AsEachAssetEachFileStopsTheGameNamingTheAsset) {
    // The shipped directory is looked up before the variable below points the loader at the copy;
    // the test overwrites files only in the copy.
    const fs::path shipped = game::content::AssetFile::Directory();
    const fs::path copy = fs::path(dataDir()) / "assets";
    fs::copy(shipped, copy, fs::copy_options::recursive);
    setenv("KAIYO_ASSETS_DIR", copy.c_str(), 1);
    std::vector<std::string> assets;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().extension() == ".json") assets.push_back(entry.path().filename());
    }
    ASSERT_GE(assets.size(), 3u);
    for (const std::string& asset : assets) {
        for (const SuiteFile& f : Suite()) {
            SCOPED_TRACE(asset + " as " + f.name);
            std::ofstream(copy / asset, std::ios::binary | std::ios::trunc) << f.text;
            Restart();
            std::string failure;
            try {
                // A bad asset can show itself in two ways: the boot throws AssetError, or the
                // level fails to build some frames later and the scene manager holds the message.
                // The loop ends at the first message or after 200 frames.
                BootGame();
                // The boot scene loads the level after a second and a half.
                for (int i = 0; i < 200 && engine::SceneManager::BuildFailure().empty(); ++i) {
                    StepFrames(1);
                }
                failure = engine::SceneManager::BuildFailure();
            } catch (const game::content::AssetError& e) {
                failure = e.what();
            }
            // Even the suite's valid files must fail here, since none of them is a usable asset.
            // If the game starts normally, `failure` stays empty and this check fails.
            EXPECT_EQ(failure.rfind("assets/" + asset + ": ", 0), 0u) << failure;
            EXPECT_LT(failure.size(), kShortMessage);
        }
        // The asset is restored before the next one is broken, so only one is wrong at a time and
        // the message has to name that one.
        fs::copy_file(shipped / asset, copy / asset, fs::copy_options::overwrite_existing);
    }
    unsetenv("KAIYO_ASSETS_DIR");
}

}  // namespace

// The stored settings: any settings.json is read, or kept aside whole before anything may
// overwrite it; every value reads in every form without a crash.
#include <filesystem>
#include <fstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Makes the scratch folder on the first call and points the engine's files at it. The static's
// initialiser runs once per process, so all inputs share one folder. mkdtemp writes the chosen
// name over the six X's, so the pattern is a writable string.
const std::string& DataDir() {
    static const std::string dir = [] {
        std::string pattern = (fs::temp_directory_path() / "kaiyo-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fuzz::Broken("no temporary folder");
        engine::Files::SetDataDir(pattern);
        engine::Log::SetStderrLevel(engine::LogLevel::kError);
        return pattern;
    }();
    return dir;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = DataDir();
    // Leftovers must go first: a copy kept from an earlier input with the same text would pass the
    // check below for this one.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const std::string text = fuzz::Text(data, size);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before Load
    // reads them.
    std::ofstream(dir / "settings.json", std::ios::binary) << text;
    engine::Settings::Load();
    for (const char* key :
         {"COIN_SYSTEM", "COIN_SYSTEM_lowBits", "COIN_SYSTEM_highBits", "a", ""}) {
        engine::Settings::GetInt(key);
        engine::Settings::GetFloat(key);
        engine::Settings::GetString(key);
    }
    engine::Settings::SetInt("COIN_SYSTEM", 0);
    engine::Settings::Save();
    engine::Files::Flush();
    // Whatever was on disk is kept whole as a copy, or every value of it is still there.
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The name alone is not enough; the copy must match the input byte for byte.
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0 &&
            ReadAll(entry.path()) == text) {
            engine::Settings::Clear();
            return 0;
        }
    }
    // No copy was kept, so the input must have been a readable object.
    const auto original = engine::ParseJson(text, nullptr);
    if (!original || !original->is_object()) fuzz::Broken("an unreadable file was not kept");
    const auto now = engine::ParseJson(ReadAll(dir / "settings.json"), nullptr);
    if (!now) fuzz::Broken("the game wrote settings it cannot read");
    // The comparison runs one way: keys added by the save are fine. {"a":1,"COIN_SYSTEM":5} may
    // come back with COIN_SYSTEM 0, but a must still be 1.
    for (auto it = original->begin(); it != original->end(); ++it) {
        if (it.key() != "COIN_SYSTEM" && (!now->contains(it.key()) || (*now)[it.key()] != *it)) {
            fuzz::Broken("the value of a key was lost without a copy");
        }
    }
    engine::Settings::Clear();
    return 0;
}

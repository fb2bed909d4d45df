/*
 * Converts the whole progress record to JSON text and back, and decides what to play on when the
 * file is missing or bad. LoadGameData sends both read failures and exceptions from FromText to
 * KeepUnreadableFileAside. A fresh record is saved at once unless the bad file had to stay in
 * place. The file calls here take kFileName; saveFile only appears in log messages.
 */
#include "game/framework/savefile_manager.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "game/framework/record_json.h"

namespace game {

void SavefileManager::Awake() {
    saveFile = engine::Files::PathOf(kFileName);
}

std::string SavefileManager::ToText(const GameplayData& gameplayData) {
    std::string text;
    WriteText(gameplayData, text);
    return text;
}

void SavefileManager::WriteText(const GameplayData& gameplayData, std::string& out) {
    WriteRecordJson(gameplayData, out);
    // Added after WriteRecordJson because that call empties `out` first.
    out += '\n';
}

GameplayData SavefileManager::FromText(const std::string& text) {
    std::string error;
    const auto j = engine::ParseJson(text, &error, {kMaxFileBytes, 32});
    if (!j) throw RecordFormatError("not JSON: " + error);
    GameplayData data;
    RecordFromJson(*j, data);
    // Must follow RecordFromJson, which overwrites the fields and checks their types and numeric
    // ranges, not the record's own limits.
    data.ClampCounts();
    return data;
}

GameplayData SavefileManager::LoadGameData() {
    if (!engine::Files::Exists(kFileName)) {
        GameplayData fresh;
        engine::Log::Error("============ New Gamedata Created============'\n'Path:" + saveFile);
        SaveGameData(fresh);
        return fresh;
    }
    std::string error;
    const std::optional<std::string> text =
        engine::Files::ReadText(kFileName, &error, kMaxFileBytes);
    if (!text) return KeepUnreadableFileAside("it could not be read: " + error);
    // Catches every standard exception, not just RecordFormatError, so no such failure while
    // parsing ends the load without a record.
    try {
        return FromText(*text);
    } catch (const std::exception& e) {
        return KeepUnreadableFileAside(std::string("it is not a save record: ") + e.what());
    }
}

GameplayData SavefileManager::KeepUnreadableFileAside(const std::string& problem) {
    const std::string aside = engine::Files::CorruptName(kFileName);
    // The move has to succeed before the fresh record is saved, because that save goes to the same
    // file name.
    if (engine::Files::MoveAside(kFileName, aside)) {
        engine::Log::Error("Save file " + saveFile + " was not loaded (" + problem +
                           "); kept it as " + engine::Files::PathOf(aside) +
                           " and started a fresh record.");
        GameplayData fresh;
        SaveGameData(fresh);
        return fresh;
    }
    savingBlocked_ = true;
    engine::Log::Error("Save file " + saveFile + " was not loaded (" + problem +
                       ") and could not be moved aside; playing on a fresh record without "
                       "saving, so the file is not overwritten.");
    return GameplayData{};
}

void SavefileManager::SaveGameData(const GameplayData& gameplayData) {
    if (savingBlocked_) return;
    WriteText(gameplayData, text_);
    engine::Files::WriteText(kFileName, text_);
}

bool SavefileManager::IsSaved() const {
    // While blocked, SaveGameData drops its records, so the answer is false whatever the storage
    // reports for the name.
    return !savingBlocked_ && engine::Files::IsSaved(kFileName);
}

}  // namespace game

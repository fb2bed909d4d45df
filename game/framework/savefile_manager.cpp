#include "game/framework/savefile_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "game/framework/record_json.h"

namespace game {

void SavefileManager::Awake() {
    saveFile = engine::Files::PathOf(kFileName);
}

std::string SavefileManager::ToText(const GameplayData& gameplayData) {
    return RecordToJson(gameplayData).dump(2) + "\n";
}

GameplayData SavefileManager::FromText(const std::string& text) {
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw RecordFormatError(std::string("not JSON: ") + e.what());
    }
    GameplayData data;
    RecordFromJson(j, data);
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
    const std::optional<std::string> text = engine::Files::ReadText(kFileName, &error);
    if (!text) return KeepUnreadableFileAside("it could not be read: " + error);
    try {
        return FromText(*text);
    } catch (const RecordFormatError& e) {
        return KeepUnreadableFileAside(std::string("it is not a save record: ") + e.what());
    }
}

GameplayData SavefileManager::KeepUnreadableFileAside(const std::string& problem) {
    // A copy kept aside earlier in the same second is never replaced.
    std::string aside = engine::Files::CorruptName(kFileName);
    for (int n = 2; engine::Files::Exists(aside); ++n) {
        aside = engine::Files::CorruptName(kFileName) + "-" + std::to_string(n);
    }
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
    CancelInvoke("retry");  // this newer record supersedes a pending retry
    Write(ToText(gameplayData));
}

void SavefileManager::Write(std::string text) {
    const std::uint64_t sequence = ++writeSequence_;
    engine::Ref<SavefileManager> self(this);
    engine::Files::WriteText(kFileName, text,
                             [self, sequence, text](bool ok, const std::string& error) {
                                 if (SavefileManager* m = self.Get()) {
                                     m->OnWriteDone(sequence, ok, error, text);
                                 }
                             });
}

void SavefileManager::OnWriteDone(std::uint64_t sequence, bool ok, const std::string& error,
                                  const std::string& text) {
    // Only the newest write decides whether the record on disk is current.
    if (sequence != writeSequence_) return;
    completedSequence_ = sequence;
    if (ok) {
        if (lastWriteFailed_) engine::Log::Info("Saving " + saveFile + " works again.");
        lastWriteFailed_ = false;
        retryDelay_ = kRetrySeconds;
        return;
    }
    if (!lastWriteFailed_) {
        engine::Log::Error("Saving " + saveFile + " failed (" + error +
                           "); the previous save is kept and saving is tried again.");
    }
    lastWriteFailed_ = true;
    Invoke("retry", retryDelay_, [this, text] { Write(text); });
    retryDelay_ = std::min(retryDelay_ * 2.0f, kMaxRetrySeconds);
}

}  // namespace game

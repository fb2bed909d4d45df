#pragma once
// SavefileManager: reads and writes gamedata.json in the data folder, whole-file.
//
// A save file that exists but cannot be read or parsed, is too large, or holds a value of the
// wrong type is never overwritten: it is kept aside as gamedata.json.corrupt-<UTC time> and the
// game goes on with a fresh record. A write that fails leaves the previous file as it was
// (writes replace the file atomically) and the data folder tries it again; a failure is never
// reported as success.
#include <cstddef>
#include <string>

#include "engine/core/behaviour.h"
#include "game/framework/gameplay_data.h"

namespace game {

class SavefileManager : public engine::Behaviour {
public:
    static constexpr const char* kFileName = "gamedata.json";
    // Far above any record the game writes; a larger file is not a save.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    std::string saveFile;  // the full path, set at activation

    void Awake() override;

    // The record in the file; a default record when there is none (then written at once).
    GameplayData LoadGameData();
    // Queues the whole record to replace the file.
    void SaveGameData(const GameplayData& gameplayData);

    // False while the newest record handed to SaveGameData is not known to be on disk.
    bool IsSaved() const;
    // True when an unreadable file could not be moved aside: saving stays off for this run
    // rather than overwrite it.
    bool SavingBlocked() const { return savingBlocked_; }

    // The JSON text of a record, and the record of a JSON text (throws RecordFormatError).
    static std::string ToText(const GameplayData& gameplayData);
    // The same text, written into `out` (its room reused).
    static void WriteText(const GameplayData& gameplayData, std::string& out);
    static GameplayData FromText(const std::string& text);

private:
    GameplayData KeepUnreadableFileAside(const std::string& problem);

    bool savingBlocked_ = false;
    std::string text_;  // the last record's text, kept so the next one reuses its room
};

}  // namespace game

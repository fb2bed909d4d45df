#pragma once
// SavefileManager: reads and writes gamedata.json in the data folder, whole-file.
//
// A save file that exists but cannot be read or parsed is never overwritten: it is kept aside
// as gamedata.json.corrupt-<UTC time> and the game goes on with a fresh record. A write that
// fails leaves the previous file as it was (writes replace the file atomically) and is tried
// again; a failure is never reported as success.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "game/framework/gameplay_data.h"

namespace game {

class SavefileManager : public engine::Behaviour {
public:
    static constexpr const char* kFileName = "gamedata.json";
    // A failed write is tried again after kRetrySeconds, then twice as long each time up to
    // kMaxRetrySeconds, while the disk refuses it.
    static constexpr float kRetrySeconds = 2.0f;
    static constexpr float kMaxRetrySeconds = 60.0f;

    std::string saveFile;  // the full path, set at activation

    void Awake() override;

    // The record in the file; a default record when there is none (then written at once).
    GameplayData LoadGameData();
    // Queues the whole record to replace the file.
    void SaveGameData(const GameplayData& gameplayData);

    // False while the newest record handed to SaveGameData is not known to be on disk.
    bool IsSaved() const { return completedSequence_ == writeSequence_ && !lastWriteFailed_; }
    bool LastWriteFailed() const { return lastWriteFailed_; }
    // True when an unreadable file could not be moved aside: saving stays off for this run
    // rather than overwrite it.
    bool SavingBlocked() const { return savingBlocked_; }

    // The JSON text of a record, and the record of a JSON text (throws RecordFormatError).
    static std::string ToText(const GameplayData& gameplayData);
    static GameplayData FromText(const std::string& text);

private:
    GameplayData KeepUnreadableFileAside(const std::string& problem);
    void Write(std::string text);
    void OnWriteDone(std::uint64_t sequence, bool ok, const std::string& error,
                     const std::string& text);

    std::uint64_t writeSequence_ = 0;      // of the newest queued write
    std::uint64_t completedSequence_ = 0;  // of the newest write that reported back
    bool lastWriteFailed_ = false;
    bool savingBlocked_ = false;
    float retryDelay_ = kRetrySeconds;
};

}  // namespace game

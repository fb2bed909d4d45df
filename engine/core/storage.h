#pragma once
// The data folder: whole-file text reads and atomic writes, and the stored settings.
//
// Writes are handed to a writer thread and leave the frame at once. The thread writes in order;
// when several texts for one file are waiting, only the newest is written. Each write goes to a
// temporary file that is flushed, synced and renamed over the old one, so a crash or a failed
// write never leaves a half-written file. A file that could not be written is tried again from
// the frame (after kRetrySeconds, then twice as long each time up to kMaxRetrySeconds) until a
// write lands; the log says once when saving stops working and once when it works again.
// Flush() waits for everything; Shutdown flushes too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    static constexpr std::size_t kMaxReadBytes = 1u << 20;
    static constexpr double kRetrySeconds = 2.0;
    static constexpr double kMaxRetrySeconds = 60.0;

    // --data-dir, else $XDG_DATA_HOME/kaiyo-kitchen, else ~/.local/share/kaiyo-kitchen.
    static std::string DefaultDataDir();
    static bool SetDataDir(const std::string& dir);  // created if missing; false if it cannot be
    static const std::string& DataDir();
    static std::string PathOf(const std::string& fileName);

    static bool Exists(const std::string& fileName);
    // File names are relative to the data folder ("gamedata.json", "saves/a.json"); absolute
    // names and ".." are refused. Reads see texts still waiting to be written.
    // The whole text, or nullopt if the file is missing, unreadable or larger than maxBytes
    // (see error).
    static std::optional<std::string> ReadText(const std::string& fileName,
                                               std::string* error = nullptr,
                                               std::size_t maxBytes = kMaxReadBytes);
    // Queues a write of a copy of `text`; `done(ok, error)` runs on the main thread in a later
    // frame if given.
    static void WriteText(const std::string& fileName, std::string_view text,
                          std::function<void(bool ok, const std::string& error)> done = {});
    // Writes now on the calling thread (start-up and shutdown only). False with error on failure.
    static bool WriteTextNow(const std::string& fileName, const std::string& text,
                             std::string* error = nullptr);
    // Renames a file aside (for example a corrupt save); false if it could not.
    static bool MoveAside(const std::string& fileName, const std::string& newName);
    // Copies a file aside and leaves it in place; false if it could not.
    static bool CopyAside(const std::string& fileName, const std::string& newName);
    // "<fileName>.corrupt-YYYYMMDDTHHMMSSZ" for the current UTC time.
    static std::string CorruptName(const std::string& fileName);
    static void Flush();  // waits for every queued write
    // Flushes, tries each failing file once more, delivers completions and stops the writer
    // thread. False when a file's newest text could not be written (see UnsavedFiles).
    static bool Shutdown();
    // Once a frame: runs finished `done` callbacks and queues the retries that are due.
    static void Tick(double unscaledTime);
    // True when the newest text given for the file is on disk.
    static bool IsSaved(const std::string& fileName);
    // "gamedata.json (cannot create ...: No space left on device)" for each file whose newest
    // text is not on disk; kept after Shutdown until the next SetDataDir.
    static std::vector<std::string> UnsavedFiles();
    static std::uint64_t FailedWrites();  // attempts that failed since start
};

// Stored settings: int, float and string values by key, in settings.json in the data folder.
// Every change is queued for writing at the end of the frame.
class Settings {
public:
    // Reads settings.json. A file that cannot be read or parsed is moved aside as
    // settings.json.corrupt-<UTC time>, a line is logged, and the settings start empty.
    static void Load();
    // A value stored in another form than asked for (a string where a whole number is wanted)
    // reads as the fallback, after the file as it was has been copied aside once.
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();   // queues a write if anything changed
    static void Clear();  // forgets the in-memory values (tests)
};

}  // namespace engine

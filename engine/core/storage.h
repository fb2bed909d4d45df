#pragma once
// The data folder: whole-file text reads and atomic writes, and the stored settings.
//
// Writes are handed to a writer thread and leave the frame at once. The thread writes in order;
// when several texts for one file are waiting, only the newest is written. Each write goes to a
// temporary file that is flushed, synced and renamed over the old one, so a crash or a failed
// write never leaves a half-written file. Flush() waits for everything; Shutdown flushes too.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    // --data-dir, else $XDG_DATA_HOME/kaiyo-kitchen, else ~/.local/share/kaiyo-kitchen.
    static std::string DefaultDataDir();
    static bool SetDataDir(const std::string& dir);  // created if missing; false if it cannot be
    static const std::string& DataDir();
    static std::string PathOf(const std::string& fileName);

    static bool Exists(const std::string& fileName);
    // File names are relative to the data folder ("gamedata.json", "saves/a.json"); absolute
    // names and ".." are refused. Reads see texts still waiting to be written.
    // The whole text, or nullopt if the file is missing or unreadable (see error).
    static std::optional<std::string> ReadText(const std::string& fileName,
                                               std::string* error = nullptr);
    // Queues a write; `done(ok, error)` runs on the main thread in a later frame if given.
    static void WriteText(const std::string& fileName, std::string text,
                          std::function<void(bool ok, const std::string& error)> done = {});
    // Writes now on the calling thread (start-up and shutdown only). False with error on failure.
    static bool WriteTextNow(const std::string& fileName, const std::string& text,
                             std::string* error = nullptr);
    // Renames a file aside (for example a corrupt save); false if it could not.
    static bool MoveAside(const std::string& fileName, const std::string& newName);
    // "<fileName>.corrupt-YYYYMMDDTHHMMSSZ" for the current UTC time.
    static std::string CorruptName(const std::string& fileName);
    static void Flush();                  // waits for every queued write
    static void Shutdown();               // flushes, delivers completions, stops the writer thread
    static void DeliverCompletions();     // runs finished `done` callbacks; the engine calls it
    static std::uint64_t FailedWrites();  // count since start, for tests and the summary
};

// Stored settings: int, float and string values by key, in settings.json in the data folder.
// Every change is queued for writing at the end of the frame.
class Settings {
public:
    // Reads settings.json. A file that cannot be parsed is moved aside as a corrupt copy, a line
    // is logged, and the settings start empty.
    static void Load();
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

#pragma once
// The log: plain lines with a level, sent to every sink. Sinks: stderr, a file, and a capture
// that tests read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::kDebug, line); }
    static void Info(std::string_view line) { Write(LogLevel::kInfo, line); }
    static void Warning(std::string_view line) { Write(LogLevel::kWarning, line); }
    static void Error(std::string_view line) { Write(LogLevel::kError, line); }

    static int AddSink(Sink sink);  // returns an id for RemoveSink
    static void RemoveSink(int id);
    static void SetStderrLevel(LogLevel minimum);   // the stderr sink; kError by default
    static bool OpenFile(const std::string& path);  // a file sink with every level
    static void CloseFile();
    static std::string_view LevelName(LogLevel level);  // "DEBUG", "INFO", "WARN", "ERROR"
};

// Keeps every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int sink_id_;
    std::vector<std::string> lines_;
};

}  // namespace engine

/*
 * Sends each log line to stderr, to an optional file and to the registered sinks, all held in one
 * process-wide state behind one mutex. Only stderr filters by level; the file and the sinks get
 * every line. LogCapture is itself a sink: it registers on construction, stores the lines it is
 * handed and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct LogState {
    // Recursive because sinks run with the lock held and may call back into Log on the same
    // thread, which a plain mutex does not allow.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::kError;
    std::ofstream file;
};

LogState& State() {
    static auto* state = new LogState();  // usable from any destructor at exit
    return *state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()),
                     LevelName(level).data(), static_cast<int>(line.size()), line.data());
    }
    if (s.file.is_open()) {
        s.file << LevelName(level) << ' ' << line << '\n';
        s.file.flush();  // the last lines before a crash are the ones that matter
    }
    if (s.sinks.empty()) return;
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and a removed one is not handed out again, so a late RemoveSink cannot
    // hit a newer sink.
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrLevel(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = minimum;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An ofstream that is already open refuses a second open, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file.is_open()) State().file.close();
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::kDebug:
            return "DEBUG";
        case LogLevel::kInfo:
            return "INFO";
        case LogLevel::kWarning:
            return "WARN";
        case LogLevel::kError:
            return "ERROR";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

LogCapture::LogCapture() {
    sink_id_ = Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        // Counts matching lines, not matches: "abab" holds "ab" twice but adds 1. An empty text
        // matches every line.
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine

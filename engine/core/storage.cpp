#include "engine/core/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Done = std::function<void(bool, const std::string&)>;

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes `text` to `path` so that the file is either the old one or the new one, never a mix.
bool WriteAtomically(const std::string& path, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp + ": " + ErrnoText());
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = ErrnoText();
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write " + temp + ": " + why);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const std::string why = ErrnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot sync " + temp + ": " + why);
    }
    if (::close(fd) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return fail("cannot close " + temp + ": " + why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return fail("cannot replace " + path + ": " + why);
    }
    // The rename itself must reach the disk too.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

struct Job {
    std::string name;  // as the game gave it, for messages
    std::string path;
    std::string text;
    std::vector<Done> dones;
};

// A file whose newest text could not be written: tried again from the frame until it lands.
struct Failing {
    std::string name;
    std::string text;
    std::string error;
    double delay = Files::kRetrySeconds;
    std::optional<double> nextTry;  // set by the first Tick after the failure
};

// The writer thread and its queue. One waiting job per file: a newer text replaces the
// waiting one, so only the newest is written. Written jobs are kept with their texts' room and
// serve the next writes, and the paths of the names written are kept, so saving the same file
// again and again allocates nothing on the caller's thread.
struct Writer {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Job> queue;                                  // a job or two: one per file at most
    std::vector<Job> spare;                                  // written jobs, for the next writes
    std::vector<std::pair<std::string, std::string>> paths;  // valid names and their paths
    std::optional<Job> current;
    bool stop = false;
    std::thread thread;
    std::mutex writeMutex;  // one write at a time, whichever thread does it
    std::vector<std::function<void()>> completions;
    std::uint64_t failed = 0;
    std::map<std::string, Failing> failing;  // by path
    bool reportedStop = false;  // "stopped working" was said and "works again" is still due

    ~Writer() { Stop(); }

    void Start() {
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex);
        stop = false;
    }

    bool Waiting(const std::string& path) const {
        return std::any_of(queue.begin(), queue.end(),
                           [&](const Job& job) { return job.path == path; });
    }

    // Under the lock, after an attempt to write `job`: one line when saving stops working, one
    // when every file has landed again, nothing for the retries in between.
    void Record(const Job& job, bool ok, const std::string& error) {
        if (ok) {
            failing.erase(job.path);
            if (failing.empty() && reportedStop) {
                reportedStop = false;
                const std::string dir = fs::path(job.path).parent_path().string();
                completions.push_back([dir] {
                    Log::Info("Saving to " + dir + " works again; every file is written.");
                });
            }
            return;
        }
        ++failed;
        auto [it, added] = failing.try_emplace(job.path);
        Failing& f = it->second;
        f.name = job.name;
        f.text = job.text;
        f.error = error;
        f.nextTry.reset();
        if (!added) f.delay = std::min(f.delay * 2.0, Files::kMaxRetrySeconds);
        if (!reportedStop) {
            reportedStop = true;
            const std::string name = job.name;
            completions.push_back([name, error] {
                Log::Error("Could not save " + name + " (" + error +
                           "); the previous file is kept and saving is tried again.");
            });
        }
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and everything is written
            current = std::move(queue.front());
            queue.erase(queue.begin());
            lock.unlock();
            std::string error;
            bool ok;
            {
                std::lock_guard write(writeMutex);
                ok = WriteAtomically(current->path, current->text, &error);
            }
            lock.lock();
            // A newer text already waiting decides what the file will be; this one is stale.
            if (ok || !Waiting(current->path)) Record(*current, ok, error);
            for (auto& done : current->dones) {
                completions.push_back([done, ok, error] { done(ok, error); });
            }
            current->dones.clear();
            spare.push_back(std::move(*current));
            current.reset();
            idle.notify_all();
        }
    }

    // Under the lock: an empty job at the end of the queue, a written one if there is one.
    Job& NewJob() {
        if (spare.empty()) return queue.emplace_back();
        queue.push_back(std::move(spare.back()));
        spare.pop_back();
        return queue.back();
    }

    // Under the lock: the path of a name seen before in this data folder, or nullptr.
    const std::string* KnownPath(const std::string& fileName) const {
        for (const auto& [name, path] : paths) {
            if (name == fileName) return &path;
        }
        return nullptr;
    }

    void Flush() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return queue.empty() && !current; });
    }
};

Writer& TheWriter() {
    // A static, so its destructor writes whatever is still queued when the process exits.
    static Writer writer;
    return writer;
}

void RunCompletions(std::vector<std::function<void()>>& ready) {
    for (auto& call : ready) {
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a write completion: ") + e.what());
        }
    }
}

void RunCompletions(Writer& w) {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(w.mutex);
        ready.swap(w.completions);
    }
    RunCompletions(ready);
}

std::string& DataDirPath() {
    static std::string dir;
    return dir;
}

// A plain relative name inside the data folder.
bool ValidName(const std::string& fileName, std::string* error) {
    const fs::path p(fileName);
    bool ok = !fileName.empty() && p.is_relative();
    for (const auto& part : p) {
        if (part == "..") ok = false;
    }
    if (!ok && error) *error = "not a file name inside the data folder: \"" + fileName + "\"";
    return ok;
}

}  // namespace

std::string Files::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "kaiyo-kitchen").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "kaiyo-kitchen").string();
    return "kaiyo-kitchen-data";
}

bool Files::SetDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        Log::Error("Cannot use the data folder " + dir + ": " +
                   (ec ? ec.message() : std::string("not a folder")));
        return false;
    }
    Flush();  // queued writes keep their old paths; let them land first
    {
        Writer& w = TheWriter();
        std::lock_guard lock(w.mutex);
        w.failing.clear();
        w.reportedStop = false;
        w.paths.clear();
    }
    DataDirPath() = dir;
    return true;
}

const std::string& Files::DataDir() {
    return DataDirPath();
}

std::string Files::PathOf(const std::string& fileName) {
    return (fs::path(DataDirPath()) / fileName).string();
}

bool Files::Exists(const std::string& fileName) {
    if (!ValidName(fileName, nullptr)) return false;
    const std::string path = PathOf(fileName);
    {
        Writer& w = TheWriter();
        std::lock_guard lock(w.mutex);
        for (const Job& job : w.queue) {
            if (job.path == path) return true;
        }
        if (w.current && w.current->path == path) return true;
    }
    // Anything standing at the name counts: a folder there is a file the game cannot read.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::optional<std::string> Files::ReadText(const std::string& fileName, std::string* error,
                                           std::size_t maxBytes) {
    if (!ValidName(fileName, error)) return std::nullopt;
    const std::string path = PathOf(fileName);
    {
        // A text handed over but not yet written is the file's content as far as the game knows.
        Writer& w = TheWriter();
        std::lock_guard lock(w.mutex);
        for (auto it = w.queue.rbegin(); it != w.queue.rend(); ++it) {
            if (it->path == path) return it->text;
        }
        if (w.current && w.current->path == path) return w.current->text;
    }
    return ReadFileWithin(path, maxBytes, error);
}

void Files::WriteText(const std::string& fileName, std::string_view text, Done done) {
    Writer& w = TheWriter();
    std::unique_lock lock(w.mutex);
    const std::string* known = w.KnownPath(fileName);
    if (!known) {
        lock.unlock();
        std::string error;
        if (!ValidName(fileName, &error)) {
            Log::Error("Could not save: " + error);
            lock.lock();
            ++w.failed;
            if (done) w.completions.push_back([done, error] { done(false, error); });
            return;
        }
        std::string path = PathOf(fileName);
        lock.lock();
        known = &w.paths.emplace_back(fileName, std::move(path)).second;
    }
    const std::string& path = *known;
    auto it = std::find_if(w.queue.begin(), w.queue.end(),
                           [&](const Job& job) { return job.path == path; });
    const bool waiting = it != w.queue.end();
    Job& job = waiting ? *it : w.NewJob();
    if (!waiting) {
        job.name = fileName;
        job.path = path;
    }
    job.text.assign(text);
    if (done) job.dones.push_back(std::move(done));
    w.Start();
    lock.unlock();
    w.wake.notify_one();
}

bool Files::WriteTextNow(const std::string& fileName, const std::string& text, std::string* error) {
    if (!ValidName(fileName, error)) return false;
    Flush();  // an older queued text must not land after this one
    Writer& w = TheWriter();
    std::lock_guard write(w.writeMutex);
    const bool ok = WriteAtomically(PathOf(fileName), text, error);
    if (!ok) {
        std::lock_guard lock(w.mutex);
        ++w.failed;
    }
    return ok;
}

bool Files::MoveAside(const std::string& fileName, const std::string& newName) {
    if (!ValidName(fileName, nullptr) || !ValidName(newName, nullptr)) return false;
    Flush();
    std::error_code ec;
    fs::rename(PathOf(fileName), PathOf(newName), ec);
    if (ec) Log::Error("Could not move " + fileName + " to " + newName + ": " + ec.message());
    return !ec;
}

bool Files::CopyAside(const std::string& fileName, const std::string& newName) {
    if (!ValidName(fileName, nullptr) || !ValidName(newName, nullptr)) return false;
    Flush();
    std::error_code ec;
    fs::copy_file(PathOf(fileName), PathOf(newName), fs::copy_options::none, ec);
    if (ec) Log::Error("Could not copy " + fileName + " to " + newName + ": " + ec.message());
    return !ec;
}

std::string Files::CorruptName(const std::string& fileName) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = fileName + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // Two corrupt copies within one second must not overwrite each other.
    for (int n = 2; fs::exists(PathOf(name), ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

void Files::Flush() {
    TheWriter().Flush();
}

bool Files::Shutdown() {
    Writer& w = TheWriter();
    w.Stop();  // writes everything still queued first
    // One last try for each file that was failing: the game is about to end.
    std::vector<Job> retries;
    {
        std::lock_guard lock(w.mutex);
        for (const auto& [path, f] : w.failing) retries.push_back(Job{f.name, path, f.text, {}});
    }
    for (const Job& job : retries) {
        std::string error;
        bool ok;
        {
            std::lock_guard write(w.writeMutex);
            ok = WriteAtomically(job.path, job.text, &error);
        }
        std::lock_guard lock(w.mutex);
        w.Record(job, ok, error);
    }
    RunCompletions(w);
    std::lock_guard lock(w.mutex);
    return w.failing.empty();
}

void Files::Tick(double unscaledTime) {
    Writer& w = TheWriter();
    std::vector<std::function<void()>> ready;
    bool requeued = false;
    {
        std::lock_guard lock(w.mutex);
        ready.swap(w.completions);
        // Each failing file is tried again after its delay, unless a newer text is on its way.
        for (auto& [path, f] : w.failing) {
            if (w.Waiting(path) || (w.current && w.current->path == path)) continue;
            if (!f.nextTry) f.nextTry = unscaledTime + f.delay;
            if (unscaledTime + 1e-9 < *f.nextTry) continue;
            Job& job = w.NewJob();
            job.name = f.name;
            job.path = path;
            job.text = f.text;
            requeued = true;
        }
        if (requeued) w.Start();
    }
    if (requeued) w.wake.notify_one();
    RunCompletions(ready);
}

bool Files::IsSaved(const std::string& fileName) {
    const std::string path = PathOf(fileName);
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return !w.Waiting(path) && !(w.current && w.current->path == path) && !w.failing.count(path);
}

std::vector<std::string> Files::UnsavedFiles() {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    std::vector<std::string> names;
    for (const auto& [path, f] : w.failing) names.push_back(f.name + " (" + f.error + ")");
    return names;
}

std::uint64_t Files::FailedWrites() {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return w.failed;
}

// ---------------------------------------------------------------- settings

namespace {

constexpr const char* kSettingsFile = "settings.json";

// Hands what the JSON writer writes to a text kept from save to save.
class TextSink final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    explicit TextSink(std::string& text) : text_(text) {}
    void write_character(char c) override { text_.push_back(c); }
    void write_characters(const char* s, std::size_t length) override { text_.append(s, length); }

private:
    std::string& text_;
};

using SettingsWriter = nlohmann::detail::serializer<nlohmann::ordered_json>;

struct SettingsState {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The file's text and its writer, kept: the settings are saved again whenever one changes
    // (the money is among them), and writing them that often should allocate nothing.
    std::string text;
    std::unique_ptr<SettingsWriter> writer;
    bool dirty = false;
    bool blocked = false;   // the file on disk could not be kept aside: never overwrite it
    bool copyKept = false;  // a copy of the file as it was loaded is kept aside
};

SettingsState& S() {
    static SettingsState state;
    return state;
}

const nlohmann::ordered_json* Value(const std::string& key) {
    auto it = S().values.find(key);
    return it == S().values.end() ? nullptr : &*it;
}

void Put(const std::string& key, nlohmann::ordered_json value) {
    // Found first: the subscript takes its key by value, a copy of a long key each time.
    nlohmann::ordered_json& values = S().values;
    const auto found = values.find(key);
    auto& slot = found != values.end() ? *found : values[key];
    if (slot == value) return;
    slot = std::move(value);
    S().dirty = true;
}

// A value the game asked for in another form than the file holds: the default is used, and may
// be written over it, so the file as it was is copied aside first (once).
void WrongForm(const std::string& key, const nlohmann::ordered_json& value, const char* wanted) {
    SettingsState& s = S();
    if (s.copyKept || s.blocked || !Files::Exists(kSettingsFile)) return;
    const std::string aside = Files::CorruptName(kSettingsFile);
    const std::string problem = "settings.json: " + TextExcerpt(key) + " holds " +
                                std::string(value.type_name()) + " " + JsonExcerpt(value) +
                                ", not " + wanted;
    if (Files::CopyAside(kSettingsFile, aside)) {
        s.copyKept = true;
        Log::Warning("Settings: " + problem + "; kept a copy of the file as " + aside +
                     " and used the default");
    } else {
        s.blocked = true;
        Log::Error("Settings: " + problem +
                   "; no copy of the file could be kept, so settings are not saved this run");
    }
}

// Moves an unreadable settings file aside; saving stays off only if even that fails.
void KeepUnreadableFileAside(const std::string& problem) {
    SettingsState& s = S();
    const std::string aside = Files::CorruptName(kSettingsFile);
    if (Files::MoveAside(kSettingsFile, aside)) {
        Log::Warning("Settings: settings.json " + problem + "; kept it as " + aside +
                     " and started with defaults");
    } else {
        s.blocked = true;
        Log::Error("Settings: settings.json " + problem +
                   " and could not be kept aside; starting with defaults and leaving the file "
                   "untouched");
    }
}

}  // namespace

void Settings::Load() {
    SettingsState& s = S();
    s = SettingsState{};
    if (!Files::Exists(kSettingsFile)) return;
    std::string error;
    const auto text = Files::ReadText(kSettingsFile, &error);
    if (!text) return KeepUnreadableFileAside("cannot be read (" + error + ")");
    auto parsed = ParseJson(*text, &error);
    if (!parsed) return KeepUnreadableFileAside("is not valid JSON (" + error + ")");
    if (!parsed->is_object()) return KeepUnreadableFileAside("is not a JSON object");
    s.values = std::move(*parsed);
}

int Settings::GetInt(const std::string& key, int fallback) {
    const auto* v = Value(key);
    if (!v) return fallback;
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() <= INT32_MAX) return static_cast<int>(v->get<std::uint64_t>());
    } else if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    } else if (v->is_number_float()) {
        // A whole number written as a float (1000.0) is still that number.
        const double d = v->get<double>();
        if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
    }
    WrongForm(key, *v, "a whole number from -2147483648 to 2147483647");
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    const auto* v = Value(key);
    if (!v) return fallback;
    if (v->is_number()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(d);
        }
    }
    WrongForm(key, *v, "a number in a float's range");
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const auto* v = Value(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    WrongForm(key, *v, "a string");
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void Settings::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Settings: refusing to store a non-finite value for " + key);
        return;
    }
    Put(key, value);
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool Settings::HasKey(const std::string& key) {
    return Value(key) != nullptr;
}

void Settings::DeleteKey(const std::string& key) {
    if (S().values.erase(key) > 0) S().dirty = true;
}

void Settings::DeleteAll() {
    if (S().values.empty()) return;
    S().values = nlohmann::ordered_json::object();
    S().dirty = true;
}

void Settings::Save() {
    SettingsState& s = S();
    if (!s.dirty || s.blocked) return;
    s.dirty = false;
    if (!s.writer) {
        s.writer = std::make_unique<SettingsWriter>(std::make_shared<TextSink>(s.text), ' ');
    }
    // As values.dump(2) writes it.
    s.text.clear();
    s.writer->dump(s.values, true, false, 2);
    s.text += '\n';
    Files::WriteText(kSettingsFile, s.text);
}

void Settings::Clear() {
    S() = SettingsState{};
}

}  // namespace engine

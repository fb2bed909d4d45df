/*
 * Stores a run as lines of JSON and reads it back. The first line is a header with the format,
 * game version, seed, asset fingerprint and data files; then each polled frame adds a "dt" line
 * followed by its input, and Close adds the frame count. Replay::FromText checks that same order
 * line by line and throws RecordingError where it is broken, while a run that merely stops early
 * is kept with a warning. The folder functions collect the data files for the header and write
 * them out again.
 */
#include "app/recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/version.h"
#include "engine/core/json_text.h"
#include "game/content/asset_file.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr int kFormat = 1;

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each, with "=" for the bytes missing from the
// last group. "Ma" is 0x4D 0x61, so the chunk is 0x4D6100, its six-bit parts are 19, 22, 4 and 0,
// and the result is "TWE=".
std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte matters: a char of 0x80 or more can be negative, and its
        // sign bits would spill over the whole chunk.
        std::uint32_t chunk = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kBase64[(chunk >> 18) & 63];
        out += kBase64[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[chunk & 63] : '=';
    }
    return out;
}

// False on anything but whole groups of the standard alphabet with their padding.
bool DecodeBase64(std::string_view text, std::string* out) {
    // An empty text passes and decodes to no bytes, which is how an empty file would read.
    if (text.size() % 4 != 0) return false;
    out->clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t value = 0;
            // Padding counts only in the last two places of the last group. Any other "=" goes to
            // the alphabet lookup, which does not find it.
            if (c == '=' && k >= 2 && i + 4 == text.size()) {
                ++padding;
            } else {
                const auto at = kBase64.find(c);
                // The padding test refuses a letter after "=", as in "TW=E".
                if (at == std::string_view::npos || padding > 0) return false;
                value = static_cast<std::uint32_t>(at);
            }
            chunk = chunk << 6 | value;
        }
        // The first byte is there in every group; each "=" takes one byte off the end. "TWE=" has
        // one, so it gives 0x4D and 0x61 and drops the third byte.
        out->push_back(static_cast<char>(chunk >> 16));
        if (padding < 2) out->push_back(static_cast<char>(chunk >> 8 & 0xff));
        if (padding < 1) out->push_back(static_cast<char>(chunk & 0xff));
    }
    return true;
}

ordered_json DataFileJson(const DataFile& file) {
    ordered_json j{{"name", file.name}, {"text", file.bytes}};
    try {
        (void)j.dump();  // a JSON string holds UTF-8 only
    } catch (const nlohmann::json::type_error&) {
        // dump threw because the bytes are not valid UTF-8, so they go under another key. The
        // reader tells the two forms apart by which key is present.
        j.erase("text");
        j["base64"] = EncodeBase64(file.bytes);
    }
    return j;
}

// A name of the data folder that stays inside it: relative, no "." or ".." parts.
bool InsideFolder(const std::string& name) {
    // A zero byte would end the name early in the system's file calls, so the file opened would
    // not be the name checked here.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const fs::path& part : path) {
        // The path is split into parts, so "a/../b" is refused even though it would end up inside.
        // A trailing slash, as in "saves/", yields an empty part and is refused too.
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

// Hours of play with their data files fit many times over; a larger file is refused unread.
constexpr std::size_t kMaxRecordingBytes = 256u << 20;
// The header carries the data folder's files; a frame or input line is one small object.
constexpr engine::JsonLimits kHeaderLimits{64u << 20, 32};
constexpr engine::JsonLimits kLineLimits{64u << 10, 4};

// A line as JSON, or a discarded value when it is not JSON or breaks the limits.
nlohmann::json ParseLine(std::string_view line, const engine::JsonLimits& limits) {
    auto parsed = engine::ParseJson(line, nullptr, limits);
    return parsed ? nlohmann::json(*parsed) : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string ReadWholeFile(const std::string& path) {
    std::string error;
    auto text = engine::ReadFileWithin(path, kMaxRecordingBytes, &error);
    if (!text) throw RecordingError("the recording " + error);
    return std::move(*text);
}

}  // namespace

std::string AssetsFingerprint() {
    // FNV-1a over every name and its bytes, each closed by a zero byte so no two run together.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : std::string(bytes) + '\0') {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 1099511628211ull;
        }
    };
    // ReadDataFolder sorts by name, so the hash does not depend on the order in which the disk
    // lists the files.
    for (const DataFile& file : ReadDataFolder(game::content::AssetFile::Directory())) {
        add(file.name);
        add(file.bytes);
    }
    // Sixteen hex digits, padded with leading zeros, and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Returns the regular files under dir, at any depth, sorted by name. A folder that does not exist
// gives an empty list, and a file that cannot be opened is left out without an error.
std::vector<DataFile> ReadDataFolder(const std::string& dir, const std::string& skip) {
    std::vector<DataFile> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    std::error_code skipEc;
    // Both sides are compared in canonical form, so the skipped file is recognised when it is
    // spelled differently or reached through a link.
    const fs::path skipped = skip.empty() ? fs::path() : fs::weakly_canonical(skip, skipEc);
    for (auto it = fs::recursive_directory_iterator(
             dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::end(it); it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        if (!skipped.empty() && fs::weakly_canonical(it->path(), fileEc) == skipped) continue;
        std::ifstream in(it->path(), std::ios::binary);
        if (!in) continue;
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Names are relative to dir with forward slashes, the form that InsideFolder checks and
        // WriteDataFolder joins to its own folder.
        files.push_back({it->path().lexically_relative(dir).generic_string(), bytes.str()});
    }
    std::sort(files.begin(), files.end(),
              [](const DataFile& a, const DataFile& b) { return a.name < b.name; });
    return files;
}

bool WriteDataFolder(const std::string& dir, const std::vector<DataFile>& files,
                     std::string* error) {
    // Every name is checked before the first file is written, so one bad name leaves the folder
    // untouched.
    for (const DataFile& file : files) {
        if (!InsideFolder(file.name)) {
            *error = "the data file name \"" + file.name + "\" would land outside the data folder";
            return false;
        }
    }
    for (const DataFile& file : files) {
        const fs::path path = fs::path(dir) / file.name;
        std::error_code ec;
        // The error code is not looked at here: if the folder could not be made, the stream fails
        // to open and the test below reports it.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file.bytes;
        // Closing flushes the buffer, so a full disk shows in the stream's state only after it.
        out.close();
        if (!out) {
            *error = "cannot write " + path.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- recorder

Recorder::~Recorder() {
    // Only the descriptor is closed here. A recorder destroyed without Close leaves no end line,
    // which Replay reports as a run that did not end cleanly.
    if (fd_ >= 0) ::close(fd_);
}

bool Recorder::Open(const std::string& path, const RunStart& start, std::string* error) {
    // A file already at this path is emptied at once, before the header is known to be writable.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        *error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    ordered_json header{{"kaiyo_recording", kFormat},
                        {"version", kGameVersion},
                        {"seed", start.seed},
                        {"assets", start.assets}};
    // This reference points into header, and an ordered_json object keeps its members in a vector.
    // Adding another key to header while it is in use could move them and leave it dangling.
    ordered_json& data = header["data_files"] = ordered_json::array();
    for (const DataFile& file : start.files) data.push_back(DataFileJson(file));
    Write(header.dump() + "\n");
    if (!write_error_.empty()) {
        *error = write_error_;
        return false;
    }
    return true;
}

void Recorder::Poll(double time, std::vector<engine::InputEvent>& events) {
    // The caller's list may already hold events. Only those the source appends from here on are
    // written.
    const std::size_t first = events.size();
    if (source_) source_->Poll(time, events);
    // The "dt" line is written even for a frame without input, because the reader counts frames by
    // these lines. It comes first, as the reader attaches input to the frame before it. delta_
    // must already hold this frame's time.
    std::string lines = ordered_json{{"dt", delta_}}.dump() + "\n";
    for (std::size_t i = first; i < events.size(); ++i) {
        const std::string line = engine::ScriptLineOf(time, events[i]);
        // An event with no script form yields an empty line and is left out of the recording.
        if (!line.empty()) lines += line + "\n";
    }
    Write(lines);
}

void Recorder::Write(const std::string& text) {
    // The first error sticks and later calls do nothing, so a failed write neither stops the game
    // nor leaves a gap with more lines after it. Open and Close pass the error on.
    if (fd_ < 0 || !write_error_.empty()) return;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            write_error_ = "cannot write the recording " + path_ + ": " + std::strerror(errno);
            return;
        }
        // write may take only part of the text, so the loop goes on from the first byte not yet
        // written.
        done += static_cast<std::size_t>(n);
    }
}

bool Recorder::Close(std::int64_t frames, std::string* error) {
    // With no file open, or on a second call, there is nothing to finish and the answer is true.
    if (fd_ < 0) return true;
    // The count must equal the number of "dt" lines, or Replay refuses the file as damaged.
    Write(ordered_json{{"end", frames}}.dump() + "\n");
    // close can be the first to report a failed write, though an earlier error keeps precedence.
    // The descriptor is given up either way, so the destructor does not close it again.
    if (::close(fd_) != 0 && write_error_.empty()) {
        write_error_ = "cannot write the recording " + path_ + ": " + std::strerror(errno);
    }
    fd_ = -1;
    if (write_error_.empty()) return true;
    *error = write_error_;
    return false;
}

// ---------------------------------------------------------------- replay

Replay Replay::FromFile(const std::string& path) {
    return FromText(ReadWholeFile(path), path);
}

Replay Replay::FromText(std::string_view text, const std::string& origin) {
    Replay replay;
    const auto damaged = [&](int line, const std::string& what) {
        return RecordingError(origin + ":" + std::to_string(line) + ": " + what +
                              "; the recording is damaged");
    };
    // Only lines with their line break are whole; a last line without one was cut off.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The pieces are views into text, which must stay alive while they are parsed. For "a\nb" the
    // loop stores "a" and leaves start at 2 of 3 characters, so cutOff is true.
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    const bool cutOff = start < text.size();

    if (lines.empty()) {
        throw RecordingError(origin + " is not a recording of this game" +
                             (cutOff ? " (it holds no whole line)" : " (it is empty)"));
    }
    const auto header = ParseLine(lines[0], kHeaderLimits);
    if (header.is_discarded() || !header.is_object() || !header.contains("kaiyo_recording")) {
        throw RecordingError(origin + " is not a recording of this game");
    }
    // The format is checked before any other field, since a different format may not have them in
    // this shape.
    if (header["kaiyo_recording"] != kFormat) {
        throw RecordingError(
            origin + " is a recording in another form (" +
            engine::JsonExcerpt(nlohmann::ordered_json(header["kaiyo_recording"])) +
            ") than this version reads (" + std::to_string(kFormat) + ")");
    }
    const auto& version = header.value("version", nlohmann::json());
    // The versions must match exactly; a header without one gives null here and is refused as
    // well.
    if (version != kGameVersion) {
        throw RecordingError(origin + " was recorded by version " +
                             engine::JsonExcerpt(nlohmann::ordered_json(version)) +
                             " of the game; this is version \"" + kGameVersion +
                             "\", which would play it differently");
    }
    // A negative or fractional seed is not an unsigned number and is refused, while the whole
    // 64-bit range that --seed accepts fits.
    if (!header.contains("seed") || !header["seed"].is_number_unsigned()) {
        throw damaged(1, "the header has no seed");
    }
    replay.start_.seed = header["seed"].get<std::uint64_t>();
    const auto& assets = header.value("assets", nlohmann::json(""));
    if (!assets.is_string()) throw damaged(1, "\"assets\" is not a fingerprint");
    replay.start_.assets = assets.get<std::string>();
    const auto& data = header.value("data_files", nlohmann::json::array());
    if (!data.is_array()) throw damaged(1, "\"data_files\" is not a list");
    for (const auto& file : data) {
        DataFile out;
        if (!file.is_object() || !file.contains("name") || !file["name"].is_string()) {
            throw damaged(1, "a data file has no name");
        }
        out.name = file["name"].get<std::string>();
        // WriteDataFolder makes the same check, but here the file is refused while loading, with
        // its line named.
        if (!InsideFolder(out.name)) {
            throw damaged(
                1, "the data file name \"" + out.name + "\" would land outside the data folder");
        }
        if (file.contains("text") && file["text"].is_string()) {
            out.bytes = file["text"].get<std::string>();
        } else if (!file.contains("base64") || !file["base64"].is_string() ||
                   !DecodeBase64(file["base64"].get<std::string>(), &out.bytes)) {
            throw damaged(1, "the data file " + out.name + " has no readable contents");
        }
        replay.start_.files.push_back(std::move(out));
    }

    bool ended = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        if (ended) throw damaged(number, "a line follows the end line");
        const auto j = ParseLine(lines[i], kLineLimits);
        if (j.is_discarded() || !j.is_object()) throw damaged(number, "not a JSON object");
        if (j.contains("dt")) {
            const auto& dt = j["dt"];
            if (j.size() != 1 || !dt.is_number() || !std::isfinite(dt.get<double>()) ||
                dt.get<double>() < 0) {
                throw damaged(number, "a frame line holds only \"dt\", seconds not below 0");
            }
            replay.deltas_.push_back(dt.get<float>());
        } else if (j.contains("end")) {
            // After 120 "dt" lines only {"end": 120} is accepted, so a frame line lost from the
            // middle is noticed.
            if (j.size() != 1 || j["end"] != replay.deltas_.size()) {
                throw damaged(number, "the end line does not count the frames before it");
            }
            ended = true;
        } else {
            // Input belongs to the latest "dt" line, so there must be one before it.
            if (replay.deltas_.empty()) throw damaged(number, "input before the first frame");
            try {
                replay.input_.AddLine(j, origin, number);
            } catch (const std::runtime_error& e) {
                throw RecordingError(std::string(e.what()) + "; the recording is damaged");
            }
        }
    }
    if (cutOff || !ended) {
        replay.warning_ = origin +
                          (cutOff ? " is cut off in line " + std::to_string(lines.size() + 1)
                                  : " has no end line") +
                          " (the recorded run did not end cleanly); replaying its " +
                          std::to_string(replay.deltas_.size()) + " whole frames";
    }
    return replay;
}

}  // namespace app

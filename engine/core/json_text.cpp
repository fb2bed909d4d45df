/*
 * Reads files and JSON text within size limits and shortens values for use in messages. ParseJson
 * checks length and nesting before the library parses anything, and ReadFileWithin stops once a
 * file exceeds its limit; both return nullopt on failure and put the reason in `error` if the
 * caller gave one. Parser messages and JsonExcerpt's output are cut by TextExcerpt, so a huge
 * input cannot flood an error.
 */
#include "engine/core/json_text.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// The byte where nesting first goes past `maxDepth`, or npos. Brackets inside strings do not
// count; the parser itself rejects whatever else is wrong.
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    // With a limit of 4, "[[[[[" fails at byte 4, where depth becomes 5. The scan is a plain loop,
    // so deep input costs it no stack.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            // Stray closers can take this below zero, but the parser stops at the first of them
            // and never gets to what follows.
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string WithoutPrefix(const char* what) {
    std::string_view message(what);
    // A message of another shape is kept whole.
    if (message.rfind("[json.exception.", 0) == 0) {
        if (const auto end = message.find("] "); end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
    }
    return TextExcerpt(message, 160);
}

// Writes the value depth first and stops once the text is longer than maxChars, leaving brackets
// open. That overshoot is how JsonExcerpt knows it has to cut.
void Append(std::string& out, const nlohmann::ordered_json& value, std::size_t maxChars) {
    if (out.size() > maxChars) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > maxChars) return;
            if (!first) out += ", ";
            first = false;
            if (!array)
                out += nlohmann::ordered_json(TextExcerpt(it.key(), maxChars)).dump() + ": ";
            Append(out, *it, maxChars);
        }
        out += array ? ']' : '}';
    } else if (value.is_string()) {
        // Cut before quoting, so a huge string is never copied whole.
        const auto& s = value.get_ref<const std::string&>();
        // dump throws on broken UTF-8, so it matters that TextExcerpt does not cut a character in
        // half. It also adds the quotes and escapes.
        out += nlohmann::ordered_json(TextExcerpt(s, maxChars)).dump();
    } else {
        out += value.dump();
    }
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error,
                                                const JsonLimits& limits) {
    auto fail = [error](std::string why) -> std::optional<nlohmann::ordered_json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) {
        return fail(std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(limits.maxBytes) + " allowed");
    }
    // Also keeps accepted values shallow enough for recursive walks such as Append.
    if (const std::size_t at = TooDeepAt(text, limits.maxDepth); at != std::string_view::npos) {
        return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels at byte " +
                    std::to_string(at));
    }
    try {
        // `error` is left untouched on success, so judge by the result and not by the string.
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Must come before the std::exception handler, which would catch the library's errors too
        // and leave their prefix on.
        return fail(WithoutPrefix(e.what()));
    } catch (const std::exception& e) {
        return fail(TextExcerpt(e.what(), 160));
    }
}

std::optional<std::string> ReadFileWithin(const std::string& path, std::size_t maxBytes,
                                          std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Binary mode keeps line breaks as they are, so the bytes read agree with the file's size.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened: " + path + ": " + std::strerror(errno));
    std::error_code ec;
    // Refuses a large file before reading any of it. If the size cannot be found, the count in the
    // loop decides.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBytes) {
        return fail(path + " is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " it may hold");
    }
    // Counted while read too: a file may grow, or not say its size.
    std::string text;
    char buffer[64 * 1024];
    // The last, partly filled read reports failure but still delivers bytes, which gcount shows. A
    // file of 100000 bytes comes as 65536 and then 34464; without the second test the tail would
    // be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            return fail(path + " holds more than the " + std::to_string(maxBytes) +
                        " bytes it may hold");
        }
    }
    // Reaching the end also sets the fail flag, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) return fail("cannot read " + path + ": " + std::strerror(errno));
    return text;
}

std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars) {
    std::string out;
    Append(out, value, maxChars);
    if (out.size() <= maxChars) return out;
    return TextExcerpt(out, maxChars);
}

// The limit counts bytes and leaves out the "...", so a result can be maxChars + 3 long.
std::string TextExcerpt(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    // Steps back while the first byte dropped is a UTF-8 continuation byte. For "aé" (3 bytes) and
    // a limit of 2, byte 2 is the second half of é, so the cut moves to 1 and gives "a...".
    std::size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine

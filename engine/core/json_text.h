#pragma once
// JSON text from outside the game (saves, settings, input scripts, assets), read within limits.
//
// A file can be hostile: megabytes of unknown data, thousands of nested brackets, numbers beyond
// a double's range. ParseJson refuses all of it with one short message instead of throwing,
// exhausting the stack or the memory, and messages quote values through the excerpts below so a
// 10 MB value never becomes a 10 MB log line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 1u << 20;
    int maxDepth = 32;  // arrays and objects inside one another
};

// The value of `text`, or nullopt with a one-line reason in `error` ("nested deeper than 32
// levels", "number overflow parsing '1e400'", "parse error at line 1, column 3: ...").
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error,
                                                const JsonLimits& limits = {});

// The whole file at `path`, or nullopt with the reason in `error` ("cannot be opened: ...",
// "... is 52428800 bytes, more than the 1048576 it may hold"); a file over the bound is not read.
std::optional<std::string> ReadFileWithin(const std::string& path, std::size_t maxBytes,
                                          std::string* error);

// A value as JSON, cut to about `maxChars`: "\"wide\"", "[1, 2, 3]", "[[[[[[[...".
std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars = 60);
// Text cut to about `maxChars` (never inside a UTF-8 sequence), "..." marking the cut.
std::string TextExcerpt(std::string_view text, std::size_t maxChars = 60);

}  // namespace engine

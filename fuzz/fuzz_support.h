#pragma once
// What the fuzz programs share: the input as text, and a loud stop when the game breaks a
// promise it makes about a file (a crash the sanitizers do not see by themselves).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] inline void Broken(const std::string& promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise.c_str());
    std::abort();
}

// Error lines quote short excerpts only.
inline void ExpectShort(const std::string& message) {
    if (message.size() > 600) Broken("a message of " + std::to_string(message.size()) + " bytes");
}

}  // namespace fuzz

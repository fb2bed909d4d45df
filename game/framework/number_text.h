#pragma once
// Numbers as the interface writes them: the shortest text that reads back as the same float
// ("3.5", "10", "12.9"), never "3.500000".
#include <charconv>
#include <string>

namespace game {

inline std::string ShortestText(float v) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v);
    return std::string(text, result.ptr);
}

}  // namespace game

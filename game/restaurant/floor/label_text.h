#pragma once
// "$90", "x 3", "Lvl 2": a short prefix and a whole number, as the labels show them.
#include <cstdio>
#include <string>

namespace game {

inline std::string LabelText(const char* prefix, long long value) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld", prefix, value);
    return text;
}

}  // namespace game

#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

Vec2 Text::MeasureApprox(const std::string& text, float fontSize) {
    if (text.empty()) return Vec2{0.0f};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not continuation bytes
            longest = std::max(longest, ++current);
        }
    }
    return {static_cast<float>(longest) * kAdvancePerSize * fontSize,
            static_cast<float>(lines) * kLineHeightPerSize * fontSize};
}

}  // namespace engine

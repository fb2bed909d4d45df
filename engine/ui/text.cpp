/*
 * Turns a label's tagged text into plain text with coloured spans, and estimates the size a label
 * needs. ParseRichText scans for '<' and keeps a stack of open colours, with ParseColorValue
 * deciding whether a tag's value is a colour. What is not recognised as a tag stays in the text.
 * MeasureApprox runs the same parser, so tags take up no width.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    // Must be lower case: the comparison folds only the value from the tag.
    std::string_view name;
    Color color;
};
constexpr std::array<NamedColor, 13> kNamedColors{{
    {"black", {0.0f, 0.0f, 0.0f}},
    {"white", {1.0f, 1.0f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f}},
    {"green", {0.0f, 0.5f, 0.0f}},
    {"lime", {0.0f, 1.0f, 0.0f}},
    {"blue", {0.0f, 0.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.65f, 0.0f}},
    {"purple", {0.5f, 0.0f, 0.5f}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
}};

// "#RRGGBB", "#RRGGBBAA" or a colour name (any letter case); nothing if it is neither.
std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        // Besides rejecting other lengths, this makes the count even, so hex[i + 1] below stays in
        // range.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1, for values of six digits that carry none.
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128, about 0.5.
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const NamedColor& named : kNamedColors) {
        // std::equal takes its length from value alone, so the sizes must match first.
        if (named.name.size() != value.size()) continue;
        const bool same =
            std::equal(value.begin(), value.end(), named.name.begin(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            });
        if (same) return named.color;
    }
    return std::nullopt;
}

}  // namespace

// "a<color=red>b</color>c" gives the plain text "abc" and the spans [0, 1) in base, [1, 2) in red
// and [2, 3) in base.
RichText ParseRichText(const std::string& text, const Color& base) {
    RichText out;
    out.plain.reserve(text.size());
    // The base colour is never popped, so open.back() is valid throughout.
    std::vector<Color> open{base};  // the colour in force is the innermost open tag's
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        const std::size_t begin = out.plain.size();
        out.plain.append(piece);
        // Extends the last span when the colour has not changed, so "a<b", emitted in three
        // pieces, still ends up as one span.
        if (!out.spans.empty() && out.spans.back().end == begin &&
            out.spans.back().color == open.back()) {
            out.spans.back().end = out.plain.size();
        } else {
            out.spans.push_back({begin, out.plain.size(), open.back()});
        }
    };
    const std::string_view all = text;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t lt = all.find('<', pos);
        if (lt == std::string_view::npos) {
            emit(all.substr(pos));
            break;
        }
        emit(all.substr(pos, lt - pos));
        const std::string_view rest = all.substr(lt);
        if (rest.substr(0, kClose.size()) == kClose) {
            if (open.size() > 1) open.pop_back();  // a stray close tag has nothing to close
            pos = lt + kClose.size();
            continue;
        }
        if (rest.substr(0, kOpen.size()) == kOpen) {
            const std::size_t gt = rest.find('>');
            if (gt != std::string_view::npos) {
                if (auto color = ParseColorValue(rest.substr(kOpen.size(), gt - kOpen.size()))) {
                    // The alpha is multiplied by the label's, not by that of an enclosing tag, so
                    // nested tags do not fade each other.
                    open.push_back(color->WithAlpha(color->a * base.a));
                    // gt counts from the '<', hence the added lt.
                    pos = lt + gt + 1;
                    continue;
                }
            }
        }
        emit(rest.substr(0, 1));  // not a tag we know: the '<' is text
        pos = lt + 1;
    }
    return out;
}

// "Hi\nyou" at size 40 has a longest line of 3 and 2 lines, giving 3 * 0.55 * 40 = 66 by 2 * 1.2 *
// 40 = 96.
Vec2 Text::MeasureApprox(const std::string& text, float fontSize) {
    // Most labels carry no tags: measure them without building a copy.
    const std::string plain =
        text.find('<') == std::string::npos ? std::string{} : ParseRichText(text, Color{}).plain;
    // Refers to the caller's text or to the local copy, both of which outlive the loop.
    const std::string& shown = text.find('<') == std::string::npos ? text : plain;
    // Text made only of tags ends here as well, with no height.
    if (shown.empty()) return Vec2{0.0f};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : shown) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not continuation bytes
            // Updated at each character, so the last line needs no extra step after the loop.
            longest = std::max(longest, ++current);
        }
    }
    return {static_cast<float>(longest) * kAdvancePerSize * fontSize,
            static_cast<float>(lines) * kLineHeightPerSize * fontSize};
}

}  // namespace engine

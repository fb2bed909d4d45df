/*
 * Parses labels with colour tags and checks the visible text together with the colour of each
 * stretch. The parser returns the plain text plus spans that index into it; a helper cuts these
 * into pairs of text and colour, which the case table lists directly. Other tests check that a
 * label's alpha carries into its tags and that measuring ignores the markup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"

namespace {

using engine::Color;

// Differs from the tag colours used below, so text that wrongly keeps or loses a tag shows up in
// its run.
const Color kBase{0.2f, 0.2f, 0.2f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

struct ColourRun {
    std::string text;
    Color color;
};

// Spans are half-open ranges into the plain text, so the length is end - begin and tags never
// count towards the positions.
std::vector<ColourRun> Runs(const engine::RichText& rich) {
    std::vector<ColourRun> out;
    for (const engine::TextSpan& s : rich.spans) {
        out.push_back({rich.plain.substr(s.begin, s.end - s.begin), s.color});
    }
    return out;
}

struct Case {
    const char* name;
    std::string text;
    std::string plain;
    std::vector<ColourRun> runs;
};

TEST(RichText, TagsColourTheirRunsAndLeaveTheVisibleText) {
    const Color green{0.0f, 0.5f, 0.0f, 1.0f};
    // Colours nest: after the inner close in the nested case, "c" is red again, not the base. An
    // unknown name stays as text and opens nothing, so the close after it is dropped like any
    // stray one. A dropped tag does not split the text around it, and an empty stretch yields no
    // run.
    const std::vector<Case> cases = {
        {"no tags", "Increase price", "Increase price", {{"Increase price", kBase}}},
        {"empty", "", "", {}},
        {"hex",
         "Increase price <color=#FF0000>10</color> to <color=#FF0000>20</color>",
         "Increase price 10 to 20",
         {{"Increase price ", kBase}, {"10", kRed}, {" to ", kBase}, {"20", kRed}}},
        {"hex with alpha",
         "<color=#00FF0080>a</color>b",
         "ab",
         {{"a", {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}}, {"b", kBase}}},
        {"lower-case hex", "<color=#ff0000>x</color>", "x", {{"x", kRed}}},
        {"names, any case",
         "<color=red>r</color><color=Green>g</color>",
         "rg",
         {{"r", kRed}, {"g", green}}},
        {"nested",
         "<color=red>a<color=green>b</color>c</color>",
         "abc",
         {{"a", kRed}, {"b", green}, {"c", kRed}}},
        {"unclosed runs to the end", "a<color=red>bc", "abc", {{"a", kBase}, {"bc", kRed}}},
        {"stray close is dropped", "a</color>b", "ab", {{"ab", kBase}}},
        {"unknown name shows as written",
         "<color=sunset>x</color>",
         "<color=sunset>x",
         {{"<color=sunset>x", kBase}}},
        {"bad hex shows as written",
         "<color=#FF00>x",
         "<color=#FF00>x",
         {{"<color=#FF00>x", kBase}}},
        {"other brackets are text", "1 < 2 <b>", "1 < 2 <b>", {{"1 < 2 <b>", kBase}}},
        {"unterminated tag is text", "<color=red", "<color=red", {{"<color=red", kBase}}},
        {"empty run between tags", "<color=red></color>x", "x", {{"x", kBase}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RichText rich = engine::ParseRichText(c.text, kBase);
        EXPECT_EQ(rich.plain, c.plain);
        const std::vector<ColourRun> runs = Runs(rich);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6f);
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6f);
            EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6f);
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6f);
        }
    }
}

TEST(RichText, FadingLabelFadesItsTags) {
    const engine::RichText rich =
        engine::ParseRichText("<color=#FF000080>a", kBase.WithAlpha(0.5f));
    ASSERT_EQ(rich.spans.size(), 1u);
    // The label's alpha multiplies the tag's own: 0.5 * 128 / 255 is about 0.251. Replacing one
    // with the other would give about 0.502 or 0.5.
    EXPECT_NEAR(rich.spans[0].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
}

TEST(RichText, MeasuringLeavesTagsOut) {
    // The line break stays in both strings, so the height must still count two lines after the
    // tags are taken out.
    const engine::Vec2 tagged = engine::Text::MeasureApprox(
        "price <color=#FF0000>10</color>\nto <color=red>20</color>", 40);
    const engine::Vec2 plain = engine::Text::MeasureApprox("price 10\nto 20", 40);
    EXPECT_FLOAT_EQ(tagged.x, plain.x);
    EXPECT_FLOAT_EQ(tagged.y, plain.y);
    // A lone bracket is ordinary text and keeps its width: 5 characters * 0.55 * 10 = 27.5.
    EXPECT_FLOAT_EQ(engine::Text::MeasureApprox("a < b", 10).x, 5 * 0.55f * 10);
}

}  // namespace

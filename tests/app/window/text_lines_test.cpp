#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <string>
#include <vector>

#include "app/window/interface_drawer.h"

namespace {

constexpr float kSize = 36.0f;

class TextLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        font_ = ImGui::GetIO().Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    float WidthOf(const std::string& text) const {
        return font_->CalcTextSizeA(kSize, FLT_MAX, 0.0f, text.c_str()).x;
    }

    std::vector<std::string> Lines(const std::string& text, float width) const {
        std::vector<std::string> out;
        for (const app::TextLine& line : app::CutLines(*font_, kSize, text, width, true)) {
            out.push_back(text.substr(line.begin, line.end - line.begin));
        }
        return out;
    }

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
};

// The fish kinds' own names are single words joined by underscores; in a narrow box they break
// where a reader expects, never between two letters while there is a better place.
TEST_F(TextLinesTest, AWordTooWideBreaksAfterAnUnderscoreOrHyphenOrBetweenJoinedWords) {
    const struct {
        std::string text;
        std::string fits;  // the box is as wide as this
        std::vector<std::string> lines;
    } cases[] = {
        {"Rainbow_Wrasse", "Rainbow_Wras", {"Rainbow_", "Wrasse"}},
        {"Blackspot_Seabream", "Blackspot_Seab", {"Blackspot_", "Seabream"}},
        {"PyramidButter_Fish", "PyramidButter_F", {"PyramidButter_", "Fish"}},
        {"PyramidButter_Fish", "PyramidBut", {"Pyramid", "Butter_", "Fish"}},
        {"A_B_Longword", "A_B_Long", {"A_B_", "Longword"}},  // the last one that fits
        {"well-known", "well-kno", {"well-", "known"}},
        {"Rainbow_", "Rainbow", {"Rainbow", "_"}},                  // nothing after it: as before
        {"Blue Tang Maki", "Blue Tang Ma", {"Blue Tang", "Maki"}},  // spaces as before
        {"See Rainbow_Wrasse", "See Rainbow_W", {"See", "Rainbow_", "Wrasse"}},
        {"Ornate_Wrasse", "Ornate_Wrasse", {"Ornate_Wrasse"}},  // fits: one line
        {"Two\nlines", "Two lines", {"Two", "lines"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text, WidthOf(c.fits) + 0.5f), c.lines);
    }
}

TEST_F(TextLinesTest, AWordWithNothingToBreakAfterStillBreaksAndLosesNoLetter) {
    const std::vector<std::string> lines = Lines("Seabream", WidthOf("Seab") + 0.5f);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(WidthOf(line), WidthOf("Seab") + 0.5f) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "Seabream");
}

}  // namespace

// Every text the interface draws on its screens, read from the draw lists of ten minutes of the
// autopilot's play: the start screen, the floor, the kitchen's menu, the upgrade panel, the
// boat's gear panel, the dive's HUD and the dive log. Each is held to a phone's reading
// guideline: the reference frame (1080 x 1920) is a phone of 360 x 640 density-independent
// points, 3 pixels a point; text is at least 12 points (36 pixels) high, and its contrast with
// what is behind it (WCAG 2.1 AA) is at least 4.5:1, or 3:1 for large text (18 points, or 14
// points bold). What is behind a text is worked out from the shapes drawn before it; a text over
// the 3D scene, where nothing of the interface is behind it, needs an outline, which is then
// its background.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/text.h"

namespace {

using engine::Color;
using engine::UiDrawCommand;
using engine::UiDrawList;
using engine::Vec2;

constexpr float kPixelsPerPoint = 3.0f;
constexpr float kMinTextPoints = 12.0f;
constexpr float kLargePoints = 18.0f;
constexpr float kLargeBoldPoints = 14.0f;
constexpr double kBodyContrast = 4.5;
constexpr double kLargeContrast = 3.0;

double Channel(float c) {
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(const Color& top, const Color& under) {
    const float a = top.a;
    return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
            top.b * a + under.b * (1.0f - a), 1.0f};
}

float Cross(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// What the shapes drawn before command `upTo` show at a point: their colour over a black
// scene, and how much of the scene still shows through (1: all of it). Over a white scene the
// colour is `color` plus `sceneShows` of white.
struct Backdrop {
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float sceneShows = 1.0f;
};

Backdrop BehindAt(const UiDrawList& list, std::size_t upTo, const Vec2& p) {
    Backdrop b;
    for (std::size_t c = 0; c < upTo; ++c) {
        const UiDrawCommand& cmd = list.commands[c];
        if (cmd.kind != UiDrawCommand::Kind::kTriangles) continue;
        for (std::uint32_t v = cmd.firstVertex; v + 2 < cmd.firstVertex + cmd.vertexCount; v += 3) {
            const engine::UiVertex& a = list.vertices[v];
            const engine::UiVertex& bv = list.vertices[v + 1];
            const engine::UiVertex& cv = list.vertices[v + 2];
            const float area = Cross(a.position, bv.position, cv.position);
            if (std::abs(area) < 1e-6f) continue;
            const float wa = Cross(bv.position, cv.position, p) / area;
            const float wb = Cross(cv.position, a.position, p) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            Color color{a.color.r * wa + bv.color.r * wb + cv.color.r * wc,
                        a.color.g * wa + bv.color.g * wb + cv.color.g * wc,
                        a.color.b * wa + bv.color.b * wb + cv.color.b * wc,
                        a.color.a * wa + bv.color.a * wb + cv.color.a * wc};
            if (cmd.texture) {
                const Vec2 uv = a.uv * wa + bv.uv * wb + cv.uv * wc;
                const Color texel = cmd.texture->GetPixelBilinear(uv.x, uv.y);
                color = {color.r * texel.r, color.g * texel.g, color.b * texel.b,
                         color.a * texel.a};
            }
            b.color = Over(color, b.color);
            b.sceneShows *= 1.0f - std::clamp(color.a, 0.0f, 1.0f);
        }
    }
    return b;
}

// Points along the middle of where the text's lines stand in its box.
std::vector<Vec2> TextPoints(const UiDrawCommand& cmd, const std::string& plain) {
    Vec2 size = engine::Text::MeasureApprox(plain, cmd.fontSize);
    if (cmd.bold) size.x *= engine::Text::kBoldWidthFactor;
    size = glm::min(size, cmd.box.size());
    const int column = static_cast<int>(cmd.alignment) % 3;
    const int row = static_cast<int>(cmd.alignment) / 3;
    const float x0 = cmd.box.x + (cmd.box.width - size.x) * 0.5f * static_cast<float>(column);
    const float y =
        cmd.box.y + (cmd.box.height - size.y) * 0.5f * static_cast<float>(row) + size.y * 0.5f;
    std::vector<Vec2> out;
    for (int i = 0; i < 5; ++i) out.push_back({x0 + size.x * (0.1f + 0.2f * i), y});
    return out;
}

// What is wrong with one text command, or nothing.
std::string Check(const UiDrawList& list, std::size_t index) {
    const UiDrawCommand& cmd = list.commands[index];
    const engine::RichText rich = engine::ParseRichText(cmd.text, cmd.color);
    std::ostringstream out;
    const float points = cmd.fontSize / kPixelsPerPoint;
    if (points < kMinTextPoints - 0.01f) out << "it is " << points << " points high; ";
    const bool large = points >= kLargePoints || (cmd.bold && points >= kLargeBoldPoints);
    const double needed = large ? kLargeContrast : kBodyContrast;
    // Ringed about as opaquely as its glyphs (a label fading out fades its outline too).
    const bool outlined = cmd.outline.a > 0.5f * cmd.color.a && cmd.outlineWidth >= 1.5f;
    double worst = 1e9;
    Color worstText, worstBack;
    for (const Vec2& p : TextPoints(cmd, rich.plain)) {
        // The scene behind could be anything: the darkest and the lightest are both tried.
        std::vector<Color> backs;
        if (outlined) {
            backs.push_back(cmd.outline);
        } else {
            const Backdrop b = BehindAt(list, index, p);
            if (b.sceneShows > 0.5f) {
                out << "it stands over the scene with no outline; ";
                break;
            }
            const float w = b.sceneShows;
            backs = {b.color, Color{b.color.r + w, b.color.g + w, b.color.b + w}};
        }
        // Fades are passing: the colours are checked as they are when shown whole.
        for (const Color& back : backs) {
            for (const engine::TextSpan& span : rich.spans) {
                const double c = Contrast(span.color.WithAlpha(1.0f), back);
                if (c < worst) {
                    worst = c;
                    worstText = span.color;
                    worstBack = back;
                }
            }
        }
    }
    if (worst < needed) {
        out << "contrast " << worst << " (needs " << needed << ") of " << worstText.r << ","
            << worstText.g << "," << worstText.b << " on " << worstBack.r << "," << worstBack.g
            << "," << worstBack.b << "; ";
    }
    return out.str();
}

// One run of the game, headless, read screen by screen. Each screen, told by its title on the
// screen as a person tells it, is read once its title has shown for three quarters of a second
// and stands still (its opening animation over), and again every 20 s it stays up. The floor is
// play with none of them up.
struct Screen {
    const char* name;
    const char* title;  // nullptr: the floor
    int upFor = 0;
    int sinceRead = 0;
    int reads = 0;
    engine::Rect lastBox{};
};

void ReadScreens(app::Options o, std::vector<Screen>& screens) {
    char pattern[] = "/tmp/kaiyo-texts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    if (!o.dataDir.empty()) {
        std::filesystem::copy(o.dataDir, pattern, std::filesystem::copy_options::recursive);
    }
    o.dataDir = pattern;
    o.headless = true;
    {
        app::Session session;
        ASSERT_TRUE(session.Start(o));
        const engine::Rect screen{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
        std::map<std::string, int> failures;  // by screen and text, so each fault shows once
        UiDrawList list;
        while (!session.Finished()) {
            session.Step(1.0f / 60.0f);
            list.Clear();
            engine::Interface::BuildDrawList(list);
            bool titled = false;
            for (Screen& s : screens) {
                const UiDrawCommand* title = nullptr;
                for (const UiDrawCommand& cmd : list.commands) {
                    if (cmd.kind != UiDrawCommand::Kind::kText || cmd.color.a < 0.5f) continue;
                    if (s.title ? cmd.text == s.title : cmd.text.rfind("Next: ", 0) == 0) {
                        title = &cmd;
                    }
                }
                if (!s.title && titled) title = nullptr;
                titled = titled || title;
                const bool still = title && title->box == s.lastBox;
                s.lastBox = title ? title->box : engine::Rect{};
                s.upFor = title ? s.upFor + 1 : 0;
                if (!title) s.sinceRead = 0;
                if (s.upFor < 45 || !still || (s.sinceRead > 0 && s.sinceRead < 1200)) {
                    if (s.sinceRead > 0) ++s.sinceRead;
                    continue;
                }
                s.sinceRead = 1;
                ++s.reads;
                for (std::size_t i = 0; i < list.commands.size(); ++i) {
                    const UiDrawCommand& cmd = list.commands[i];
                    if (cmd.kind != UiDrawCommand::Kind::kText || cmd.color.a < 0.1f) continue;
                    if (!cmd.box.Overlaps(screen)) continue;
                    const std::string wrong = Check(list, i);
                    if (wrong.empty()) continue;
                    // Figures change as the game goes: one fault per text, whatever it counts.
                    std::string text = cmd.text;
                    std::replace_if(text.begin(), text.end(), ::isdigit, '#');
                    const std::string key = std::string(s.name) + ": \"" + text + "\"";
                    if (failures[key]++ == 0) {
                        ADD_FAILURE() << key << " at frame " << session.frames() << " in "
                                      << cmd.box.x << ", " << cmd.box.y << " " << cmd.box.width
                                      << " x " << cmd.box.height << ": " << wrong;
                    }
                }
            }
        }
        EXPECT_EQ(session.Finish(), 0);
    }
    std::filesystem::remove_all(pattern);
}

// Ten minutes of the autopilot, a scripted dive that stays on each of the dive's panels, and a
// scripted visit to the upgrade booth with money to spend.
TEST(InterfaceTextAutoplayTest, EveryScreensTextsAreBigEnoughAndStandOutFromTheirBackground) {
    std::vector<Screen> screens = {
        {"start screen", "Kaiyo Kitchen"},  // its prompt pulses, never still
        {"kitchen menu", "MENU"},           {"upgrade panel", "RECIPE UPGRADES"},
        {"boat gear panel", "ON THE BOAT"}, {"dive HUD", "SURFACE"},
        {"dive log", "DIVE LOG"},           {"floor", nullptr},
    };
    const char* source = std::getenv("KAIYO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string root = source;
    app::Options autoplay;
    autoplay.autoplay = true;
    autoplay.seed = 1;
    autoplay.seconds = 600.0;
    ReadScreens(autoplay, screens);
    app::Options dive;
    dive.dataDir = root + "/scripts/dive/saved_restaurant";
    dive.script = root + "/scripts/dive/first_catch.jsonl";
    dive.seconds = 60.0;
    ReadScreens(dive, screens);
    char money[] = "/tmp/kaiyo-money-XXXXXX";
    ASSERT_NE(mkdtemp(money), nullptr);
    {
        std::ofstream settings(std::string(money) + "/settings.json");
        settings << R"({"COIN_SYSTEM": 0, "COIN_SYSTEM_lowBits": 1000, "COIN_SYSTEM_highBits": 0})";
    }
    app::Options booth;
    booth.dataDir = money;
    booth.script = root + "/scripts/floor/upgrade_station.jsonl";
    booth.seconds = 26.0;
    ReadScreens(booth, screens);
    std::filesystem::remove_all(money);
    for (const Screen& s : screens) EXPECT_GT(s.reads, 0) << s.name << " was never shown";
}

}  // namespace

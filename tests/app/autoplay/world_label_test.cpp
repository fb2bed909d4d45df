// Ten minutes of the autopilot's play on the real level, looked at frame by frame: every world
// label that shows lies inside the screen's safe area, none overlaps the cook or another label,
// each keeps its size on the screen, and a site that is away has a pointer at the screen's edge
// pointing at it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/restaurant/floor/start_camera_shot.h"
#include "game/restaurant/floor/world_label.h"
#include "game/restaurant/floor/world_label_pointers.h"

namespace {

using game::WorldLabel;
using game::WorldLabelPointers;

constexpr float kSlack = 1.0f;  // reference pixels of rounding

bool Inside(const engine::Rect& r, const engine::Rect& area) {
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
           r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

std::string Describe(const engine::Rect& r) {
    return std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

TEST(WorldLabelAutoplayTest, InTenMinutesNoLabelLeavesTheScreenOrOverlapsTheCookOrAnother) {
    char pattern[] = "/tmp/kaiyo-labels-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 1;
    o.seconds = 600.0;
    o.dataDir = pattern;
    {
        app::Session session;
        ASSERT_TRUE(session.Start(o));
        const engine::Rect safe = WorldLabel::SafeArea();
        int shown = 0, nearCook = 0, pointed = 0, failures = 0, side = 0;
        while (!session.Finished() && failures < 5) {
            session.Step(1.0f / 60.0f);
            // The start screen's view out to the horizon sees the labels at a slant that
            // play never does; they are judged in play.
            const auto* shot = engine::GameObject::FindObjectOfType<game::StartCameraShot>();
            if (shot && shot->Showing()) continue;
            const std::string frame = " at frame " + std::to_string(session.frames());
            std::vector<std::pair<engine::Rect, std::string>> others;
            for (WorldLabel* label : engine::GameObject::FindObjectsOfType<WorldLabel>()) {
                const auto* rect = engine::RectTransform::Of(label->gameObject());
                const engine::Rect r = rect->ScreenRect();
                if (!label->Placed() || label->Away()) continue;
                ++shown;
                const std::string& name = label->transform().parent()->gameObject().name();
                const std::string where = name + frame;
                for (const auto& [other, otherName] : others) {
                    const engine::Rect apart{other.x - 120.0f, other.y - 120.0f,
                                             other.width + 240.0f, other.height + 240.0f};
                    if (r.Overlaps(apart)) ++side;
                    if (r.Overlaps(other)) {
                        ++failures;
                        ADD_FAILURE()
                            << "label of " << where << " overlaps the label of " << otherName
                            << ": " << Describe(r) << " over " << Describe(other);
                    }
                }
                others.emplace_back(r, name);
                if (!Inside(r, safe)) {
                    ++failures;
                    ADD_FAILURE() << "label of " << where
                                  << " leaves the safe area: " << Describe(r);
                }
                // Wherever it stands, a canvas pixel is about the same on the screen.
                // (times the scale of the site or kitchen it stands on, which pops up).
                const float scale = r.width / rect->rect().width;
                const float above = label->transform().parent()->lossyScale().x;
                if (std::abs(scale - WorldLabel::kScreenScale * above) > 0.05f) {
                    ++failures;
                    ADD_FAILURE() << "label of " << where << " is drawn at " << scale
                                  << " screen pixels per canvas pixel";
                }
                engine::Rect cook;
                if (!label->CookOnScreen(cook)) continue;
                const engine::Rect around{cook.x - 100.0f, cook.y - 100.0f, cook.width + 200.0f,
                                          cook.height + 200.0f};
                if (r.Overlaps(around)) ++nearCook;
                if (r.Overlaps(cook)) {
                    ++failures;
                    ADD_FAILURE() << "label of " << where << " overlaps the cook: " << Describe(r)
                                  << " over " << Describe(cook);
                }
            }
            for (WorldLabelPointers* pointers :
                 engine::GameObject::FindObjectsOfType<WorldLabelPointers>()) {
                for (std::size_t i = 0; i < pointers->Targets().size(); ++i) {
                    const WorldLabel* target = pointers->Targets()[i].Get();
                    if (!target) continue;
                    ++pointed;
                    const auto& p = pointers->pointers[i];
                    ASSERT_TRUE(target->Away());
                    for (const engine::RectTransform* part : {p.root.Get(), p.arrow.Get()}) {
                        if (!Inside(part->ScreenRect(), safe)) {
                            ++failures;
                            ADD_FAILURE() << "pointer " << i << " leaves the safe area" << frame
                                          << ": " << Describe(part->ScreenRect());
                        }
                    }
                    // The arrow lies on the side of the pill that faces the target.
                    const engine::Camera* camera = engine::Camera::Main();
                    const engine::Vec3 s = camera->WorldToScreenPoint(target->Anchor());
                    engine::Vec2 towards = engine::Vec2{s.x, s.y} - safe.center();
                    if (s.z < 0.0f) towards = -towards;
                    const engine::Vec2 out =
                        p.arrow->ScreenRect().center() - p.root->ScreenRect().center();
                    if (glm::dot(glm::normalize(towards), glm::normalize(out)) < 0.99f) {
                        ++failures;
                        ADD_FAILURE() << "pointer " << i << " points away from its target" << frame;
                    }
                }
            }
        }
        EXPECT_GT(shown, 10000);  // labels were on the screen most of the run
        EXPECT_GT(nearCook, 0);   // the cook walked right by some of them
        EXPECT_GT(side, 0);       // and some stood close to each other
        EXPECT_GT(pointed, 0);    // and some sites were away, pointed at
        EXPECT_EQ(session.Finish(), 0);
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace

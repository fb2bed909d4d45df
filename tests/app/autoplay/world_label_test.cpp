// Ten minutes of the autopilot's play on the real level, looked at frame by frame: every world
// label that shows lies inside the screen's safe area, and none stays opaque over the cook.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/restaurant/floor/world_label.h"

namespace {

using game::WorldLabel;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(WorldLabelAutoplayTest, InTenMinutesNoLabelLeavesTheScreenOrHidesTheCook) {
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
        const engine::Rect screen{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
        constexpr float kSlack = 1.0f;              // reference pixels of rounding
        constexpr int kFadeFrames = 10;             // the fade to see-through takes about 8 frames
        std::map<const WorldLabel*, int> covering;  // frames each label has covered the cook
        int shown = 0, overCook = 0, failures = 0;
        while (!session.Finished() && failures < 5) {
            session.Step(1.0f / 60.0f);
            for (WorldLabel* label : engine::GameObject::FindObjectsOfType<WorldLabel>()) {
                const engine::Rect r = engine::RectTransform::Of(label->gameObject())->ScreenRect();
                if (!label->Placed() || !Overlap(r, screen)) {
                    covering.erase(label);
                    continue;
                }
                ++shown;
                const std::string where = label->transform().parent()->gameObject().name() +
                                          " at frame " + std::to_string(session.frames());
                const bool inside =
                    r.x >= WorldLabel::kSideMargin - kSlack &&
                    r.x + r.width <= screen.width - WorldLabel::kSideMargin + kSlack &&
                    r.y >= WorldLabel::kTopMargin - kSlack &&
                    r.y + r.height <= screen.height - WorldLabel::kBottomMargin + kSlack;
                if (!inside) {
                    ++failures;
                    ADD_FAILURE() << "label of " << where << " leaves the safe area: " << r.x
                                  << ", " << r.y << " " << r.width << " x " << r.height;
                }
                engine::Rect cook;
                if (!label->CookOnScreen(cook) || !Overlap(r, cook)) {
                    covering.erase(label);
                    continue;
                }
                ++overCook;
                const auto* group = label->gameObject().GetComponent<engine::CanvasGroup>();
                if (++covering[label] > kFadeFrames &&
                    (!group || group->alpha() > WorldLabel::kCoveringAlpha + 0.01f)) {
                    ++failures;
                    ADD_FAILURE() << "label of " << where << " hides the cook";
                }
            }
        }
        EXPECT_GT(shown, 10000);  // labels were on the screen most of the run
        EXPECT_GT(overCook, 0);   // and the cook walked behind some of them
        EXPECT_EQ(session.Finish(), 0);
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace

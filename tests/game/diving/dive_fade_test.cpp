// The screen fade over the dive's cuts: fully black half a second after the call, clear half a
// second later, and a second call within that second starts it over.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/diving/ui_overlay_fade_to_black.h"
#include "tests/support/headless_fixture.h"

namespace {

class DiveFadeTest : public testing_support::HeadlessFixture {
protected:
    engine::Image* black = nullptr;
    game::UiOverlayFadeToBlack* fade = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::RectTransform* canvas = engine::CreateUiObject("FadeCanvas", nullptr);
        engine::RectTransform* image = engine::CreateUiObject("FadeToBlack", &canvas->transform());
        black = image->gameObject().AddComponent<engine::Image>();
        black->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        fade = canvas->gameObject().AddComponent<game::UiOverlayFadeToBlack>();
        fade->imageFadeToBlack = black;
    }
};

TEST_F(DiveFadeTest, BlackAtHalfASecondAndClearAtOne) {
    EXPECT_EQ(game::UiOverlayFadeToBlack::instance.Get(), fade);
    fade->FadeToBlackScreenInAndOut();
    EXPECT_EQ(black->alpha(), 0.0f);
    StepSeconds(0.25);
    EXPECT_GT(black->alpha(), 0.3f);
    EXPECT_LT(black->alpha(), 0.7f);
    StepSeconds(0.25);
    EXPECT_EQ(black->alpha(), 1.0f);
    StepSeconds(0.25);
    EXPECT_GT(black->alpha(), 0.3f);
    EXPECT_LT(black->alpha(), 0.7f);
    StepSeconds(0.3);
    EXPECT_EQ(black->alpha(), 0.0f);
    EXPECT_EQ(black->color().r, 0.0f);
}

TEST_F(DiveFadeTest, ASecondCallWithinTheSecondStartsItOver) {
    fade->FadeToBlackScreenInAndOut();
    StepSeconds(0.7);
    fade->FadeToBlackScreenInAndOut();
    StepSeconds(0.45);
    EXPECT_LT(black->alpha(), 1.0f);  // the first sequence would be clear by now
    EXPECT_GT(black->alpha(), 0.7f);
    StepSeconds(0.1);
    EXPECT_GT(black->alpha(), 0.95f);  // black, and just starting to clear
    StepSeconds(0.6);
    EXPECT_EQ(black->alpha(), 0.0f);
}

}  // namespace

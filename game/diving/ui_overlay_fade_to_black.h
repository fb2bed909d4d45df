#pragma once
// UiOverlayFadeToBlack: the full-screen black image that hides the dive's cuts. The combined
// fade is fully black half a second after the call and clear again half a second later; a
// second call within that second starts it over.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

class UiOverlayFadeToBlack : public engine::Component {
public:
    static inline engine::Ref<UiOverlayFadeToBlack> instance;  // set at activation
    static constexpr float kFadeSeconds = 0.5f;

    engine::Image* imageFadeToBlack = nullptr;

    void Awake() override;
    void FadeToBlackScreenIn();
    void FadeToBlackScreenOut();
    void FadeToBlackScreenInAndOut();
};

}  // namespace game

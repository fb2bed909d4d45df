#pragma once
// Input from the window: SDL events turned into the engine's input events. Mouse buttons are
// pointers 0 (left) and 1 (right); touch fingers are touches, and the first finger down also
// drives pointer 0, as a phone would. Positions are mapped from window points into the
// 1080 x 1920 reference frame through the letterbox (ReferenceFit). Closing the window, Escape and
// the device's back key ask the game to quit.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/input.h"
#include "engine/ui/canvas.h"

namespace app {

// The engine key of an SDL key, or kNone.
engine::Key KeyFromSdl(SDL_Keycode key);

class SdlInputSource : public engine::InputSource {
public:
    // The window's size in points (not drawable pixels), for finger positions and the
    // letterbox that maps points into the reference frame.
    void SetWindowSize(int width, int height);
    // Queues what `event` means for the game; the next Poll hands it over.
    void Translate(const SDL_Event& event);
    void Poll(double time, std::vector<engine::InputEvent>& events) override;

private:
    engine::Vec2 FingerPosition(float normalizedX, float normalizedY) const;

    engine::ReferenceFit fit_;
    engine::Vec2 window_size_{0.0f};
    std::optional<SDL_FingerID> pointer_finger_;  // the finger acting as pointer 0
    std::vector<engine::InputEvent> queued_;
};

}  // namespace app

/*
 * Translates SDL events into engine input events and holds them until the game asks. Translate
 * appends to a queue and Poll empties it, so events keep their order and are handed over once.
 * Positions go through the window fit, so SetWindowSize has to run before the first pointer or
 * finger event and again after each resize. One finger at a time also plays the mouse pointer, and
 * pointer_finger_ remembers which.
 */
#include "app/window/sdl_input_source.h"

namespace app {

using engine::InputEvent;
using engine::Key;

// Letters, digits and function keys are mapped by their offset, so the engine's Key values must
// run without gaps in the same order as SDL's: SDLK_c is two after SDLK_a and becomes kA + 2.
// Adding a key inside one of these runs would shift the ones after it.
Key KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::kA) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::k0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::kF1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_UP:
            return Key::kUp;
        case SDLK_DOWN:
            return Key::kDown;
        case SDLK_LEFT:
            return Key::kLeft;
        case SDLK_RIGHT:
            return Key::kRight;
        case SDLK_SPACE:
            return Key::kSpace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::kEnter;
        case SDLK_ESCAPE:
            return Key::kEscape;
        case SDLK_AC_BACK:
            return Key::kBack;
        default:
            return Key::kNone;
    }
}

// Size and fit change together, because finger positions use both.
void SdlInputSource::SetWindowSize(int width, int height) {
    window_size_ = {static_cast<float>(width), static_cast<float>(height)};
    fit_ = engine::ReferenceFit::ForWindow(width, height);
}

// SDL gives finger positions as fractions of the window. In a window 800 points wide, 0.5 becomes
// 400 points, which the fit then maps into the reference frame.
engine::Vec2 SdlInputSource::FingerPosition(float normalizedX, float normalizedY) const {
    return fit_.ToReference({normalizedX * window_size_.x, normalizedY * window_size_.y});
}

void SdlInputSource::Translate(const SDL_Event& event) {
    InputEvent out;
    switch (event.type) {
        case SDL_QUIT:
            out.type = InputEvent::Type::kQuit;
            queued_.push_back(out);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped, so holding a key gives one down and one up.
            if (event.key.repeat != 0) return;
            out.key = KeyFromSdl(event.key.keysym.sym);
            if (out.key == Key::kNone) return;
            const bool down = event.type == SDL_KEYDOWN;
            out.type = down ? InputEvent::Type::kKeyDown : InputEvent::Type::kKeyUp;
            queued_.push_back(out);
            // The key press is queued before the quit, so the game sees both in that order. The
            // release asks for nothing further.
            if (down && (out.key == Key::kEscape || out.key == Key::kBack)) {
                InputEvent quit;
                quit.type = InputEvent::Type::kQuit;
                queued_.push_back(quit);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers below; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            if (event.button.button == SDL_BUTTON_LEFT) {
                out.button = 0;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                out.button = 1;
            } else {
                return;
            }
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::kPointerDown
                                                         : InputEvent::Type::kPointerUp;
            // Mouse coordinates are already window points and need only the fit, unlike a finger's
            // fractions.
            out.position = fit_.ToReference(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            queued_.push_back(out);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            out.type = InputEvent::Type::kPointerMove;
            out.position = fit_.ToReference(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            queued_.push_back(out);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            out.type = InputEvent::Type::kTouch;
            out.touch.fingerId = static_cast<int>(f.fingerId);
            out.touch.position = FingerPosition(f.x, f.y);
            out.position = out.touch.position;
            out.touch.phase = event.type == SDL_FINGERDOWN ? engine::TouchPhase::kBegan
                              : event.type == SDL_FINGERUP ? engine::TouchPhase::kEnded
                                                           : engine::TouchPhase::kMoved;
            // The touch itself is queued for every finger, ahead of the pointer event it may also
            // cause.
            queued_.push_back(out);

            InputEvent pointer;
            pointer.position = out.touch.position;
            // The first finger down claims the pointer and keeps it until it lifts. A second
            // finger meanwhile gives touches only, and does not inherit the pointer when the first
            // one lifts; the next finger to come down takes it.
            if (event.type == SDL_FINGERDOWN && !pointer_finger_) {
                pointer_finger_ = f.fingerId;
                pointer.type = InputEvent::Type::kPointerDown;
            } else if (pointer_finger_ == f.fingerId) {
                if (event.type == SDL_FINGERUP) {
                    // Freed on release, as otherwise no later finger could act as the pointer.
                    pointer_finger_.reset();
                    pointer.type = InputEvent::Type::kPointerUp;
                } else {
                    pointer.type = InputEvent::Type::kPointerMove;
                }
            } else {
                return;
            }
            queued_.push_back(pointer);
            return;
        }
        default:
            return;
    }
}

void SdlInputSource::Poll(double /*time*/, std::vector<engine::InputEvent>& events) {
    // Appends, so events already in the caller's list stay ahead of these.
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace app

#pragma once
// FunctionManager: delayed calls keyed by their callback, so scheduling the same callback again
// replaces the pending call instead of adding a second one; and the typewriter text effect.
// It lives on the locator, so its calls survive scene changes.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class FunctionManager : public engine::Behaviour {
public:
    // Key to running timed routine.
    std::map<int, engine::RoutineHandle> cacheEnumerator;

    // The key of a callback that binds `method` to `target`: equal for equal bindings.
    template <class T>
    static int KeyOf(const T* target, void (T::*method)()) {
        unsigned char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        return HashKey(target,
                       std::string_view(reinterpret_cast<const char*>(bytes), sizeof(bytes)));
    }
    // The key of a callback named by a label of the target's own ("OnSDKReady").
    static int KeyOf(const void* target, std::string_view label) { return HashKey(target, label); }

    // Calls target->method() after `time` seconds of game time, replacing a pending call of the
    // same binding. A target destroyed meanwhile is not called.
    template <class T>
    requires std::derived_from<T, engine::Object>
    void ExecuteAfterWaiting(float time, T* target, void (T::*method)()) {
        engine::Ref<T> ref(target);
        ExecuteAfterWaiting(time, KeyOf(target, method), [ref, method] {
            if (T* t = ref.Get()) (t->*method)();
        });
    }
    // Calls `action` after `time` seconds of game time under `key`, replacing a pending call of
    // that key.
    void ExecuteAfterWaiting(float time, int key, std::function<void()> action);
    // Stops and forgets the routine cached under `id`, if any.
    void StopCache(int id);

    // The typewriter: types the label's current text again one character at a time, waiting
    // `perWordDelay` after each character but a blank, playing `audioSource` (if given) at each,
    // then calls `action`. A typewriter still running on the same label is replaced.
    void SpeakThisTextMeshValue(engine::Text* label, float perWordDelay,
                                engine::AudioSource* audioSource = nullptr,
                                std::function<void()> action = {});

    // The timed call routine: waits `time` seconds (scaled), then calls `action` if set.
    static engine::Routine WaitForSecond(float time, std::function<void()> action);
    static engine::Routine SpeakThisText(engine::Ref<engine::Text> label, float perWordDelay,
                                         engine::Ref<engine::AudioSource> audioSource,
                                         std::function<void()> action);

private:
    static int HashKey(const void* target, std::string_view binding);
    void StartCached(int key, engine::Routine routine);
};

}  // namespace game

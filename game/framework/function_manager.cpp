/*
 * Runs timed routines under integer keys, with at most one cached routine per key. A delayed call
 * wraps its action in WaitForSecond, a typewriter request wraps its label in SpeakThisText, and
 * both go through StartCached, which stops the key's previous routine first. cacheEnumerator is
 * the shared state that lets StopCache find a routine again.
 */
#include "game/framework/function_manager.h"

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"

namespace game {

int FunctionManager::HashKey(const void* target, std::string_view binding) {
    // FNV-1a over the target's address and the binding's bytes.
    std::uint32_t h = 2166136261u;
    // Each byte is XORed in and then multiplied, so byte order matters; the unsigned arithmetic
    // wraps by definition.
    auto mix = [&h](const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    };
    const auto address = reinterpret_cast<std::uintptr_t>(target);
    mix(reinterpret_cast<const unsigned char*>(&address), sizeof(address));
    mix(reinterpret_cast<const unsigned char*>(binding.data()), binding.size());
    // Hashes above the int maximum come out negative, which is still a usable map key.
    return static_cast<int>(h);
}

void FunctionManager::ExecuteAfterWaiting(float time, int key, std::function<void()> action) {
    StartCached(key, WaitForSecond(time, std::move(action)));
}

void FunctionManager::StopCache(int id) {
    if (auto it = cacheEnumerator.find(id); it != cacheEnumerator.end()) {
        StopRoutine(it->second);
        cacheEnumerator.erase(it);
    }
}

void FunctionManager::StartCached(int key, engine::Routine routine) {
    // Stopping must come first: overwriting the handle alone would leave the old routine running
    // with no way to reach it by key.
    StopCache(key);
    cacheEnumerator[key] = StartRoutine(std::move(routine));
}

void FunctionManager::SpeakThisTextMeshValue(engine::Text* label, float perWordDelay,
                                             engine::AudioSource* audioSource,
                                             std::function<void()> action) {
    if (!label) return;
    StartCached(KeyOf(label, "SpeakThisText"),
                SpeakThisText(label, perWordDelay, audioSource, std::move(action)));
}

engine::Routine FunctionManager::SpeakThisText(engine::Ref<engine::Text> label, float perWordDelay,
                                               engine::Ref<engine::AudioSource> audioSource,
                                               std::function<void()> action) {
    // The text is copied before the label is cleared, because the label itself then holds only
    // what has been typed so far.
    const std::string text = label->text();
    label->SetText("");
    for (const char c : text) {
        // The label can be destroyed during a wait, so it is tested before every character; ending
        // here also skips the action.
        if (!label) co_return;
        label->SetText(label->text() + c);
        if (audioSource) audioSource->Play();
        if (c != ' ') co_await engine::Seconds{perWordDelay};
    }
    if (action) action();
}

engine::Routine FunctionManager::WaitForSecond(float time, std::function<void()> action) {
    co_await engine::Seconds{time};
    if (action) action();
}

}  // namespace game

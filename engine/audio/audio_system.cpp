/*
 * Keeps a list of voices that two sides walk under one mutex: the game side adds, changes and
 * removes them, and Mix sums their samples into a buffer. A voice has two independent positions,
 * elapsed seconds moved by Advance and a sample cursor moved by Mix. Unless it is stopped, a voice
 * leaves the list by elapsed time alone, so one that Mix has read to its end stays listed, adding
 * nothing, until Advance catches up.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

void AudioSystem::Update(float) {
    Advance(Time::UnscaledDeltaTime());
}

void AudioSystem::Advance(float seconds) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.elapsed += seconds;
    // Elapsed time keeps growing while a voice loops. A 0.5 s clip that has looped for 3 s is
    // therefore removed at the next Advance after its loop flag is cleared, not at the end of its
    // current pass.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.elapsed >= static_cast<double>(v.clip->length());
    });
}

void AudioSystem::Shutdown() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

VoiceId AudioSystem::Play(std::uint64_t owner, AudioClipPtr clip, float volume, bool loop) {
    if (!clip) return 0;
    // The name has to be read here, before clip is moved into the voice below.
    played_.push_back({clip->name(), Time::TimeSinceStart()});
    std::lock_guard lock(mutex_);
    Voice& v = voices_.emplace_back();
    v.id = ++next_voice_;
    v.owner = owner;
    v.clip = std::move(clip);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    return v.id;
}

// The caller must hold mutex_ and drop the pointer before releasing it, since adding or erasing a
// voice can move the others.
AudioSystem::Voice* AudioSystem::FindLocked(VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

void AudioSystem::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopOwner(std::uint64_t owner) {
    if (owner == 0) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return const_cast<AudioSystem*>(this)->FindLocked(voice) != nullptr;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->loop = loop;
}

int AudioSystem::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioSystem::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_volume_;
}

int AudioSystem::PlayedCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const PlayedSound& p) { return p.clip == clip; }));
}

void AudioSystem::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& samples = v.clip->samples();
        if (samples.empty()) continue;
        const float gain = v.volume * master_volume_;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so a looping clip shorter than the buffer wraps as often
            // as needed within one call.
            if (v.cursor >= samples.size()) {
                if (!v.loop) break;
                v.cursor = 0;
            }
            out[i] += samples[v.cursor++] * gain;
        }
    }
    // A peak limiter rather than a hard clamp: the gain drops at once to keep a loud sum under
    // the ceiling and recovers over about a tenth of a second, so overlapping sounds get quieter
    // for a moment instead of being squared off into crackle.
    constexpr float kRecovery = 1.0f / (0.1f * static_cast<float>(kSampleRate));
    for (int i = 0; i < frames; ++i) {
        const float peak = std::abs(out[i]) * limiter_gain_;
        // With the gain at 1, a sum of 1.78 halves it and comes out at 0.89. Winning back that 0.5
        // at 1/4410 a sample takes 2205 samples, or 0.05 s. The gain carries over to the next
        // call, so recovery runs on across buffers.
        if (peak > kLimiterCeiling) limiter_gain_ *= kLimiterCeiling / peak;
        out[i] *= limiter_gain_;
        limiter_gain_ = std::min(1.0f, limiter_gain_ + kRecovery);
    }
}

}  // namespace engine

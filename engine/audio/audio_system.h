#pragma once
// AudioSystem: the voices that are playing. The game side (main thread) starts and stops
// voices and ends each one when its clip has run out, counted in unscaled frame time, so
// whether a sound is playing never depends on the audio device. The window's audio callback
// pulls samples with Mix from its own thread; a headless run has no device and stays silent.
// Every sound started is recorded (clip name and game time), so tests and runs can tell what
// played.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace engine {

struct PlayedSound {
    std::string clip;
    double time = 0.0;  // game seconds since start
};

using VoiceId = std::uint64_t;  // 0: none

class AudioSystem final : public EngineSystem {
public:
    static constexpr const char* kName = "audio";
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    const char* Name() const override { return kName; }
    void Update(float deltaTime) override;
    void Shutdown() override;

    // Main thread. `owner` groups the voices of one source (0 for none).
    VoiceId Play(std::uint64_t owner, AudioClipPtr clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void StopOwner(std::uint64_t owner);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    int VoiceCount() const;
    void SetMasterVolume(float volume);  // clamped to [0, 1]
    float masterVolume() const;

    const std::vector<PlayedSound>& Played() const { return played_; }
    int PlayedCount(const std::string& clip) const;
    void ClearPlayed() { played_.clear(); }

    // Any thread: writes `frames` mono samples at 44.1 kHz, the sum of every voice, through a
    // limiter that keeps every sample within the ceiling (about -1 dB of full scale).
    void Mix(float* out, int frames);
    static constexpr float kLimiterCeiling = 0.89f;

    // Advances voices by `seconds` of real time; Update calls it with the unscaled frame time.
    void Advance(float seconds);

private:
    struct Voice {
        VoiceId id = 0;
        std::uint64_t owner = 0;
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        double elapsed = 0.0;    // game side, seconds
        std::size_t cursor = 0;  // mixer side, samples
    };
    Voice* FindLocked(VoiceId voice);

    mutable std::mutex mutex_;  // voices_ and master_volume_, shared with the mixer
    std::vector<Voice> voices_;
    float master_volume_ = 1.0f;
    float limiter_gain_ = 1.0f;  // mixer side
    VoiceId next_voice_ = 0;
    std::vector<PlayedSound> played_;  // main thread only
};

}  // namespace engine

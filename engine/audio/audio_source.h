#pragma once
// AudioSource: plays clips on its object. Play restarts the source's clip (one voice per
// source); PlayOneShot layers extra sounds that Play and Stop leave alone. With playOnAwake the
// clip starts whenever the source is enabled. Disabling or destroying the source stops all its
// sounds.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    AudioSource();

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]; applies to the playing clip too
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return play_on_awake_; }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

    // Logged and ignored without a clip, or while the source is not active and enabled.
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t owner_;  // groups this source's voices in the audio system
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool play_on_awake_ = false;
    VoiceId voice_ = 0;
};

}  // namespace engine

/*
 * Turns one component's settings into calls on the audio system, looked up anew each time and
 * skipped when there is none. Two numbers tie the sides together: owner_ marks each voice this
 * source starts, while voice_ holds just the one from the latest Play. Stop and the setters go
 * through voice_ and so miss one-shots; OnDisable goes by owner_ and ends both kinds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::uint64_t g_next_owner = 0;

}  // namespace

// Counting up before use makes the first owner 1, which keeps 0 free to mean no owner; StopOwner
// ignores 0.
AudioSource::AudioSource() : owner_(++g_next_owner) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = Engine::GetSystem<AudioSystem>()) audio->SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* audio = Engine::GetSystem<AudioSystem>()) audio->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    AudioSystem* audio = Engine::GetSystem<AudioSystem>();
    if (!audio) return;
    if (!clip_) {
        Log::Warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name() + "' cannot play while disabled");
        return;
    }
    // Without this the old voice would play on under the new one, out of reach of Stop once voice_
    // is overwritten.
    audio->Stop(voice_);
    voice_ = audio->Play(owner_, clip_, volume_, loop_);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = Engine::GetSystem<AudioSystem>()) audio->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = Engine::GetSystem<AudioSystem>();
    return audio && voice_ != 0 && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    AudioSystem* audio = Engine::GetSystem<AudioSystem>();
    if (!audio || !clip || !isActiveAndEnabled()) return;
    audio->Play(owner_, std::move(clip), volume_ * volumeScale, false);
}

void AudioSource::OnEnable() {
    if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = Engine::GetSystem<AudioSystem>()) audio->StopOwner(owner_);
    voice_ = 0;
}

}  // namespace engine

#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::uint64_t g_next_owner = 0;

}  // namespace

AudioSource::AudioSource() : owner_(++g_next_owner) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    if (!clip_) {
        Log::Warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name() + "' cannot play while disabled");
        return;
    }
    audio->Stop(voice_);
    voice_ = audio->Play(owner_, clip_, volume_, loop_);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && voice_ != 0 && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !clip || !isActiveAndEnabled()) return;
    audio->Play(owner_, std::move(clip), volume_ * volumeScale, false);
}

void AudioSource::OnEnable() {
    if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->StopOwner(owner_);
    voice_ = 0;
}

}  // namespace engine

/*
 * Plays sound through an SDL device whose audio thread pulls samples from the caller's mixing
 * function, between a successful Open and the matching Close.
 */
#include "app/window/audio_device.h"

#include <cstring>

namespace app {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(int sampleRate, int channels, Mixer mixer, std::string* error) {
    // The callback must have stopped before mixer_ and channels_ are replaced, as it reads both
    // without a lock.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    mixer_ = std::move(mixer);
    channels_ = channels;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    // Counted in frames: at 48000 Hz, 1024 of them last about 21 ms.
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts, so the mixer always sees the format it asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback runs from here on.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    // For two channels, 8192 bytes / 4 / 2 = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    if (device->mixer_) device->mixer_(reinterpret_cast<float*>(stream), frames);
}

}  // namespace app

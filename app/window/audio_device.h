#pragma once
// The SDL audio device. SDL's audio thread pulls samples from a mixing function, which must be
// safe to call from that thread.
#include <SDL.h>

#include <functional>
#include <string>

namespace app {

class AudioDevice {
public:
    // Fills `frames` frames of interleaved float samples.
    using Mixer = std::function<void(float* out, int frames)>;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False with a message when there is no audio device; the game then plays silent.
    bool Open(int sampleRate, int channels, Mixer mixer, std::string* error);
    void Close();
    bool IsOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 1;
    Mixer mixer_;
};

}  // namespace app

// The audio device pulls the mix from its own thread. SDL's "disk" driver writes what a sound
// card would play to a file, so the samples can be read back.
#include "app/window/audio_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

TEST(AudioDeviceTest, PlaysWhatTheMixerWrites) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kaiyo-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    std::atomic<int> calls{0};
    app::AudioDevice device;
    std::string error;
    ASSERT_TRUE(device.Open(
        44100, 1,
        [&](float* out, int frames) {
            for (int i = 0; i < frames; ++i) out[i] = 0.25f;
            ++calls;
        },
        &error))
        << error;
    for (int i = 0; i < 400 && calls < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    device.Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_GE(calls.load(), 3);

    // The device may play a buffer of silence before the first one it pulls from the mixer.
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    std::size_t mixed = 0;
    for (float s : samples) {
        ASSERT_TRUE(s == 0.0f || s == 0.25f) << s;
        mixed += s == 0.25f;
    }
    EXPECT_GE(mixed, 1024u);
    in.close();
    std::filesystem::remove(file);
}

}  // namespace

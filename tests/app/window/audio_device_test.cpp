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
    for (int i = 0; i < 200 && calls < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    device.Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_GE(calls.load(), 3);

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(1024);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    for (float s : samples) ASSERT_FLOAT_EQ(s, 0.25f);
    in.close();
    std::filesystem::remove(file);
}

}  // namespace

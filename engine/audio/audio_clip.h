#pragma once
// AudioClip: a short sound as mono float samples at 44.1 kHz. Our clips are synthesized in code
// (synth_sounds.h); clips are immutable and shared, so the mixer can keep playing one safely.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size(); }
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

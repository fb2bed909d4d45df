/*
 * Builds five short clips sample by sample from sines, decaying envelopes and filtered noise, and
 * hands out one shared copy of each. A maker starts from a silent buffer of fixed length, adds its
 * waves and wraps the result in an AudioClip. The public functions hold that clip in a local
 * static, so it is built on the first call, once even if several threads ask together. Makers that
 * use noise own their generator, so the order in which clips are built does not change their
 * samples.
 */
#include "engine/audio/synth_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::sounds {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// White noise in [-1, 1] from a fixed seed.
class Noise {
public:
    // The seed must not be 0: shifts and xors of 0 give 0 again, and Next would return -1 for
    // good.
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state onto 0 to 2, and the subtraction centres it, so a
        // state of 2^31 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    std::uint32_t state_;
};

// One-pole low-pass filter.
class LowPass {
public:
    float Run(float x, float cutoffHz) {
        // The share of the gap to the input that is closed per sample: about 0.30 at 2500 Hz.
        // Working it out on each call lets the cutoff sweep while y_ carries on smoothly.
        const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    float y_ = 0.0f;
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

float TimeOf(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// Adds a decaying sine blip starting at `start` seconds.
void AddBlip(std::vector<float>& out, float start, float hz, float amplitude, float decay) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    // After six decay times the sine is down to e^-6, about 0.25% of its amplitude, so cutting it
    // there goes unheard. A decay of 0.012 s gives 0.072 s, about 3175 samples; whatever would
    // pass the end of the buffer is dropped.
    const std::size_t count = static_cast<std::size_t>(decay * 6.0f * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[first + i] += amplitude * std::sin(kTwoPi * hz * t) * std::exp(-t / decay);
    }
}

// Short fades at both ends so no clip starts or stops with a click.
void Edges(std::vector<float>& out, float seconds) {
    // Capping the fade at half the clip keeps the two ramps from overlapping. When n is 0 the loop
    // is skipped, and with it the division by n.
    const std::size_t n = std::min(out.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
}

AudioClipPtr MakeClick() {
    std::vector<float> out = Silence(0.04f);
    Noise noise(0xC11C);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float tone = std::sin(kTwoPi * 2200.0f * t) * std::exp(-t / 0.006f);
        const float tick = t < 0.002f ? noise.Next() * (1.0f - t / 0.002f) : 0.0f;
        out[i] = 0.55f * tone + 0.25f * tick;
    }
    Edges(out, 0.001f);
    return std::make_shared<const AudioClip>("click", std::move(out));
}

AudioClipPtr MakeCoin() {
    std::vector<float> out = Silence(0.5f);
    const float first = 987.77f;   // B5
    const float second = 1318.5f;  // E6
    const float step = 0.08f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float hz = t < step ? first : second;
        const float local = t < step ? t : t - step;
        // The first note holds full level and the second decays from its own start: at t = 0.2 s,
        // local is 0.12 s and the envelope about 0.37.
        const float envelope = t < step ? 1.0f : std::exp(-local / 0.12f);
        const float wave = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t);
        out[i] = 0.35f * envelope * wave;
    }
    Edges(out, 0.002f);
    return std::make_shared<const AudioClip>("coin", std::move(out));
}

AudioClipPtr MakeSplash() {
    std::vector<float> out = Silence(0.8f);
    Noise noise(0x5A1A5);
    LowPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The filter closes from 4000 Hz towards 500 Hz, passing about 1790 Hz at 0.15 s, which
        // makes the wash darken as it fades.
        const float cutoff = 500.0f + 3500.0f * std::exp(-t / 0.15f);
        const float attack = std::min(t / 0.015f, 1.0f);
        out[i] = 0.9f * attack * std::exp(-t / 0.22f) * filter.Run(noise.Next(), cutoff);
    }
    for (int d = 0; d < 9; ++d) {
        AddBlip(out, noise.Range(0.05f, 0.5f), noise.Range(1400.0f, 3000.0f), 0.12f, 0.012f);
    }
    Edges(out, 0.003f);
    return std::make_shared<const AudioClip>("splash", std::move(out));
}

AudioClipPtr MakeCooking() {
    std::vector<float> out = Silence(2.0f);
    Noise noise(0xC00C);
    LowPass body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = noise.Next();
        const float hiss = x - body.Run(x, 2500.0f);  // high-passed: the sizzle
        out[i] = 0.14f * hiss;
    }
    // The latest crackle starts by 1.95 s and lasts 0.012 s, so each one ends before the 2 s seam
    // and none is cut off when the clip loops.
    for (int c = 0; c < 60; ++c) {
        AddBlip(out, noise.Range(0.0f, 1.95f), noise.Range(2500.0f, 6000.0f), 0.2f, 0.002f);
    }
    // Fading the seam would pulse every loop; the noise joins itself without a click.
    return std::make_shared<const AudioClip>("cooking", std::move(out));
}

AudioClipPtr MakeWhoosh() {
    const float length = 0.45f;
    std::vector<float> out = Silence(length);
    Noise noise(0x3005);
    LowPass low;
    LowPass lower;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i) / length;
        // Here t is the fraction of the clip played, so the swell is near 0 at both ends and peaks
        // in the middle. That is why this clip needs no Edges.
        const float swell = std::sin(std::numbers::pi_v<float> * t);
        const float cutoff = 300.0f + 2200.0f * swell;
        const float x = low.Run(noise.Next(), cutoff);
        // Subtracting a lower low-pass leaves the band between the two cutoffs, 750 to 2500 Hz at
        // the peak of the swell.
        const float band = x - lower.Run(x, cutoff * 0.3f);
        out[i] = 1.6f * swell * swell * band;
    }
    return std::make_shared<const AudioClip>("whoosh", std::move(out));
}

}  // namespace

AudioClipPtr Click() {
    static const AudioClipPtr clip = MakeClick();
    return clip;
}
AudioClipPtr Coin() {
    static const AudioClipPtr clip = MakeCoin();
    return clip;
}
AudioClipPtr Splash() {
    static const AudioClipPtr clip = MakeSplash();
    return clip;
}
AudioClipPtr Cooking() {
    static const AudioClipPtr clip = MakeCooking();
    return clip;
}
AudioClipPtr Whoosh() {
    static const AudioClipPtr clip = MakeWhoosh();
    return clip;
}

// Matching is exact and case-sensitive, and only the clip asked for gets built.
AudioClipPtr ByName(std::string_view name) {
    if (name == "click") return Click();
    if (name == "coin") return Coin();
    if (name == "splash") return Splash();
    if (name == "cooking") return Cooking();
    if (name == "whoosh") return Whoosh();
    return nullptr;
}

}  // namespace engine::sounds

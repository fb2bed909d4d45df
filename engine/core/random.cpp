/*
 * Draws every random value from one shared generator, so a seed fixes the whole sequence.
 * Integers, floats, points and colours are all built on its 64-bit output, and each call advances
 * the same state. Adding, removing or reordering calls therefore changes every later result of a
 * seeded run.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

namespace {

// xoshiro256**, seeded through splitmix64: small, fast, and the same on every compiler
// (the standard distributions are not).
struct Generator {
    std::uint64_t s[4];

    void Seed(std::uint64_t seed) {
        // The four words come from distinct inputs through a reversible mix, so at most one can be
        // zero. That matters because an all-zero state would make Next return zero forever; even
        // seed 0 is usable.
        for (auto& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    // Seeded with 0 on first use, so a run that never calls Random::Seed repeats too.
    static Generator g = [] {
        Generator fresh{};
        fresh.Seed(0);
        return fresh;
    }();
    return g;
}

// Uniform in [0, 1], both ends reachable.
float Unit() {
    constexpr std::uint64_t kMax = (1ull << 24) - 1;
    // The top 24 bits fit a float exactly. Dividing by 2^24 - 1 rather than 2^24 is what makes 1
    // reachable.
    return static_cast<float>(Gen().Next() >> 40) / static_cast<float>(kMax);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Gen().Seed(seed);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Unit();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, since INT_MIN to INT_MAX would overflow an int subtraction.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // `limit` is a multiple of `span`. For a span of 10 it ends in 610 where UINT64_MAX ends in
    // 615, so the top 6 values are drawn again instead of favouring the results 0 to 5.
    std::uint64_t x = Gen().Next();
    while (x >= limit) x = Gen().Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(x % span));
}

float Random::Value() {
    return Unit();
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        // Points in the corners of the square are redrawn, so the number of draws varies. Braces
        // evaluate left to right, which fixes x before y on every compiler.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Color Random::ColorHSV() {
    return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin,
                       float valMax) {
    const float h = Range(hueMin, hueMax);
    const float s = Range(satMin, satMax);
    const float v = Range(valMin, valMax);
    // Hue is in turns and wraps, so -0.25 reads as 0.75. A tiny negative hue can round to a full 6
    // here, which the modulo below sends back to sector 0.
    const float hh = (h - std::floor(h)) * 6.0f;
    const int sector = static_cast<int>(hh) % 6;
    const float f = hh - std::floor(hh);
    // With h = 0.5 and s = v = 1, the sector is 3 and f is 0, so p = 0 and q = 1 give {0, 1, 1},
    // cyan.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

}  // namespace engine

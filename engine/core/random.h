#pragma once
// One seedable random generator for the whole game (--seed), so runs repeat.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Value();                                  // [0, 1]
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Color ColorHSV();  // a random opaque colour
    static Color ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin,
                          float valMax);
};

}  // namespace engine

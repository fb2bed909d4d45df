#pragma once
// Puts the keys of a curve or a gradient in time order, keys of one time in the order given.
// An insertion sort: it needs no buffer, and a curve has a handful of keys.
#include <algorithm>

namespace engine {

template <class Keys>
void SortByTime(Keys& keys) {
    const auto earlier = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        std::rotate(std::upper_bound(keys.begin(), it, *it, earlier), it, it + 1);
    }
}

}  // namespace engine

#include "engine/nav/agent_grid.h"

#include <algorithm>
#include <bit>

namespace engine {

void AgentGrid::Build(const float* xz, int count, float cell) {
    inverse_cell_ = 1.0f / cell;
    count_ = std::max(count, 0);
    // About two buckets a point, so few cells share one.
    const unsigned buckets = std::bit_ceil(static_cast<unsigned>(std::max(count_, 1)) * 2u);
    mask_ = buckets - 1;
    starts_.assign(buckets + 1, 0);
    unsorted_.resize(static_cast<std::size_t>(count_));
    entries_.resize(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        Entry& e = unsorted_[static_cast<std::size_t>(i)];
        e = {CellOf(xz[2 * i]), CellOf(xz[2 * i + 1]), i};
        ++starts_[Bucket(e.cx, e.cz) + 1];
    }
    for (unsigned b = 0; b < buckets; ++b) starts_[b + 1] += starts_[b];
    // Each bucket is filled from its start on, so it holds its points in the order given;
    // its start moves up to the next bucket's meanwhile, and is shifted back after.
    for (const Entry& e : unsorted_) {
        entries_[static_cast<std::size_t>(starts_[Bucket(e.cx, e.cz)]++)] = e;
    }
    for (unsigned b = buckets; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

}  // namespace engine

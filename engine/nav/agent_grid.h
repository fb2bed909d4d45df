#pragma once
// Points on the floor (x, z) sorted into square cells, for finding those within a distance of
// a point: a crowd's agents looking for their neighbours. Each point sits in the one cell its
// centre falls in; cells are found through a hash, so the points may spread over any area.
#include <cmath>
#include <vector>

namespace engine {

class AgentGrid {
public:
    // Sorts `count` points, point i at (xz[2i], xz[2i+1]), into cells `cell` metres wide.
    void Build(const float* xz, int count, float cell);
    // Calls visit(i) once for each point whose cell the square of half-width `range` round
    // (x, z) touches: every point within `range` of it, and some farther ones. In no
    // particular order, but the same for the same points.
    template <class Visit>
    void Query(float x, float z, float range, Visit&& visit) const {
        if (count_ == 0) return;
        const int x0 = CellOf(x - range);
        const int x1 = CellOf(x + range);
        const int z0 = CellOf(z - range);
        const int z1 = CellOf(z + range);
        for (int cz = z0; cz <= z1; ++cz) {
            for (int cx = x0; cx <= x1; ++cx) {
                const unsigned bucket = Bucket(cx, cz);
                for (int k = starts_[bucket]; k < starts_[bucket + 1]; ++k) {
                    const Entry& e = entries_[static_cast<std::size_t>(k)];
                    // Other cells that share the bucket are left out.
                    if (e.cx == cx && e.cz == cz) visit(e.index);
                }
            }
        }
    }

private:
    struct Entry {
        int cx;
        int cz;
        int index;
    };
    // Inline, for the queries' loops: a look calls them a dozen times.
    int CellOf(float v) const { return static_cast<int>(std::floor(v * inverse_cell_)); }
    unsigned Bucket(int cx, int cz) const {
        const unsigned h =
            static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cz) * 19349663u;
        return h & mask_;
    }

    float inverse_cell_ = 1.0f;
    int count_ = 0;
    unsigned mask_ = 0;
    std::vector<int> starts_;  // per bucket, where its entries begin; one more at the end
    std::vector<Entry> entries_;
    std::vector<Entry> unsorted_;
};

}  // namespace engine

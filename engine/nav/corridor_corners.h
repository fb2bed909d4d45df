#pragma once
// The first corners of an agent's way along its corridor: the same corners, flags and polygons
// as dtPathCorridor::findCorners, from the same funnel, but the portals between the corridor's
// polygons are kept from one call to the next. Detour's funnel looks each portal up on the mesh
// again every time it restarts from a new corner, many times a call on a mesh of small
// polygons; an agent's corridor only loses polygons from its front as it walks, so the portals
// stay good until its path changes, and are read only as far as the funnel reaches.
//
// Our walk meshes have no off-mesh links, so every polygon is ground.
#include <DetourNavMesh.h>

#include <vector>

class dtNavMeshQuery;

namespace engine {

// Whether `point` lies within polygon `ref` seen from above, by the test Detour's own moves
// along the mesh and its nearest points use; false for a polygon that is gone.
bool InPolygon(const dtNavMesh& mesh, dtPolyRef ref, const float* point);

class CorridorCorners {
public:
    // Up to `max` corners of the straight way from `start` through the `count` polygons of
    // `path` to `target`, written to `verts` (x, y, z each), `flags` and `refs`, as
    // dtPathCorridor::findCorners writes them; how many. The mesh's polygons must be the
    // same as at the last call unless Forget was called since.
    int Find(const dtNavMeshQuery& query, const float* start, const float* target,
             const dtPolyRef* path, int count, float* verts, unsigned char* flags, dtPolyRef* refs,
             int max);
    // Drops the kept portals: tiles of the mesh were replaced.
    void Forget();

private:
    struct Portal {
        float left[3];
        float right[3];
    };
    // Makes the kept path the given one: the same with polygons gone from its front keeps
    // the portals already found.
    void Keep(const dtPolyRef* path, int count);
    // The portal from the kept path's polygon `at` to the next; nullptr when they do not meet.
    const Portal* PortalAt(const dtNavMesh& mesh, int at);

    // Where the way ends: the target held inside the path's last polygon.
    const float* End(const dtNavMeshQuery& query, const float* target);

    std::vector<dtPolyRef> path_;  // the path the portals are of
    int offset_ = 0;               // where the path asked for starts in it
    std::vector<Portal> portals_;  // of path_, from the polygon at base_ on
    int base_ = 0;
    int unmet_ = -1;  // the polygon of path_ found not to meet the next, if any
    bool has_end_ = false;
    float end_target_[3] = {0, 0, 0};
    float end_[3] = {0, 0, 0};
};

}  // namespace engine

#include "engine/nav/corridor_corners.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

namespace engine {

namespace {

// Corners this close to the start are passed already, as the corridor's own search has it.
constexpr float kMinCornerDistance = 0.01f;

// Appends a corner unless it is where the last one is (then it takes the new flags and
// polygon instead); whether the way goes on.
bool Append(const float* pos, unsigned char flag, dtPolyRef ref, float* verts, unsigned char* flags,
            dtPolyRef* refs, int& count, int max) {
    if (count > 0 && dtVequal(&verts[(count - 1) * 3], pos)) {
        flags[count - 1] = flag;
        refs[count - 1] = ref;
        return true;
    }
    dtVcopy(&verts[count * 3], pos);
    flags[count] = flag;
    refs[count] = ref;
    ++count;
    return count < max && flag != DT_STRAIGHTPATH_END;
}

}  // namespace

bool InPolygon(const dtNavMesh& mesh, dtPolyRef ref, const float* point) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return false;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int k = 0; k < poly->vertCount; ++k)
        dtVcopy(&verts[k * 3], &tile->verts[poly->verts[k] * 3]);
    return dtPointInPolygon(point, verts, poly->vertCount);
}

void CorridorCorners::Forget() {
    path_.clear();
    portals_.clear();
    offset_ = 0;
    base_ = 0;
    unmet_ = -1;
    has_end_ = false;
}

void CorridorCorners::Keep(const dtPolyRef* path, int count) {
    const int kept = static_cast<int>(path_.size());
    if (count <= kept &&
        std::memcmp(path, path_.data() + (kept - count), sizeof(dtPolyRef) * count) == 0) {
        offset_ = kept - count;
        // Portals behind the front are never read again.
        if (offset_ > base_ + static_cast<int>(portals_.size())) {
            portals_.clear();
            base_ = offset_;
        }
        return;
    }
    path_.assign(path, path + count);
    portals_.clear();
    offset_ = 0;
    base_ = 0;
    unmet_ = -1;
    has_end_ = false;
}

const float* CorridorCorners::End(const dtNavMeshQuery& query, const float* target) {
    if (!has_end_ || std::memcmp(end_target_, target, sizeof end_target_) != 0) {
        if (dtStatusFailed(query.closestPointOnPolyBoundary(path_.back(), target, end_)))
            return nullptr;
        dtVcopy(end_target_, target);
        has_end_ = true;
    }
    return end_;
}

const CorridorCorners::Portal* CorridorCorners::PortalAt(const dtNavMesh& mesh, int at) {
    while (base_ + static_cast<int>(portals_.size()) <= at) {
        const int from = base_ + static_cast<int>(portals_.size());
        if (from == unmet_) return nullptr;
        const dtPolyRef to = path_[static_cast<std::size_t>(from) + 1];
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        const dtMeshTile* toTile = nullptr;
        const dtPoly* toPoly = nullptr;
        const dtLink* link = nullptr;
        if (dtStatusSucceed(
                mesh.getTileAndPolyByRef(path_[static_cast<std::size_t>(from)], &tile, &poly)) &&
            dtStatusSucceed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly))) {
            for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                if (tile->links[k].ref == to) {
                    link = &tile->links[k];
                    break;
                }
            }
        }
        if (!link) {
            unmet_ = from;
            return nullptr;
        }
        const float* v0 = &tile->verts[poly->verts[link->edge] * 3];
        const float* v1 = &tile->verts[poly->verts[(link->edge + 1) % poly->vertCount] * 3];
        Portal& portal = portals_.emplace_back();
        dtVcopy(portal.left, v0);
        dtVcopy(portal.right, v1);
        // A link across a tile's edge may cover only part of it.
        if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
            constexpr float kScale = 1.0f / 255.0f;
            dtVlerp(portal.left, v0, v1, link->bmin * kScale);
            dtVlerp(portal.right, v0, v1, link->bmax * kScale);
        }
    }
    return &portals_[static_cast<std::size_t>(at - base_)];
}

int CorridorCorners::Find(const dtNavMeshQuery& query, const float* start, const float* target,
                          const dtPolyRef* path, int count, float* verts, unsigned char* flags,
                          dtPolyRef* refs, int max) {
    if (count <= 0 || max <= 0) return 0;
    const dtNavMesh& mesh = *query.getAttachedNavMesh();
    Keep(path, count);
    int n = 0;
    // The funnel: the apex and the two sides narrowed portal by portal; when a side would
    // cross the other, its end is the next corner and the funnel starts again from there.
    float apex[3];
    float end[3];
    // A start inside its polygon is its own nearest point: the edges need no measuring.
    if (InPolygon(mesh, path[0], start)) {
        dtVcopy(apex, start);
    } else if (dtStatusFailed(query.closestPointOnPolyBoundary(path[0], start, apex))) {
        return 0;
    }
    const float* kept = End(query, target);
    if (!kept) return 0;
    dtVcopy(end, kept);
    bool going = Append(apex, DT_STRAIGHTPATH_START, path[0], verts, flags, refs, n, max);
    if (going && count > 1) {
        // Each side of the funnel: where it ends, the polygon beyond, the portal it came from.
        struct Side {
            float at[3];
            dtPolyRef ref;
            int index;
        };
        Side left{{apex[0], apex[1], apex[2]}, path[0], 0};
        Side right = left;
        int apexIndex = 0;
        // Narrows `side` to `next`, its end of portal i (`sign` 1 for the right side, -1 for
        // the left); true when it would cross `other`, whose end is then the next corner and
        // the funnel starts again from there.
        auto narrow = [&](Side& side, const Side& other, const float* next, float sign, int i) {
            if (sign * dtTriArea2D(apex, side.at, next) > 0.0f) return false;
            if (dtVequal(apex, side.at) || sign * dtTriArea2D(apex, other.at, next) > 0.0f) {
                dtVcopy(side.at, next);
                side.ref = i + 1 < count ? path[i + 1] : 0;
                side.index = i;
                return false;
            }
            dtVcopy(apex, other.at);
            apexIndex = other.index;
            going = Append(apex, other.ref ? 0 : DT_STRAIGHTPATH_END, other.ref, verts, flags, refs,
                           n, max);
            dtVcopy(left.at, apex);
            dtVcopy(right.at, apex);
            left.index = apexIndex;
            right.index = apexIndex;
            return true;
        };
        for (int i = 0; i < count && going; ++i) {
            const float* nextLeft = end;
            const float* nextRight = end;
            if (i + 1 < count) {
                const Portal* portal = PortalAt(mesh, offset_ + i);
                if (!portal) {
                    // The next polygon is gone: the way ends in this one.
                    if (dtStatusSucceed(query.closestPointOnPolyBoundary(path[i], target, end)))
                        Append(end, 0, path[i], verts, flags, refs, n, max);
                    going = false;
                    break;
                }
                nextLeft = portal->left;
                nextRight = portal->right;
                // Starting right on the first portal: it is passed already.
                float t;
                if (i == 0 && dtDistancePtSegSqr2D(apex, nextLeft, nextRight, t) < dtSqr(0.001f))
                    continue;
            }
            if (narrow(right, left, nextRight, 1.0f, i) || narrow(left, right, nextLeft, -1.0f, i))
                i = apexIndex;
        }
    }
    if (going) Append(end, DT_STRAIGHTPATH_END, 0, verts, flags, refs, n, max);

    // The corners the agent stands on are passed.
    int passed = 0;
    while (passed < n && dtVdist2DSqr(&verts[passed * 3], start) <= dtSqr(kMinCornerDistance))
        ++passed;
    if (passed > 0) {
        n -= passed;
        std::memmove(verts, verts + passed * 3, sizeof(float) * 3 * n);
        std::memmove(flags, flags + passed, n);
        std::memmove(refs, refs + passed, sizeof(dtPolyRef) * n);
    }
    return n;
}

}  // namespace engine

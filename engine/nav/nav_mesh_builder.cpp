#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace engine {

namespace {

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Every polygon Recast calls walkable is walkable to Detour too.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxVertsPerPoly = 6;

float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<Vec2> ConvexHullXZ(const std::vector<Vec3>& points) {
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (const Vec3& v : points) p.emplace_back(v.x, v.z);
    std::sort(p.begin(), p.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Andrew's monotone chain.
    std::vector<Vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (const Vec2& v : p) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], v) <= 0.0f) --k;
        hull[k++] = v;
    }
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
        hull[k++] = p[i];
    }
    hull.resize(k - 1);
    return hull;
}

bool BuildNavMeshTile(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                      NavMeshTileData& out, std::string& error) {
    out = {};
    const int vertexCount = static_cast<int>(input.vertices.size());
    const int triangleCount = static_cast<int>(input.indices.size() / 3);
    if (vertexCount == 0 || triangleCount == 0) {
        error = "no walkable geometry";
        return false;
    }
    const float* verts = &input.vertices[0].x;
    const int* tris = input.indices.data();

    const float radius = std::max(settings.agentRadius, 0.0f);
    const float cs = settings.cellSize > 0.0f ? settings.cellSize : std::max(radius / 2.0f, 0.05f);
    const float ch = settings.cellHeight > 0.0f ? settings.cellHeight : cs * 0.25f;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(radius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f);
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agents' heads.
    cfg.bmax[1] += settings.agentHeight;
    // Far-flung walkable geometry would have Recast allocate a grid larger than the memory (or
    // overflow its cell count): measured first, in doubles.
    constexpr double kMaxCells = 4.0 * 1024 * 1024;
    const double columns = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cs;
    const double rows = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cs;
    if (!(columns * rows <= kMaxCells)) {
        error = "the walkable area is too large for one mesh (" +
                std::to_string(static_cast<long long>(std::min(columns, 1e15))) + " x " +
                std::to_string(static_cast<long long>(std::min(rows, 1e15))) + " cells)";
        return false;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return false;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, tris, triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, tris, areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
        error = "could not rasterize the floor";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not build the compact height field";
        return false;
    }
    solid.reset();
    // Obstacles are cut before eroding, so agents keep their radius away from them too.
    for (const NavMeshObstacleVolume& obstacle : input.obstacles) {
        if (obstacle.footprint.size() < 3) continue;
        std::vector<float> poly;
        for (const Vec2& p : obstacle.footprint) poly.insert(poly.end(), {p.x, obstacle.maxY, p.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(obstacle.footprint.size()),
                             cfg.bmin[1] - 1.0f, obstacle.maxY, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build regions";
        return false;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "could not build contours";
        return false;
    }
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = "could not build polygons";
        return false;
    }
    if (mesh->npolys == 0) {
        error = "no walkable area is left";
        return false;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        error = "could not build the detail mesh";
        return false;
    }
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = radius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        error = "could not create the navigation data";
        return false;
    }
    out.polygons = mesh->npolys;
    return true;
}

}  // namespace engine

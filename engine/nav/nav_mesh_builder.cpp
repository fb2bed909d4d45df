/*
 * Turns floor triangles and obstacle prisms into Detour tile data, one square tile at a time. The
 * NavMeshTiling constructor settles the cell sizes, boxes each triangle and obstacle, and lists
 * the tiles; after that nothing in it changes. Digest and Build both find their geometry through
 * Reach and Select, so the digest covers the same triangles and obstacles that the build reads. A
 * constructor failure is kept in error_, which Valid, Digest and Build check before touching the
 * geometry.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace {

// One overload per Recast type sends each object to its own free function, so the early returns in
// Build release whatever was allocated so far.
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
// Detour's own limit per polygon is 6 as well; dtCreateNavMeshData refuses more.
constexpr int kMaxVertsPerPoly = 6;

// Twice the signed area of triangle o, a, b: positive when the path turns from x towards y at a.
// For (0,0), (1,0), (0,1) it is 1; swapping the last two gives -1, and points on one line give 0.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

// Heights are dropped and z goes into Vec2::y. Points that enclose no area come back as fewer than
// three points, which Select later skips as a footprint.
std::vector<Vec2> ConvexHullXZ(const std::vector<Vec3>& points) {
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (const Vec3& v : points) p.emplace_back(v.x, v.z);
    std::sort(p.begin(), p.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, so the size test below counts distinct points.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Andrew's monotone chain.
    std::vector<Vec2> hull(2 * p.size());
    std::size_t k = 0;
    // The lower chain. Popping on <= 0 removes points in the middle of a straight edge as well as
    // right turns.
    for (const Vec2& v : p) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], v) <= 0.0f) --k;
        hull[k++] = v;
    }
    // The upper chain walks back from the second-last point, the last being on the hull already.
    // `lower` stops the popping from eating into the finished lower chain.
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
        hull[k++] = p[i];
    }
    // The upper chain ends by pushing p[0] again, so the last entry is dropped. For a unit square
    // k ends at 5 and four corners remain.
    hull.resize(k - 1);
    return hull;
}

// Boxes that merely touch count as overlapping. A box still at its inverted start values, from an
// empty footprint, overlaps no finite box.
bool NavMeshTiling::Box::Overlaps(const Box& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
}

NavMeshTiling::NavMeshTiling(NavMeshBuildInput input, const NavMeshBuildSettings& settings)
    : input_(std::move(input)), settings_(settings) {
    const float radius = std::max(settings_.agentRadius, 0.0f);
    // With the default radius of 0.4 the cells are 0.2 wide and 0.05 high. The 0.05 minimum keeps
    // the width above zero when the radius is zero, since later steps divide by it.
    cell_size_ = settings_.cellSize > 0.0f ? settings_.cellSize : std::max(radius / 2.0f, 0.05f);
    cell_height_ = settings_.cellHeight > 0.0f ? settings_.cellHeight : cell_size_ * 0.25f;
    // Erosion looks one radius inwards, so the border spans the radius in whole cells plus three:
    // 2 + 3 = 5 for the defaults, and a tile is 64 * 0.2 = 12.8 metres wide.
    border_cells_ = static_cast<int>(std::ceil(radius / cell_size_)) + 3;
    tile_width_ = static_cast<float>(kNavMeshTileCells) * cell_size_;

    // One or two leftover indices at the end are ignored.
    const std::size_t triangleCount = input_.indices.size() / 3;
    if (input_.vertices.empty() || triangleCount == 0) {
        error_ = "no walkable geometry";
        return;
    }
    // Starting inverted lets the first vertex set both corners.
    Box bounds{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    triangle_boxes_.reserve(triangleCount);
    // Entry t of triangle_boxes_ belongs to triangle t, which is how Select can return plain
    // indices. Every index must lie within the vertices.
    for (std::size_t t = 0; t < triangleCount; ++t) {
        Box box{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
        for (int k = 0; k < 3; ++k) {
            const Vec3& v = input_.vertices[static_cast<std::size_t>(input_.indices[t * 3 + k])];
            box.min = glm::min(box.min, Vec2(v.x, v.z));
            box.max = glm::max(box.max, Vec2(v.x, v.z));
        }
        bounds.min = glm::min(bounds.min, box.min);
        bounds.max = glm::max(bounds.max, box.max);
        triangle_boxes_.push_back(box);
    }
    // Far-flung walkable geometry would ask for more tiles than a mesh can number (or than
    // an int can count): measured first, in doubles.
    const double width = tile_width_;
    // Rounding down rather than towards zero keeps tiles left of the origin apart from tile 0.
    // With 12.8 metre tiles, x from -5 to 20 gives firstX = -1 and 1 + 1 + 1 = 3 columns.
    const double firstX = std::floor(bounds.min.x / width);
    const double firstZ = std::floor(bounds.min.y / width);
    const double columns = std::floor(bounds.max.x / width) - firstX + 1.0;
    const double rows = std::floor(bounds.max.y / width) - firstZ + 1.0;
    // Written as a negation so that a NaN product is refused too.
    if (!(columns * rows <= kNavMeshMaxTiles)) {
        // Capping at 1e15 keeps the conversion to long long in range for huge counts.
        error_ = "the walkable area is too large for one mesh (" +
                 std::to_string(static_cast<long long>(std::min(columns, 1e15))) + " x " +
                 std::to_string(static_cast<long long>(std::min(rows, 1e15))) + " tiles)";
        return;
    }
    // The whole bounding rectangle is listed, so some tiles may hold no floor; Build then succeeds
    // with null data.
    for (int z = 0; z < static_cast<int>(rows); ++z) {
        for (int x = 0; x < static_cast<int>(columns); ++x) {
            tiles_.push_back({static_cast<int>(firstX) + x, static_cast<int>(firstZ) + z});
        }
    }
    // Kept parallel to input_.obstacles. Obstacles do not widen the tile range, as they only take
    // floor away.
    obstacle_boxes_.reserve(input_.obstacles.size());
    for (const NavMeshObstacleVolume& obstacle : input_.obstacles) {
        Box box{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
        for (const Vec2& p : obstacle.footprint) {
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
        obstacle_boxes_.push_back(box);
    }
}

// `error` is written only on failure.
bool NavMeshTiling::Valid(std::string& error) const {
    if (error_.empty()) return true;
    error = error_;
    return false;
}

// For the default settings, tile (1, 0) reaches from 11.8 to 26.6 in x and from -1 to 13.8 in z:
// 12.8 metres plus a 1 metre border on either side.
NavMeshTiling::Box NavMeshTiling::Reach(NavMeshTileCoord tile) const {
    const float border = static_cast<float>(border_cells_) * cell_size_;
    const Vec2 origin(static_cast<float>(tile.x) * tile_width_,
                      static_cast<float>(tile.z) * tile_width_);
    return {origin - border, origin + tile_width_ + border};
}

// Appends to both lists, so callers pass them empty. The test compares boxes, so a slanted
// triangle may be picked although only its box touches the reach.
void NavMeshTiling::Select(const Box& reach, std::vector<int>& triangles,
                           std::vector<int>& obstacles) const {
    for (std::size_t t = 0; t < triangle_boxes_.size(); ++t) {
        if (triangle_boxes_[t].Overlaps(reach)) triangles.push_back(static_cast<int>(t));
    }
    // Without floor there is nothing to cut, and both callers treat the tile as empty.
    if (triangles.empty()) return;
    for (std::size_t o = 0; o < obstacle_boxes_.size(); ++o) {
        if (input_.obstacles[o].footprint.size() >= 3 && obstacle_boxes_[o].Overlaps(reach)) {
            obstacles.push_back(static_cast<int>(o));
        }
    }
}

std::uint64_t NavMeshTiling::Digest(NavMeshTileCoord tile) const {
    if (!error_.empty()) return 0;
    std::vector<int> triangles;
    std::vector<int> obstacles;
    Select(Reach(tile), triangles, obstacles);
    if (triangles.empty()) return 0;
    // FNV-1a over every value the tile's build reads.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    // The coordinate goes in first, so identical geometry seen from two tiles still hashes
    // differently.
    mix(&tile, sizeof tile);
    // The derived cell sizes are hashed, not the raw settings: leaving cellSize at 0 or giving the
    // same width outright makes no difference.
    const float tuning[] = {settings_.agentRadius,
                            settings_.agentHeight,
                            settings_.agentMaxSlope,
                            settings_.agentMaxClimb,
                            cell_size_,
                            cell_height_,
                            settings_.minRegionArea};
    mix(tuning, sizeof tuning);
    // Positions are hashed instead of indices, so renumbering the vertices changes nothing, but
    // reordering the triangles does. The input order must therefore be repeatable.
    for (int t : triangles) {
        for (int k = 0; k < 3; ++k) {
            const std::size_t index = static_cast<std::size_t>(t) * 3 + static_cast<std::size_t>(k);
            mix(&input_.vertices[static_cast<std::size_t>(input_.indices[index])], sizeof(Vec3));
        }
    }
    for (int o : obstacles) {
        const NavMeshObstacleVolume& obstacle = input_.obstacles[static_cast<std::size_t>(o)];
        mix(obstacle.footprint.data(), obstacle.footprint.size() * sizeof(Vec2));
        mix(&obstacle.minY, sizeof obstacle.minY);
        mix(&obstacle.maxY, sizeof obstacle.maxY);
    }
    // 0 is reserved for a tile without floor.
    return hash == 0 ? 1 : hash;
}

// On success the caller owns out.data and must free it with dtFree or pass it on to a mesh.
bool NavMeshTiling::Build(NavMeshTileCoord tile, NavMeshTileData& out, std::string& error) const {
    out = {};
    if (!Valid(error)) return false;
    const Box reach = Reach(tile);
    std::vector<int> selected;
    std::vector<int> obstacles;
    Select(reach, selected, obstacles);
    if (selected.empty()) return true;
    std::vector<int> tris;
    tris.reserve(selected.size() * 3);
    // Heights come from whole triangles, including corners outside the reach, so the height field
    // is tall enough for all of them.
    float minY = std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    for (int t : selected) {
        for (int k = 0; k < 3; ++k) {
            const int index = input_.indices[static_cast<std::size_t>(t) * 3 + k];
            tris.push_back(index);
            minY = std::min(minY, input_.vertices[static_cast<std::size_t>(index)].y);
            maxY = std::max(maxY, input_.vertices[static_cast<std::size_t>(index)].y);
        }
    }
    // The complete vertex array is passed as packed floats, so the selected triangles keep their
    // original indices.
    const float* verts = &input_.vertices[0].x;
    const int vertexCount = static_cast<int>(input_.vertices.size());
    const int triangleCount = static_cast<int>(selected.size());
    const float radius = std::max(settings_.agentRadius, 0.0f);
    const float cs = cell_size_;
    const float ch = cell_height_;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings_.agentMaxSlope;
    // Each rounding is towards caution: head room and radius up, climb down. The defaults give 36,
    // 8 and 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings_.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(radius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas become cell counts, with fractions cut off: at a cell size of 0.5, one square metre is
    // 4 cells. The merge limit below is 400 cells whatever their size.
    cfg.minRegionArea = static_cast<int>(settings_.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f);
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = kNavMeshTileCells;
    cfg.borderSize = border_cells_;
    // Must agree with Reach, which spans the same number of cells: 64 + 2 * 5 = 74 by default.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    cfg.bmin[0] = reach.min.x;
    cfg.bmin[1] = minY;
    cfg.bmin[2] = reach.min.y;
    cfg.bmax[0] = reach.max.x;
    // Room above the highest floor for the agents' heads.
    cfg.bmax[1] = maxY + settings_.agentHeight;
    cfg.bmax[2] = reach.max.y;

    // Recast's logging and timers are off; failures are told only through `error`.
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return false;
    }
    // Recast marks just the triangles that face up within the slope limit. Steeper ones keep
    // RC_NULL_AREA but are still rasterized, so they stand in the way as walls.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, tris.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, tris.data(), areas.data(), triangleCount,
                              *solid, cfg.walkableClimb)) {
        error = "could not rasterize the floor";
        return false;
    }
    // This filter can make spans walkable, while the next two only take that away. Run later, it
    // could bring back ledges they had ruled out.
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
    std::vector<float> poly;
    // The cut starts a metre below the lowest floor, not at the obstacle's minY: a box hanging
    // from 2 to 3 metres also removes the floor at 0, while a floor at 3.5 stays. The y stored in
    // `poly` does not matter to Recast, which takes the height range separately.
    for (int o : obstacles) {
        const NavMeshObstacleVolume& obstacle = input_.obstacles[static_cast<std::size_t>(o)];
        poly.clear();
        for (const Vec2& p : obstacle.footprint) poly.insert(poly.end(), {p.x, obstacle.maxY, p.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(obstacle.footprint.size()),
                             cfg.bmin[1] - 1.0f, obstacle.maxY, RC_NULL_AREA, *chf);
    }
    // The regions grow from the distance field, which must be measured after the erosion. Passing
    // the border size keeps border cells out of the polygons.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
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
    // Floor was selected, but cutting, eroding or dropping small regions left none of it.
    if (mesh->npolys == 0) return true;
    if (mesh->npolys > kNavMeshMaxTilePolys) {
        error = "a tile holds " + std::to_string(mesh->npolys) + " polygons, more than " +
                std::to_string(kNavMeshMaxTilePolys);
        return false;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        error = "could not build the detail mesh";
        return false;
    }
    // Detour's query filters skip polygons whose flags are 0.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    // The parameters only borrow the Recast arrays. dtCreateNavMeshData copies them into one
    // block, so `mesh` and `detail` may be freed on return.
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
    // Detour takes these three in metres, unlike the cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = radius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tile.x;
    params.tileY = tile.z;
    params.tileLayer = 0;
    // These are the tile's own bounds: rcBuildContours has already taken the border off, so they
    // differ from cfg's.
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

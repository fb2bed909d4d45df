/*
 * Casts a spread of rays about the heading after each frame's updates, joins their end points into
 * a triangle fan, then casts again from the origin to the fan's vertices, this time against the
 * target layer. Drawing has to come first, because the vertices it leaves in currentMeshVertices
 * are the rays the target test follows. A sighting marks the game as failed, asks the manager to
 * end play and decides the fan's colour.
 */
#include "game/extras/fov_effect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/zorvik_manager.h"

namespace game {

namespace {

// The bound is on the squared length, so a vector shorter than about 0.00001 counts as zero.
// DrawFieldOfView uses this to spot edge points that FindEdge left unset.
bool IsZero(const engine::Vec3& v) {
    return glm::dot(v, v) < 1e-10f;
}

// Shorter target rays than this cannot reach anything (the fan's own origin).
constexpr float kShortestTargetRay = 1e-4f;

}  // namespace

void FOVEffect::Start() {
    ZorvikBehaviour::Start();
    viewMeshFilter = GetComponent<engine::MeshRenderer>();
    viewMesh = std::make_shared<engine::Mesh>("View Mesh");
    // The renderer and this component share one mesh, so refilling it later needs no new
    // hand-over.
    if (viewMeshFilter) viewMeshFilter->SetMesh(viewMesh);
    SetColor(green);
}

void FOVEffect::LateUpdate() {
    DrawFieldOfView();
    FindVisibleTargets();
}

void FOVEffect::OnGameOver() {
    ZorvikBehaviour::OnGameOver();
    // FindVisibleTargets returns early outside play, so it does not repaint over this colour.
    SetColor(gameplayData && gameplayData->gameoverSuccess ? green : red);
}

float FOVEffect::Heading() const {
    return transform().eulerAngles().y;
}

engine::Vec3 FOVEffect::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += Heading();
    const float a = glm::radians(angleInDegrees);
    // Angles run from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
    return {std::sin(a), 0.0f, std::cos(a)};
}

ViewCastInfo FOVEffect::ViewCast(float globalAngle) const {
    const engine::Vec3 dir = DirFromAngle(globalAngle, true);
    const engine::Vec3 origin = transform().position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, dir, hit, viewRadius, obstacleLayer)) {
        return {true, hit.point, hit.distance, globalAngle};
    }
    // A miss still yields a point, at full radius, so open directions keep the fan's outer rim.
    return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two casts to close in on an obstacle's edge, keeping the last point
// found on each side. With the defaults, a 9 degree gap shrinks to 9 / 16, about 0.56 degrees,
// after four rounds. A side that never moved keeps its zero point.
EdgeInfo FOVEffect::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const {
    float lo = minViewCast.angle;
    float hi = maxViewCast.angle;
    EdgeInfo edge;
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float m = (lo + hi) / 2.0f;
        const ViewCastInfo c = ViewCast(m);
        // Always held against the first cast passed in.
        if (c.hit == minViewCast.hit && std::fabs(minViewCast.dst - c.dst) <= edgeDstThreshold) {
            lo = m;
            edge.pointA = c.point;
        } else {
            hi = m;
            edge.pointB = c.point;
        }
    }
    return edge;
}

void FOVEffect::DrawFieldOfView() {
    // A resolution of 0 or less would give no step across the fan: one step at least.
    const int steps = std::max(angleResolution, 1);
    const float step = viewAngle / static_cast<float>(steps);
    // The loop includes both ends: 90 degrees in 10 steps makes 11 casts, 9 degrees apart, from 45
    // below the heading to 45 above it.
    const float first = Heading() - viewAngle / 2.0f;
    std::vector<engine::Vec3> points;
    ViewCastInfo previous;
    for (int i = 0; i <= steps; ++i) {
        const ViewCastInfo cast = ViewCast(first + step * static_cast<float>(i));
        if (i > 0) {
            const bool dstExceeded = std::fabs(previous.dst - cast.dst) > edgeDstThreshold;
            // Two misses both end at the radius and need no edge. Two hits do when their distances
            // differ by more than the threshold, as when one obstacle stands in front of another.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && dstExceeded)) {
                const EdgeInfo edge = FindEdge(previous, cast);
                if (!IsZero(edge.pointA)) points.push_back(edge.pointA);
                if (!IsZero(edge.pointB)) points.push_back(edge.pointB);
            }
        }
        points.push_back(cast.point);
        previous = cast;
    }

    // Vertex 0 stays at the local origin as the fan's tip, which shifts each point up by one
    // place.
    std::vector<engine::Vec3> vertices(points.size() + 1, engine::Vec3{0.0f});
    for (std::size_t k = 0; k < points.size(); ++k) {
        vertices[k + 1] = transform().InverseTransformPoint(points[k]);
    }
    std::vector<std::uint32_t> triangles;
    // Neighbouring points share a triangle with the tip, so 11 points give 10 triangles, the first
    // being 0, 1, 2. Fewer than two points give none.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        triangles.insert(triangles.end(), {0u, static_cast<std::uint32_t>(k + 1),
                                           static_cast<std::uint32_t>(k + 2)});
    }
    // Copied before the vertices are moved into the mesh, and kept even when there is no mesh to
    // draw.
    currentMeshVertices = vertices;
    if (!viewMesh) return;
    viewMesh->Clear();
    viewMesh->SetPositions(std::move(vertices));
    viewMesh->SetIndices(std::move(triangles));
}

void FOVEffect::FindVisibleTargets() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    const engine::Vec3 origin = transform().position();
    for (const engine::Vec3& vertex : currentMeshVertices) {
        const engine::Vec3 w = transform().TransformPoint(vertex);
        const float distance = glm::distance(origin, w);
        // The fan's origin has no length to look along.
        targetOnView = distance > kShortestTargetRay &&
                       engine::Physics::Raycast(origin, w - origin, distance, targetLayer);
        if (targetOnView) {
            gameState = GameState::GAME_PLAY_ENDED;
            // Written before the state change, because ExtrasManager chooses its overlay from this
            // flag when the game is over.
            if (gameplayData) gameplayData->gameoverSuccess = false;
            if (gameManager) gameManager->ChangeGameState(GameState::GAME_PLAY_ENDED);
            SetColor(red);
            // Stopping here keeps targetOnView true for the colour below; a later vertex would
            // overwrite it.
            break;
        }
    }
    SetColor(targetOnView ? red : green);
}

void FOVEffect::SetColor(const engine::Color& color) {
    if (mat) mat->SetColor(color);
}

}  // namespace game

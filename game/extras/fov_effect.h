#pragma once
// FOVEffect: a watcher's field of view drawn as a flat fan on the ground, cut short by
// obstacles; a target inside it ends play as failed and turns the fan red.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

struct ViewCastInfo {
    bool hit = false;
    engine::Vec3 point{0.0f};
    float dst = 0.0f;
    float angle = 0.0f;  // degrees
};

struct EdgeInfo {
    engine::Vec3 pointA{0.0f};
    engine::Vec3 pointB{0.0f};
};

class FOVEffect : public ZorvikBehaviour {
public:
    // Scene settings.
    float viewRadius = 5.0f;
    float viewAngle = 90.0f;  // full opening, centred on the heading
    std::shared_ptr<engine::Material> mat;
    engine::LayerMask targetLayer = 0;
    engine::LayerMask obstacleLayer = 0;
    bool targetOnView = false;
    std::vector<engine::Transform*> visibleTargets;  // never filled
    int angleResolution = 10;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    engine::Ref<engine::MeshRenderer> viewMeshFilter;
    std::shared_ptr<engine::Mesh> viewMesh;
    std::vector<engine::Vec3> currentMeshVertices;  // watcher's local space
    engine::Color green{0.0f, 1.0f, 0.5f, 0.35f};
    engine::Color red{1.0f, 0.0f, 0.5f, 0.35f};

    void Start() override;
    // The fan every frame, in every state; the target test only during play.
    void LateUpdate() override;
    void OnGameOver() override;

    void DrawFieldOfView();
    void FindVisibleTargets();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;
    engine::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

private:
    void SetColor(const engine::Color& color);
    float Heading() const;
};

}  // namespace game

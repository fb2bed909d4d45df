#pragma once
// An interactive water surface: a square grid mesh whose heights follow a convolution-kernel
// wave simulation (a second-order step where the surface's vertical derivative is the height
// field convolved with a radial kernel built from the Bessel function J0). A press on the
// surface pushes it down, and rings spread out and die away; the border never moves.
// GenerateWaterMesh builds the grid.
//
// Its object needs a MeshRenderer (the mesh filter) and a BoxCollider. It sits at
// (-w/2, 0, -w/2) from its parent, so the surface is centred on the parent; scale the parent to
// cover a larger water.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace game {

struct GenerateWaterMesh {
    // Builds a grid of `size` on a side with vertices `spacing` apart into the renderer's new
    // mesh ("WaterMesh") and returns its rows of vertex positions.
    static std::vector<std::vector<engine::Vec3>> GenerateWater(
        engine::MeshRenderer* waterMeshFilter, float size, float spacing);
    // Vertices per side for a width and spacing: width / spacing to the nearest integer (ties to
    // even), plus one.
    static int VerticesPerSide(float size, float spacing);
};

class WaterWakesExample : public engine::Behaviour {
public:
    static constexpr float kStepSeconds = 0.02f;
    // A press pushes every vertex within this squared distance of the point...
    static constexpr float kPressRadiusSquared = 0.04f;
    // ...by up to this much a frame, less towards the edge of the press.
    static constexpr float kPressDepth = 0.02f;

    float waterWidth = 3.0f;
    float gridSpacing = 0.1f;
    float alpha = 0.9f;                    // damping
    int P = 8;                             // kernel half-width
    float g = -9.81f;                      // used with this sign
    std::vector<float> storedKernelArray;  // (2P + 1)^2, row k + P, column l + P
    // n x n each, row-major: x and z hold the vertex's place, y the field's value.
    std::vector<engine::Vec3> height, previousHeight, verticalDerivative, source, obstruction,
        heightDifference;
    std::vector<engine::Vec3> unfolded_verts;
    int arrayLength = 0;
    float updateTimer = 0.0f;
    std::shared_ptr<engine::Mesh> waterMesh;
    engine::MeshRenderer* waterMeshFilter = nullptr;

    // Whether mirrored neighbours of a grid of that width and spacing stay inside it: the
    // kernel must not reach past the mirror of the far edge.
    static bool GridHoldsKernel(float width, float spacing, int halfWidth);
    // G(k, l) for an offset of the kernel; G(0, 0) = 1.
    static float KernelAt(int k, int l);
    // Bessel J0 by the polynomial approximations of Abramowitz and Stegun (9.4.1 and 9.4.3).
    static float J0(float x);

    // Pushes the surface down around a point in world space, as a press does.
    void PushAt(const engine::Vec3& worldPoint);
    void SimulationStep(float dt);

    void Start() override;
    // Wakes from a held primary press on the surface (not through the floor or the interface),
    // then at most one step every kStepSeconds.
    void Update() override;

private:
    void BuildReflections();
    // Row and column neighbours per offset, mirrored into the grid; -1 marks a mirrored one.
    std::vector<int> neighbour_;
    std::vector<std::uint8_t> mirrored_;
    bool at_rest_ = true;  // nothing moves and nothing was pushed: a step changes nothing
};

}  // namespace game

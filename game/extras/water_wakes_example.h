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
    // The whole kernel of a half-width, laid out as storedKernelArray: worked out once per
    // half-width (tens of milliseconds of sums), then shared. PrepareKernel works out one of
    // `parts` shares of it ahead, so a loading level spreads the cost over its frames.
    static const std::vector<float>& Kernel(int halfWidth);
    static void PrepareKernel(int halfWidth, int part, int parts);
    // Bessel J0 by the polynomial approximations of Abramowitz and Stegun (9.4.1 and 9.4.3).
    static float J0(float x);

    // Pushes the surface down around a point in world space, as a press does (where frames are
    // drawn: unseen pushes would only pile up).
    void PushAt(const engine::Vec3& worldPoint);
    void SimulationStep(float dt);

    void Start() override;
    // Wakes from a held primary press on the surface (not through the floor, nor one that began
    // on the interface),
    // then at most one step every kStepSeconds, while the water moves and a camera sees it.
    // Where no frames are drawn (a headless run) nothing shows it, and it does nothing.
    void Update() override;

    // Below this the surface is still to the eye (a tenth of a millimetre at a scale of 1):
    // steps wait for the next push.
    static constexpr float kRestHeight = 1e-4f;
    // Nothing moves and nothing was pushed: a step would change nothing that shows.
    bool atRest() const { return at_rest_; }
    // Whether a camera that draws this surface's layer may have any of it in view.
    bool Seen() const;

private:
    static bool PressBeganOnInterface();
    void BuildReflections();
    // Flat again, as a surface long left alone: what no one sees needs no waves.
    void Settle();
    void UpdateNormals();
    std::vector<engine::Vec3> normals_;
    // The heights with a border P wide around them, mirrored as the kernel reads them, so
    // every vertex convolves a full kernel.
    std::vector<float> padded_;
    std::vector<int> padded_from_;  // the vertex each padded cell copies, -1 for nothing
    // One quarter of the kernel, (P + 1)^2: it is radial, so G(+-k, +-l) = G(k, l).
    std::vector<float> quarter_;
    std::vector<float> folded_, row_sum_;  // a padded row, an output row
    bool at_rest_ = true;
};

}  // namespace game

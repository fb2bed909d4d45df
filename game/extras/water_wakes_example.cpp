#include "game/extras/water_wakes_example.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/interface_system.h"

namespace game {

int GenerateWaterMesh::VerticesPerSide(float size, float spacing) {
    return static_cast<int>(std::nearbyint(size / spacing)) + 1;
}

std::vector<std::vector<engine::Vec3>> GenerateWaterMesh::GenerateWater(
    engine::MeshRenderer* waterMeshFilter, float size, float spacing) {
    const int n = VerticesPerSide(size, spacing);
    std::vector<std::vector<engine::Vec3>> rows(static_cast<std::size_t>(n));
    std::vector<engine::Vec3> vertices;
    vertices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& row = rows[static_cast<std::size_t>(i)];
        row.reserve(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            row.emplace_back(static_cast<float>(j) * spacing, 0.0f,
                             static_cast<float>(i) * spacing);
            vertices.push_back(row.back());
        }
    }
    std::vector<std::uint32_t> triangles;
    const auto at = [n](int r, int c) { return static_cast<std::uint32_t>(r * n + c); };
    for (int r = 1; r < n; ++r) {
        for (int c = 1; c < n; ++c) {
            // The cell's two triangles, wound to face up (counter-clockwise seen from above).
            triangles.insert(triangles.end(), {at(r, c), at(r - 1, c - 1), at(r - 1, c)});
            triangles.insert(triangles.end(), {at(r, c), at(r, c - 1), at(r - 1, c - 1)});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("WaterMesh");
    mesh->SetPositions(std::move(vertices));
    mesh->SetIndices(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    if (waterMeshFilter) {
        waterMeshFilter->SetMesh(nullptr);
        waterMeshFilter->SetMesh(mesh);
    }
    return rows;
}

float WaterWakesExample::J0(float xf) {
    const double x = std::fabs(static_cast<double>(xf));
    if (x <= 3.0) {
        const double y = (x / 3.0) * (x / 3.0);
        return static_cast<float>(
            1.0 + y * (-2.2499997 +
                       y * (1.2656208 + y * (-0.3163866 +
                                             y * (0.0444479 + y * (-0.0039444 + y * 0.0002100))))));
    }
    const double y = 3.0 / x;
    const double f0 =
        0.79788456 +
        y * (-0.00000077 +
             y * (-0.00552740 +
                  y * (-0.00009512 + y * (0.00137237 + y * (-0.00072805 + y * 0.00014476)))));
    const double theta0 =
        x - 0.78539816 +
        y * (-0.04166397 +
             y * (-0.00003954 +
                  y * (0.00262573 + y * (-0.00054125 + y * (-0.00029333 + y * 0.00013558)))));
    return static_cast<float>(f0 * std::cos(theta0) / std::sqrt(x));
}

float WaterWakesExample::KernelAt(int k, int l) {
    const double r = std::sqrt(static_cast<double>(k * k + l * l));
    double g0 = 0.0, sum = 0.0;
    for (int m = 1; m <= 10000; ++m) {
        const double q = 0.001 * m;
        const double w = q * q * std::exp(-q * q);
        g0 += w;
        sum += w * static_cast<double>(J0(static_cast<float>(q * r)));
    }
    return static_cast<float>(sum / g0);
}

bool WaterWakesExample::GridHoldsKernel(float width, float spacing, int halfWidth) {
    if (!(width > 0.0f) || !(spacing > 0.0f) || halfWidth < 0) return false;
    // Offsets reach P past either edge; mirrored they land P inside, which needs P + 1 rows.
    return GenerateWaterMesh::VerticesPerSide(width, spacing) >= halfWidth + 1;
}

void WaterWakesExample::BuildReflections() {
    const int n = arrayLength;
    const int span = 2 * P + 1;
    neighbour_.assign(static_cast<std::size_t>(n * span), -1);
    mirrored_.assign(static_cast<std::size_t>(n * span), 0);
    for (int i = 0; i < n; ++i) {
        for (int k = -P; k <= P; ++k) {
            int d = i + k;
            const bool outside = d < 0 || d >= n;
            if (d < 0) d = -d;
            if (d >= n) d = 2 * n - d - 1;
            const auto slot = static_cast<std::size_t>(i * span + k + P);
            // A grid too small for the kernel mirrors past its far edge: that neighbour is left
            // out rather than read outside the arrays.
            neighbour_[slot] = d >= 0 && d < n ? d : -1;
            mirrored_[slot] = outside ? 1 : 0;
        }
    }
}

void WaterWakesExample::Start() {
    const float w = waterWidth;
    waterMeshFilter = GetComponent<engine::MeshRenderer>();
    const auto rows = GenerateWaterMesh::GenerateWater(waterMeshFilter, w, gridSpacing);
    waterMesh = waterMeshFilter ? waterMeshFilter->mesh() : nullptr;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetCenter({w / 2.0f, 0.0f, w / 2.0f});
        box->SetSize({w, 0.1f, w});
    }
    transform().SetLocalPosition({-w / 2.0f, 0.0f, -w / 2.0f});

    const int span = 2 * P + 1;
    storedKernelArray.assign(static_cast<std::size_t>(span * span), 0.0f);
    for (int k = -P; k <= P; ++k) {
        for (int l = 0; l <= P; ++l) {
            // Radial: work out one octant's worth and mirror it.
            const float value = KernelAt(k, l);
            storedKernelArray[static_cast<std::size_t>((k + P) * span + (l + P))] = value;
            storedKernelArray[static_cast<std::size_t>((k + P) * span + (P - l))] = value;
        }
    }

    arrayLength = static_cast<int>(rows.size());
    const int n = arrayLength;
    height.clear();
    for (const auto& row : rows) height.insert(height.end(), row.begin(), row.end());
    previousHeight = verticalDerivative = source = obstruction = heightDifference = height;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const bool border = i == 0 || j == 0 || i == n - 1 || j == n - 1;
            obstruction[static_cast<std::size_t>(i * n + j)].y = border ? 0.0f : 1.0f;
        }
    }
    unfolded_verts = height;
    BuildReflections();
}

void WaterWakesExample::PushAt(const engine::Vec3& worldPoint) {
    const engine::Vec3 local = transform().InverseTransformPoint(worldPoint);
    for (std::size_t v = 0; v < height.size(); ++v) {
        const engine::Vec3 d = height[v] - local;
        const float d2 = glm::dot(d, d);
        if (d2 >= kPressRadiusSquared) continue;
        source[v].y += -kPressDepth * (1.0f - d2 / kPressRadiusSquared);
        at_rest_ = false;
    }
}

void WaterWakesExample::SimulationStep(float dt) {
    const int n = arrayLength;
    const std::size_t count = height.size();
    for (std::size_t v = 0; v < count; ++v) {
        height[v].y += source[v].y;
        source[v].y = 0.0f;
        height[v].y *= obstruction[v].y;
    }
    const int span = 2 * P + 1;
    for (int i = 0; i < n; ++i) {
        const std::size_t rowBase = static_cast<std::size_t>(i * span);
        const bool innerRow = i >= P && i < n - P;
        for (int j = 0; j < n; ++j) {
            float sum = 0.0f;
            if (innerRow && j >= P && j < n - P) {
                // The whole kernel inside the grid: no neighbour is mirrored.
                for (int k = 0; k < span; ++k) {
                    const float* kernel = &storedKernelArray[static_cast<std::size_t>(k * span)];
                    const engine::Vec3* row =
                        &height[static_cast<std::size_t>((i + k - P) * n + j - P)];
                    for (int l = 0; l < span; ++l) sum += kernel[l] * row[l].y;
                }
            } else {
                const std::size_t colBase = static_cast<std::size_t>(j * span);
                for (int k = 0; k < span; ++k) {
                    const int r = neighbour_[rowBase + static_cast<std::size_t>(k)];
                    if (r < 0) continue;
                    const bool rowOut = mirrored_[rowBase + static_cast<std::size_t>(k)] != 0;
                    const float* kernel = &storedKernelArray[static_cast<std::size_t>(k * span)];
                    const engine::Vec3* row = &height[static_cast<std::size_t>(r * n)];
                    for (int l = 0; l < span; ++l) {
                        const int c = neighbour_[colBase + static_cast<std::size_t>(l)];
                        if (c < 0 || (rowOut && mirrored_[colBase + static_cast<std::size_t>(l)]))
                            continue;
                        sum += kernel[l] * row[c].y;
                    }
                }
            }
            verticalDerivative[static_cast<std::size_t>(i * n + j)].y = sum;
        }
    }
    float largest = 0.0f;
    const float a = alpha * dt;
    for (std::size_t v = 0; v < count; ++v) {
        const float h = height[v].y;
        // The border is held at rest after the step too, not only before it: otherwise the
        // step itself lifts it by what its inner neighbours pass on.
        const float next =
            ((2.0f - a) * h - previousHeight[v].y - g * dt * dt * verticalDerivative[v].y) /
            (1.0f + a) * obstruction[v].y;
        previousHeight[v].y = h;
        height[v].y = next;
        heightDifference[v].y = next;
        unfolded_verts[v].y = next;
        largest = std::max({largest, std::fabs(next), std::fabs(h)});
    }
    if (waterMesh) {
        waterMesh->CopyPositions(unfolded_verts);
        waterMesh->RecalculateNormals();
    }
    // Below a micron the surface is still: steps can wait for the next push.
    at_rest_ = largest < 1e-6f;
}

void WaterWakesExample::Update() {
    updateTimer += engine::Time::DeltaTime();
    if (engine::Input::GetMouseButton(0) && !engine::Interface::IsPointerOverInterface()) {
        if (engine::Camera* cam = engine::Camera::Main()) {
            const engine::Ray ray = cam->ScreenPointToRay(engine::Input::MousePosition());
            engine::RaycastHit hit;
            const auto* own = GetComponent<engine::BoxCollider>();
            // The first thing under the finger must be this water, not the floor in front.
            if (own &&
                engine::Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f,
                                         engine::Physics::kDefaultRaycastLayers, false) &&
                hit.collider == own) {
                PushAt(hit.point);
            }
        }
    }
    if (updateTimer <= kStepSeconds) return;
    updateTimer = 0.0f;
    if (!at_rest_) SimulationStep(kStepSeconds);
}

}  // namespace game

/*
 * Builds a flat square grid and moves its heights in fixed time steps, each one convolving the
 * whole field with a radial kernel. Start prepares the mesh, the kernel and the table of mirrored
 * neighbours, in that order, and these are sized by P and the grid, so neither may change
 * afterwards. Presses gather in source until SimulationStep adds them to the heights and writes
 * the result to the mesh. at_rest_ holds steps back until a push clears it, and water no camera
 * sees is flattened instead of simulated. Kernels are kept per half-width and shared by all
 * instances.
 */
#include "game/extras/water_wakes_example.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/interface_system.h"

namespace game {

// Rounding absorbs the error of the float division, which truncation could turn into a lost row:
// 3.0 / 0.1 gives 30 cells and so 31 vertices.
int GenerateWaterMesh::VerticesPerSide(float size, float spacing) {
    return static_cast<int>(std::nearbyint(size / spacing)) + 1;
}

std::vector<std::vector<engine::Vec3>> GenerateWaterMesh::GenerateWater(
    engine::MeshRenderer* waterMeshFilter, float size, float spacing) {
    const int n = VerticesPerSide(size, spacing);
    std::vector<std::vector<engine::Vec3>> rows(static_cast<std::size_t>(n));
    std::vector<engine::Vec3> vertices;
    vertices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    // Row i runs along z and column j along x. The mesh vertices, the returned rows and the
    // simulation's fields all keep this order, so vertex (i, j) is i * n + j everywhere.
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
    // r and c name the far corner of a cell, hence the start at 1: 31 vertices a side make 900
    // cells and 1800 triangles.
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
    // Without a renderer the mesh is dropped, but the caller still gets the rows.
    if (waterMeshFilter) {
        waterMeshFilter->SetMesh(nullptr);
        waterMeshFilter->SetMesh(mesh);
    }
    return rows;
}

// J0 is even, so only the size of x matters. Up to 3 a polynomial in (x / 3)^2 is enough, and at 0
// it gives exactly 1; beyond that the result is an amplitude times a cosine, divided by the root
// of x.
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

namespace {

constexpr int kKernelSamples = 10000;

// The kernel's weights q^2 exp(-q^2) at q = 0.001 m, and their sum: the same for every offset.
struct KernelWeights {
    std::vector<double> w;
    double sum = 0.0;
};

// Built on the first call and kept, so the exponentials are worked out once for all offsets and
// half-widths. Sample m is stored at index m - 1.
const KernelWeights& Weights() {
    static const KernelWeights weights = [] {
        KernelWeights k;
        k.w.reserve(kKernelSamples);
        for (int m = 1; m <= kKernelSamples; ++m) {
            const double q = 0.001 * m;
            k.w.push_back(q * q * std::exp(-q * q));
            k.sum += k.w.back();
        }
        return k;
    }();
    return weights;
}

// One kernel, filled in an octant offset at a time: (k, l) for k in 0..P, l in 0..k.
struct KernelTable {
    int P = 0;
    std::vector<float> values;  // (2P + 1)^2, as storedKernelArray
    std::vector<bool> done;     // per octant offset
    std::size_t left = 0;

    // Offsets with l <= k form a triangle, so a half-width of 8 needs 9 * 10 / 2 = 45 sums for its
    // 289 cells.
    explicit KernelTable(int halfWidth)
        : P(halfWidth),
          values(static_cast<std::size_t>((2 * halfWidth + 1) * (2 * halfWidth + 1)), 0.0f),
          done(static_cast<std::size_t>((halfWidth + 1) * (halfWidth + 2) / 2), false),
          left(done.size()) {}

    // Turns a running number back into (k, l). Row k of the triangle starts at k(k + 1) / 2, so
    // offset 7 lies in row 3, which starts at 6, and gives (3, 1). An offset already done is
    // skipped, so shares may be repeated at no cost.
    void WorkOut(std::size_t offset) {
        if (done[offset]) return;
        int k = 0;
        while (static_cast<std::size_t>((k + 1) * (k + 2) / 2) <= offset) ++k;
        const int l = static_cast<int>(offset) - k * (k + 1) / 2;
        const int span = 2 * P + 1;
        const auto set = [&](int a, int b, float value) {
            values[static_cast<std::size_t>((a + P) * span + (b + P))] = value;
        };
        // Radial: work out one octant and mirror it into the other seven.
        const float value = WaterWakesExample::KernelAt(k, l);
        // When l is 0 or equals k, some of these eight writes hit the same cell, each with the
        // same value.
        for (int sk : {-1, 1}) {
            for (int sl : {-1, 1}) {
                set(sk * k, sl * l, value);
                set(sk * l, sl * k, value);
            }
        }
        done[offset] = true;
        --left;
    }
};

// References to a map's elements stay valid when others are added, so the vector that Kernel
// returns survives requests for other half-widths. The table is constructed only when its
// half-width is new.
KernelTable& TableFor(int halfWidth) {
    static std::map<int, KernelTable> tables;
    return tables.try_emplace(halfWidth, halfWidth).first->second;
}

}  // namespace

// A weighted mean of J0(q r) over the samples of q. At r = 0 every J0 is 1, so the quotient is 1;
// dividing by the sum of weights is what fixes that scale.
float WaterWakesExample::KernelAt(int k, int l) {
    const double r = std::sqrt(static_cast<double>(k * k + l * l));
    const KernelWeights& weights = Weights();
    double sum = 0.0;
    for (int m = 1; m <= kKernelSamples; ++m) {
        const double q = 0.001 * m;
        sum += weights.w[static_cast<std::size_t>(m - 1)] *
               static_cast<double>(J0(static_cast<float>(q * r)));
    }
    return static_cast<float>(sum / weights.sum);
}

const std::vector<float>& WaterWakesExample::Kernel(int halfWidth) {
    KernelTable& table = TableFor(halfWidth);
    // Finishes whatever PrepareKernel has not done yet; once left is zero the loop is skipped
    // altogether.
    for (std::size_t i = 0; table.left > 0 && i < table.done.size(); ++i) table.WorkOut(i);
    return table.values;
}

void WaterWakesExample::PrepareKernel(int halfWidth, int part, int parts) {
    if (parts <= 0 || part < 0 || part >= parts) return;
    KernelTable& table = TableFor(halfWidth);
    const std::size_t n = table.done.size();
    // Each share ends where the next begins, so no offset is missed or done twice: 45 offsets in 4
    // parts are cut at 0, 11, 22, 33 and 45.
    const auto share = [&](int p) {
        return n * static_cast<std::size_t>(p) / static_cast<std::size_t>(parts);
    };
    for (std::size_t i = share(part); i < share(part + 1); ++i) table.WorkOut(i);
}

bool WaterWakesExample::GridHoldsKernel(float width, float spacing, int halfWidth) {
    // Written as negated comparisons so that NaN is refused as well.
    if (!(width > 0.0f) || !(spacing > 0.0f) || halfWidth < 0) return false;
    // Offsets reach P past either edge; mirrored they land P inside, which needs P + 1 rows.
    return GenerateWaterMesh::VerticesPerSide(width, spacing) >= halfWidth + 1;
}

// Works out once which vertex each padded cell copies, so that a step only follows indices. It
// reads storedKernelArray and arrayLength, which Start must have set.
void WaterWakesExample::BuildReflections() {
    const int n = arrayLength;
    const int m = n + 2 * P;
    // Where a padded row or column reads from: mirrored into the grid, -1 when the mirror
    // falls past the far edge (a grid too small for the kernel leaves that neighbour out).
    std::vector<int> from(static_cast<std::size_t>(m));
    std::vector<std::uint8_t> outside(static_cast<std::size_t>(m));
    for (int p = 0; p < m; ++p) {
        // d is the position in the grid. With n = 31 and P = 8, d = -8 reads row 8, d = 31 reads
        // row 30, and the last, d = 38, reads row 23.
        int d = p - P;
        outside[static_cast<std::size_t>(p)] = d < 0 || d >= n;
        if (d < 0) d = -d;
        if (d >= n) d = 2 * n - d - 1;
        from[static_cast<std::size_t>(p)] = d >= 0 && d < n ? d : -1;
    }
    padded_from_.assign(static_cast<std::size_t>(m * m), -1);
    for (int r = 0; r < m; ++r) {
        for (int c = 0; c < m; ++c) {
            const int i = from[static_cast<std::size_t>(r)];
            const int j = from[static_cast<std::size_t>(c)];
            // Outside on both axes contributes nothing.
            if (i < 0 || j < 0 ||
                (outside[static_cast<std::size_t>(r)] && outside[static_cast<std::size_t>(c)]))
                continue;
            padded_from_[static_cast<std::size_t>(r * m + c)] = i * n + j;
        }
    }
    // The work arrays get their size here, so SimulationStep can fill them without allocating.
    padded_.assign(padded_from_.size(), 0.0f);
    folded_.assign(static_cast<std::size_t>(m), 0.0f);
    row_sum_.assign(static_cast<std::size_t>(n), 0.0f);
    const int span = 2 * P + 1;
    quarter_.assign(static_cast<std::size_t>((P + 1) * (P + 1)), 0.0f);
    for (int k = 0; k <= P; ++k) {
        for (int l = 0; l <= P; ++l) {
            quarter_[static_cast<std::size_t>(k * (P + 1) + l)] =
                storedKernelArray[static_cast<std::size_t>((k + P) * span + (l + P))];
        }
    }
}

void WaterWakesExample::Start() {
    const float w = waterWidth;
    waterMeshFilter = GetComponent<engine::MeshRenderer>();
    const auto rows = GenerateWaterMesh::GenerateWater(waterMeshFilter, w, gridSpacing);
    waterMesh = waterMeshFilter ? waterMeshFilter->mesh() : nullptr;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        // The mesh runs from 0 to w in its own space, so the box is centred at w / 2, while the
        // object itself moves back by the same amount.
        box->SetCenter({w / 2.0f, 0.0f, w / 2.0f});
        box->SetSize({w, 0.1f, w});
    }
    transform().SetLocalPosition({-w / 2.0f, 0.0f, -w / 2.0f});

    storedKernelArray = Kernel(P);

    arrayLength = static_cast<int>(rows.size());
    const int n = arrayLength;
    // The vertices supply x, z and a height of 0. Copying them into the other fields gives every
    // field the same places, and PushAt measures its distances from those in height.
    height.clear();
    for (const auto& row : rows) height.insert(height.end(), row.begin(), row.end());
    previousHeight = verticalDerivative = source = obstruction = heightDifference = height;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // y serves as a factor here: 0 pins a border vertex and 1 leaves an inner one free.
            const bool border = i == 0 || j == 0 || i == n - 1 || j == n - 1;
            obstruction[static_cast<std::size_t>(i * n + j)].y = border ? 0.0f : 1.0f;
        }
    }
    unfolded_verts = height;
    BuildReflections();
}

void WaterWakesExample::PushAt(const engine::Vec3& worldPoint) {
    // Without drawn frames Update runs no steps, so nothing would empty source.
    if (!engine::Camera::FramesDrawn()) return;
    const engine::Vec3 local = transform().InverseTransformPoint(worldPoint);
    for (std::size_t v = 0; v < height.size(); ++v) {
        const engine::Vec3 d = height[v] - local;
        const float d2 = glm::dot(d, d);
        if (d2 >= kPressRadiusSquared) continue;
        // The push fades with squared distance: 0.1 from the point, d2 is 0.01, a quarter of the
        // limit, so the vertex gets 0.015 instead of 0.02. Pushes add up until the next step takes
        // them.
        source[v].y += -kPressDepth * (1.0f - d2 / kPressRadiusSquared);
        at_rest_ = false;
    }
}

// Takes in the pushes, convolves the heights, then advances them from the last two states. The
// convolution has to be complete before the heights change, because every vertex reads its
// neighbours' old values.
void WaterWakesExample::SimulationStep(float dt) {
    const int n = arrayLength;
    const std::size_t count = height.size();
    // Each push is used once and then cleared. The factor comes last, so a press on the border is
    // wiped out before the convolution can spread it.
    for (std::size_t v = 0; v < count; ++v) {
        height[v].y += source[v].y;
        source[v].y = 0.0f;
        height[v].y *= obstruction[v].y;
    }
    for (std::size_t p = 0; p < padded_.size(); ++p) {
        const int from = padded_from_[p];
        padded_[p] = from < 0 ? 0.0f : height[static_cast<std::size_t>(from)].y;
    }
    // The kernel is radial: the rows k above and below are added first, then the columns l
    // left and right, and each sum is multiplied once by G(k, l).
    const int m = n + 2 * P;
    for (int i = 0; i < n; ++i) {
        float* sum = row_sum_.data();
        std::fill(row_sum_.begin(), row_sum_.end(), 0.0f);
        for (int k = 0; k <= P; ++k) {
            const float* above = &padded_[static_cast<std::size_t>((i + P - k) * m)];
            const float* below = &padded_[static_cast<std::size_t>((i + P + k) * m)];
            float* folded = folded_.data();
            // The middle row is its own mirror image, so it is copied; adding above and below
            // would count it twice.
            if (k == 0) {
                std::copy(below, below + m, folded);
            } else {
                for (int c = 0; c < m; ++c) folded[c] = above[c] + below[c];
            }
            const float* kernel = &quarter_[static_cast<std::size_t>(k * (P + 1))];
            // Skips the left padding, so middle[j - l] and middle[j + l] stay within the padded
            // row for every l up to P.
            const float* middle = folded + P;
            const float centre = kernel[0];
            for (int j = 0; j < n; ++j) sum[j] += centre * middle[j];
            // Folding both ways leaves (P + 1)^2 multiplications a vertex, 81 instead of 289 for P
            // = 8.
            for (int l = 1; l <= P; ++l) {
                const float weight = kernel[l];
                const float* right = middle + l;
                const float* left = middle - l;
                for (int j = 0; j < n; ++j) sum[j] += weight * (right[j] + left[j]);
            }
        }
        for (int j = 0; j < n; ++j)
            verticalDerivative[static_cast<std::size_t>(i * n + j)].y = sum[j];
    }
    float largest = 0.0f;
    // With alpha 0.9 and a step of 0.02, a is 0.018: the present height is weighted by 1.982 and
    // the result divided by 1.018, which is how the waves lose height.
    const float a = alpha * dt;
    for (std::size_t v = 0; v < count; ++v) {
        const float h = height[v].y;
        // The border is held at rest after the step too, not only before it: otherwise the
        // step itself lifts it by what its inner neighbours pass on.
        const float next =
            ((2.0f - a) * h - previousHeight[v].y - g * dt * dt * verticalDerivative[v].y) /
            (1.0f + a) * obstruction[v].y;
        // The older height has just been used and can go; the present one takes its place before
        // it is overwritten in turn.
        previousHeight[v].y = h;
        height[v].y = next;
        heightDifference[v].y = next;
        unfolded_verts[v].y = next;
        // Both the new and the present height count, so a wave that happens to pass through zero
        // at this step is not taken for still water.
        largest = std::max({largest, std::fabs(next), std::fabs(h)});
    }
    if (waterMesh) {
        waterMesh->CopyPositions(unfolded_verts);
        UpdateNormals();
    }
    // Pushes cannot be lost by this, since source was emptied at the start of the step.
    at_rest_ = largest < kRestHeight;
}

void WaterWakesExample::UpdateNormals() {
    // On a regular grid the smooth normal is the slope across each vertex's neighbours: the
    // same surface the triangles give, without visiting them.
    const int n = arrayLength;
    normals_.resize(unfolded_verts.size());
    const auto h = [&](int i, int j) {
        return unfolded_verts[static_cast<std::size_t>(i * n + j)].y;
    };
    for (int i = 0; i < n; ++i) {
        // At an edge the missing neighbour is replaced by the vertex itself, and the divisor below
        // shrinks to match: one spacing there, two inside. The grid needs at least two vertices a
        // side for it not to be zero.
        const int up = std::max(i - 1, 0), down = std::min(i + 1, n - 1);
        for (int j = 0; j < n; ++j) {
            const int left = std::max(j - 1, 0), right = std::min(j + 1, n - 1);
            const float dx =
                (h(i, right) - h(i, left)) / (static_cast<float>(right - left) * gridSpacing);
            const float dz =
                (h(down, j) - h(up, j)) / (static_cast<float>(down - up) * gridSpacing);
            // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz) before scaling, so flat
            // water points straight up.
            normals_[static_cast<std::size_t>(i * n + j)] =
                glm::normalize(engine::Vec3{-dx, 1.0f, -dz});
        }
    }
    waterMesh->CopyNormals(normals_);
}

// Clears both height states, so no speed is left over, and any push still waiting. obstruction is
// left out because its y is the border mask, not a height.
void WaterWakesExample::Settle() {
    for (auto* grid : {&height, &previousHeight, &verticalDerivative, &source, &heightDifference,
                       &unfolded_verts}) {
        for (engine::Vec3& v : *grid) v.y = 0.0f;
    }
    if (waterMesh) {
        waterMesh->CopyPositions(unfolded_verts);
        UpdateNormals();
    }
    at_rest_ = true;
}

bool WaterWakesExample::Seen() const {
    // The grid's square, with room above and below for the highest crest.
    const engine::Vec3 low{0.0f, -1.0f, 0.0f};
    const engine::Vec3 high{waterWidth, 1.0f, waterWidth};
    // A camera counts only if its culling mask has this object's layer bit; the box is in the
    // grid's own space and is placed by toWorld.
    const std::uint32_t layerBit = 1u << gameObject().layer();
    const engine::Mat4& toWorld = transform().localToWorldMatrix();
    for (const engine::Camera* cam : engine::Camera::Enabled()) {
        if ((cam->cullingMask & layerBit) && cam->MayShow(toWorld, low, high)) return true;
    }
    return false;
}

bool WaterWakesExample::PressBeganOnInterface() {
    // The interface keeps the answer for the press under way: walking the whole interface
    // again every frame a finger is held costs more than the water's own step.
    const auto* ui = engine::Engine::GetSystem<engine::InterfaceSystem>();
    // With no interface system, no press can have begun on it, so the answer is false.
    return ui && ui->pressStartedOnInterface();
}

void WaterWakesExample::Update() {
    if (!engine::Camera::FramesDrawn()) return;
    updateTimer += engine::Time::DeltaTime();
    // Presses are read every frame, ahead of the timer test, so the pushes of several frames can
    // go into one step.
    if (engine::Input::GetMouseButton(0) && !PressBeganOnInterface()) {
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
    // Reset to zero, not reduced by one step, so time left over is dropped: a frame of 0.1 s still
    // makes one step of 0.02 s, and slow frames slow the waves instead of causing a burst of
    // steps.
    updateTimer = 0.0f;
    if (at_rest_) return;
    // Reached only while the water is moving, so still water costs neither a camera test nor a
    // step.
    if (Seen()) {
        SimulationStep(kStepSeconds);
    } else {
        Settle();
    }
}

}  // namespace game

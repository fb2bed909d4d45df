// Grid meshes built, edited and painted; textures painted by dabs and brushes.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "game/extras/mesh_doctor.h"
#include "game/extras/paint_tools.h"
#include "game/extras/standard_shader_utils.h"
#include "game/extras/tex_paint.h"
#include "tests/game/extras/extras_world.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Fixture for the mesh and texture painting tests. The grids it builds stay in the test's world,
// so a test that loops over cases leaves several objects named "Grid" side by side and has to work
// through the returned pointer, not by name.
class PaintingTest : public extras_test::ExtrasWorld {
protected:
    // Sizes, gap, pivot and the collider flag are set before CreateEditorPlane, which builds the
    // mesh from them. x and z count cells, not vertices: a 2 by 1 grid has 3 by 2 vertices and 4
    // triangles.
    game::MeshDoctor* MakeGrid(int x, int z, float gap, game::Pivot pivot, bool collider = false) {
        GameObject* go = GameObject::Create("Grid");
        go->AddComponent<engine::MeshRenderer>();
        auto* doctor = go->AddComponent<game::MeshDoctor>();
        doctor->planeXSize = x;
        doctor->planeZSize = z;
        doctor->planeGap = gap;
        doctor->pivot = pivot;
        doctor->addCollider = collider;
        doctor->CreateEditorPlane();
        return doctor;
    }
};

// Smallest box around the points. It starts from the first point instead of zero, since a zero
// start would stretch the box to the origin for points that all lie to one side of it. The list
// must not be empty, because front() is undefined then.
engine::Bounds BoundsOf(const std::vector<Vec3>& v) {
    engine::Bounds b{v.front(), v.front()};
    for (const Vec3& p : v) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

TEST_F(PaintingTest, GridLiesAroundItsPivot) {
    struct Case {
        int x, z;
        float gap;
        game::Pivot pivot;
        Vec3 min, max;
    };
    // The expected box is cells times gap, shifted by the pivot. In the second case 2 by 1 cells
    // at gap 2 span 4 by 2 from the origin; in the last, 3 by 2 cells at gap 1 are centred in x,
    // -1.5 to 1.5, and end at z = 0.
    const Case cases[] = {
        {2, 1, 1.0f, game::Pivot::MIDDLE_CENTER, {-1, 0, -0.5f}, {1, 0, 0.5f}},
        {2, 1, 2.0f, game::Pivot::BOTTOM_LEFT, {0, 0, 0}, {4, 0, 2}},
        {2, 1, 1.0f, game::Pivot::TOP_RIGHT, {-2, 0, -1}, {0, 0, 0}},
        {3, 2, 1.0f, game::Pivot::TOP_CENTER, {-1.5f, 0, -2}, {1.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        game::MeshDoctor* doctor = MakeGrid(c.x, c.z, c.gap, c.pivot);
        const auto vertices = doctor->GetVerticesCopy();
        // Neighbouring cells share their vertices, so the 3 by 2 grid has 4 * 3 = 12 of them and
        // not 24, while its triangle list holds 3 * 2 * 6 = 36 entries.
        EXPECT_EQ(vertices.size(), static_cast<std::size_t>((c.x + 1) * (c.z + 1)));
        EXPECT_EQ(doctor->GetTrianglesCopy().size(), static_cast<std::size_t>(c.x * c.z * 6));
        const engine::Bounds b = BoundsOf(vertices);
        EXPECT_EQ(b.min, c.min);
        EXPECT_EQ(b.max, c.max);
        // The mesh takes the name of the game object that MakeGrid created.
        EXPECT_EQ(doctor->GetMesh()->name(), "Grid");
    }
}

TEST_F(PaintingTest, EveryTriangleEntryIsRecordedUnderItsVertex) {
    game::MeshDoctor* doctor = MakeGrid(2, 1, 1.0f, game::Pivot::BOTTOM_LEFT);
    // A corner of one cell is used once, the middle of the bottom row by three entries.
    EXPECT_EQ(doctor->GetVertexTriangleIndexes({0, 0, 0}).size(), 1u);
    EXPECT_EQ(doctor->GetVertexTriangleIndexes({1, 0, 0}).size(), 3u);
    EXPECT_TRUE(doctor->GetVertexTriangleIndexes({7, 0, 7}).empty());
    const auto tris = doctor->GetTrianglesCopy();
    // The returned numbers are positions in the triangle list, neither triangle numbers nor vertex
    // numbers, so each needs two lookups: tris[entry] gives the vertex, and that gives the
    // position.
    for (int entry : doctor->GetVertexTriangleIndexes({1, 0, 0})) {
        EXPECT_EQ(doctor->GetVerticesCopy()[tris[entry]], Vec3(1, 0, 0));
    }
}

TEST_F(PaintingTest, EditsByABadTriangleIndexChangeNothing) {
    game::MeshDoctor* doctor = MakeGrid(2, 1, 1.0f, game::Pivot::BOTTOM_LEFT);
    const auto before = doctor->GetTrianglesCopy();
    // The grid has four triangles, 0 to 3, so 4 is the first index past the end.
    for (int bad : {-1, 4, 1000}) {
        doctor->DeleteTriangle(bad);
        EXPECT_FALSE(doctor->SubDivideTriangleWithVertex(bad, {0.5f, 1, 0.5f}, 0.2f));
        EXPECT_FALSE(doctor->InfluenceTriangle(bad, {0, 1, 0}, 1.0f));
    }
    EXPECT_EQ(doctor->GetTrianglesCopy(), before);
    // A split adds a vertex, so the count shows that a refused one stopped before adding it: still
    // 3 * 2 = 6.
    EXPECT_EQ(doctor->GetVerticesCopy().size(), 6u);
}

TEST_F(PaintingTest, DeleteZeroesATriangleAndSubdivideAddsThreeAroundTheNewVertex) {
    game::MeshDoctor* doctor = MakeGrid(2, 1, 1.0f, game::Pivot::BOTTOM_LEFT, true);
    doctor->DeleteTriangle(1);
    auto tris = doctor->GetTrianglesCopy();
    // Triangle 1 owns entries 3 to 5. Deleting sets them to 0 and keeps them in the list, so the
    // triangles after it keep their indexes.
    EXPECT_EQ(std::vector<int>(tris.begin() + 3, tris.begin() + 6), std::vector<int>(3, 0));

    const std::vector<int> old(tris.begin(), tris.begin() + 3);  // (0, 3, 1)
    ASSERT_TRUE(doctor->SubDivideTriangleWithVertex(0, {0.3f, 0.5f, 0.3f}, 0.2f));
    tris = doctor->GetTrianglesCopy();
    const auto verts = doctor->GetVerticesCopy();
    ASSERT_EQ(verts.size(), 7u);
    EXPECT_EQ(verts[6], Vec3(0.3f, 0.5f, 0.3f));
    // The four old slots stay, the deleted one among them, and the split appends three: 7
    // triangles, 21 entries.
    ASSERT_EQ(tris.size(), 7u * 3u);
    // With (a, b, c) = (0, 3, 1) and the new vertex numbered 6, the last nine entries are (3, 6,
    // 0), (6, 3, 1) and (0, 6, 1), which keeps one winding all round.
    const int a = old[0], b = old[1], c = old[2];
    EXPECT_EQ(std::vector<int>(tris.end() - 9, tris.end()),
              (std::vector<int>{b, 6, a, 6, b, c, a, 6, c}));
    for (int corner : old) EXPECT_FLOAT_EQ(verts[corner].y, 0.2f);
    // Raising past the new vertex's height leaves a corner where it is.
    ASSERT_TRUE(doctor->SubDivideTriangleWithVertex(2, {1.5f, 0.1f, 0.5f}, 0.2f));
    // Here tris is still the copy taken before this second split, so tris[8] names the third
    // corner of triangle 2 whatever the split does to that slot. The raise of 0.2 would pass the
    // new vertex at 0.1, so the corner stays at 0.
    EXPECT_FLOAT_EQ(doctor->GetVerticesCopy()[tris[8]].y, 0.0f);
    EXPECT_TRUE(doctor->GetMesh()->IsValid());
}

TEST_F(PaintingTest, PaintMeshColoursTheVerticesWithinTheSquaredBrush) {
    game::MeshDoctor* doctor = MakeGrid(2, 1, 1.0f, game::Pivot::BOTTOM_LEFT);
    // Moving the grid makes local and world positions differ, so the test fails if PaintMesh
    // compares the world point with unmoved vertices.
    doctor->transform().SetPosition({10, 0, 0});
    const Color red{1, 0, 0, 1};
    // A brush of 1.5 takes distances below its square root: (11, 0, 0) and its neighbours at 1.
    doctor->PaintMesh({11, 0, 0}, red, 1.5f);
    const auto& colors = doctor->GetMesh()->colors();
    ASSERT_EQ(colors.size(), 6u);
    const auto& v = doctor->GetVerticesCopy();
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The squared distance is compared with the brush as it stands. The two far corners lie at
        // squared distance 2 and stay white; taken as a plain length, their 1.41 would be under
        // 1.5 and all six vertices would turn red.
        const Vec3 d = v[i] + Vec3(10, 0, 0) - Vec3(11, 0, 0);
        EXPECT_EQ(colors[i], glm::dot(d, d) < 1.5f ? red : Color::White()) << i;
    }
}

TEST_F(PaintingTest, PaintingAtTheCornerPaintsAQuarterDisc) {
    GameObject* go = GameObject::Create("Canvas");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Canvas"));
    game::TexPaint paint;
    paint.textureSize = 64;
    paint.brushSize = 10;
    paint.paintedColor = Color{0, 0, 1, 1};
    paint.Init(*renderer);
    EXPECT_EQ(renderer->material().GetTexture("_PaintTex"), paint.PaintData());
    EXPECT_NE(renderer->sharedMaterial().get(), nullptr);

    ASSERT_TRUE(paint.Paint({0, 0}));
    paint.Apply();
    int painted = 0, expected = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The brush size is a radius here and its edge is left out: (9, 4) gives 97 and is
            // painted, (6, 8) gives exactly 100 and is not.
            const bool inside = x * x + y * y < 100;
            expected += inside;
            const bool blue = paint.PaintData()->GetPixel(x, y) == paint.paintedColor;
            painted += blue;
            EXPECT_EQ(blue, inside) << x << "," << y;
        }
    }
    EXPECT_EQ(painted, expected);
    EXPECT_FALSE(paint.Paint({-1, -1}));  // a disc wholly outside paints nothing
    // Nothing new to hand over: the renderer is not asked to upload the texture again.
    const auto version = paint.PaintData()->version();
    paint.Apply();
    EXPECT_EQ(paint.PaintData()->version(), version);
}

TEST_F(PaintingTest, AWideBrushIsSampledInsideItself) {
    GameObject* go = GameObject::Create("Canvas");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Canvas"));
    auto brush = std::make_shared<engine::Texture>(8, 2, Color{1, 0, 0, 1});
    // Row 0 keeps the red of the constructor and row 1 turns blue, so the colour of a painted
    // pixel tells which brush row it was sampled from.
    for (int x = 0; x < 8; ++x) brush->SetPixel(x, 1, Color{0, 0, 1, 1});
    game::TexturePaint paint;
    paint.textureSize = 16;
    // For a custom brush the size is the side of a square, 4 * 4 = 16 pixels, smaller than the
    // brush is wide and larger than it is high, so sampling has to scale both ways.
    paint.brushSize = 4;
    paint.brushTexture = brush;
    paint.Init(*renderer);
    EXPECT_EQ(paint.totalNegetivePixel, 256);

    paint.PaintWithCustomBrush({0.5f, 0.5f});  // the square from (6, 6) to (9, 9)
    EXPECT_EQ(paint.negetiveCount, 16);
    const auto& colors = paint.Colors();
    // Colors() is a flat list by rows, x + width * y, so (6, 6) is entry 102.
    EXPECT_EQ(colors[6 + 16 * 6], Color(1, 0, 0, 1));  // the brush's top row
    EXPECT_EQ(colors[9 + 16 * 9], Color(0, 0, 1, 1));  // its bottom row
    paint.PaintWithCustomBrush({0.5f, 0.5f});
    EXPECT_EQ(paint.negetiveCount, 16);        // a pixel counts the first time only
    paint.PaintWithCustomBrush({0.0f, 0.0f});  // three quarters fall outside the texture
    // Around (0, 0) the square runs from -2 to 1 on both axes. Only the 2 by 2 pixels from 0 to 1
    // exist, and none was painted before, so 16 + 4 = 20.
    EXPECT_EQ(paint.negetiveCount, 20);
}

TEST_F(PaintingTest, ThePointerPaintsWhereItsRayMeetsTheMesh) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({0, 10, 0});
    // The camera looks straight down, so the up vector must be level; one along the view would
    // leave its roll undefined.
    cameraObject->transform().LookAt({0, 0, 0}, {0, 0, 1});

    game::MeshDoctor* doctor = MakeGrid(4, 4, 1.0f, game::Pivot::MIDDLE_CENTER, true);
    auto* painter = doctor->gameObject().AddComponent<game::Corvel_MeshPainter>();
    painter->mrend = doctor->GetComponent<engine::MeshRenderer>();
    // Nothing here calls Init: the painter sets its texture up itself once frames run, so the size
    // and colours have to be in place before the first step.
    painter->texPaint.textureSize = 32;
    painter->texPaint.brushSize = 3;
    painter->texPaint.paintedColor = Color{0, 1, 0, 1};
    StepFrames(1);

    PointerDown(540, 960);
    StepFrames(2);
    PointerUp(540, 960);
    StepFrames(1);
    const auto& texture = *painter->texPaint.PaintData();
    // The press meets the middle of the centred grid, which is 0.5 * 32 = 16 on both axes. Pixel
    // (2, 2) is about 20 pixels away, far beyond a brush of 3.
    EXPECT_EQ(texture.GetPixel(16, 16), painter->texPaint.paintedColor);
    EXPECT_EQ(texture.GetPixel(2, 2), painter->texPaint.initialColor);
}

TEST_F(PaintingTest, AToolRestsTheStickAndNewStartsAfresh) {
    game::MeshDoctor* doctor = MakeGrid(2, 1, 1.0f, game::Pivot::BOTTOM_LEFT, true);
    auto* painter = doctor->gameObject().AddComponent<game::Corvel_MeshPainter>();
    painter->mrend = doctor->GetComponent<engine::MeshRenderer>();
    painter->texPaint.textureSize = 16;
    engine::Transform* canvas = engine::CreateCanvas("Canvas")->transform().root();
    engine::Joystick* stick = engine::Joystick::Create(*canvas);
    auto* tools = GameObject::Create("Tools")->AddComponent<game::PaintTools>();
    tools->grid = doctor;
    tools->canvasPainter = painter;
    tools->joystick = stick;
    StepFrames(1);
    // Before any choice the tools are in the walking state: stick on, painter off.
    EXPECT_TRUE(stick->enabled());
    EXPECT_FALSE(painter->enabled());
    tools->Choose(game::PaintTools::Tool::Paint);
    EXPECT_FALSE(stick->enabled());
    EXPECT_TRUE(painter->enabled());

    // One change to the mesh and one to the texture, so that Renew has both to undo. The dab at
    // 0.5 of 16 pixels is centred on (8, 8), the pixel read back below.
    doctor->DeleteTriangle(0);
    painter->texPaint.Paint({0.5f, 0.5f});
    painter->texPaint.Apply();
    tools->Renew();
    const auto tris = doctor->GetTrianglesCopy();
    EXPECT_NE(std::vector<int>(tris.begin(), tris.begin() + 3), std::vector<int>(3, 0));
    EXPECT_EQ(painter->texPaint.PaintData()->GetPixel(8, 8), painter->texPaint.initialColor);
    tools->Choose(game::PaintTools::Tool::Walk);
    EXPECT_TRUE(stick->enabled());
}

TEST_F(PaintingTest, TransparencySetsTheBlendOfEachMode) {
    engine::Material m;
    ASSERT_TRUE(game::StandardShaderUtils::ChangeTransparency(&m, true));
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(m.IsTransparent());

    // Set before the switch back, because the opaque mode reads it to decide on the _ALPHATEST_ON
    // keyword checked below.
    m.SetFloat("_AlphaClip", 1);
    ASSERT_TRUE(game::StandardShaderUtils::ChangeTransparency(&m, false));
    // The same material is switched back, so these checks also show that nothing of the
    // transparent setup lingers: the queue, the tag, the blend, the depth write and the shadow
    // pass all change again.
    EXPECT_EQ(m.renderQueue(), -1);
    EXPECT_EQ(m.GetTag("RenderType"), "");
    EXPECT_EQ(m.GetInt("_SrcBlend"), 1);
    EXPECT_EQ(m.GetInt("_DstBlend"), 0);
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FALSE(m.IsTransparent());

    // A null material is refused with false and a log entry, not a crash.
    EXPECT_FALSE(game::StandardShaderUtils::ChangeTransparency(nullptr, true));
    EXPECT_TRUE(log().Contains("material"));
}

}  // namespace

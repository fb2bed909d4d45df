/*
 * Builds the extras yard, a fenced square of stations that show off small gameplay and interface
 * helpers. BuildExtrasScene fills one Yard with the world root, the HUD, the title banner and the
 * joystick, and hands it to one builder after another, so that order matters. A station builder
 * calls MakeStation for the ground zone and its panel, sets up its props, and wires panel buttons
 * to them through engine::Ref handles that are tested on every press. Layers decide what touches
 * what: shots, ragdoll parts, zones and paint surfaces each have their own, with collisions
 * between chosen pairs turned off. The manager comes last, with the play and fail overlays.
 */
#include "game/content/extras_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/content/level_effects.h"
#include "game/content/overlays.h"
#include "game/extras/combat/bullet.h"
#include "game/extras/combat/health.h"
#include "game/extras/combat/range_target.h"
#include "game/extras/combat/regdoll_controller.h"
#include "game/extras/combat/weapon.h"
#include "game/extras/extras_manager.h"
#include "game/extras/fov_effect.h"
#include "game/extras/mesh_doctor.h"
#include "game/extras/motion/camera_orbit.h"
#include "game/extras/motion/ground_bar.h"
#include "game/extras/motion/paths.h"
#include "game/extras/motion/rotate.h"
#include "game/extras/motion/texture_animation.h"
#include "game/extras/paint_tools.h"
#include "game/extras/standard_shader_utils.h"
#include "game/extras/tex_paint.h"
#include "game/extras/yard_station.h"
#include "game/extras/yard_walker.h"
#include "game/framework/constant_manager.h"
#include "game/restaurant/floor/motion_helpers.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "game/ui_effects/small_helpers.h"
#include "game/ui_effects/ui_obj_pop_up_effect.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// Layers of the yard.
constexpr int kPlayerLayer = ConstantManager::LAYER_PLAYER;
// Both the gun's shots and the sword's invisible hit sphere travel on this layer; the toggle in
// BuildRange passes it to FireOn.
constexpr int kBulletLayer = ConstantManager::LAYER_PLAYER_WEAPON;
constexpr int kTargetLayer = ConstantManager::LAYER_ENEMY;
constexpr int kGroundLayer = ConstantManager::LAYER_GROUND_LAYER;
// Shared by the fence and the watcher's crates, and used as the obstacle mask of the view fan, so
// a new object on this layer also joins that mask.
constexpr int kObstacleLayer = ConstantManager::LAYER_BOUNDARY;
constexpr int kZoneLayer = ConstantManager::LAYER_SENSOR;
// The falling parts of the dummies have a layer apart from the dummies' hit capsules, so shots can
// ignore the parts and still strike the capsule.
constexpr int kRagdollLayer = ConstantManager::LAYER_UNDEFINED_25;
// The paint grid and the easel's canvas sit here. The easel's pointer ray is masked to this layer,
// and the player's layer ignores it.
constexpr int kPaintLayer = ConstantManager::LAYER_UNDEFINED_26;

// Half the side of the walkable square, in world units. The ground is 2 * 14 + 2 = 30 across, so
// it reaches 1 unit past this line on each side, under the fence.
constexpr float kYardHalf = 14.0f;

const Color kGrass{0.45f, 0.68f, 0.38f};
const Color kPath{0.86f, 0.78f, 0.6f};
const Color kFence{0.55f, 0.38f, 0.25f};
const Color kInk{0.12f, 0.16f, 0.22f, 1.0f};
const Color kPanel{0.08f, 0.2f, 0.28f, 0.9f};
const Color kTeal{0.16f, 0.62f, 0.62f, 1.0f};
const Color kCoral{0.93f, 0.42f, 0.32f, 1.0f};
const Color kGold{0.98f, 0.78f, 0.25f, 1.0f};
const Color kViolet{0.55f, 0.4f, 0.85f, 1.0f};

// What the builders of the stations share.
struct Yard {
    // Parent of the ground, the player and the station props. The camera and the manager are
    // created outside it.
    Transform* world = nullptr;
    GameObject* banner = nullptr;  // the title at the top, where stars fly
    // Parent of the station panels and the pop-ups. It must be set before the first MakeStation
    // call.
    Transform* hud = nullptr;
    // The player's walker and the paint tools both take this pointer while they are built, so the
    // joystick has to exist before either.
    engine::Joystick* joystick = nullptr;
    // Filled in by BuildCamera and null until then.
    engine::Camera* camera = nullptr;
};

// Joins the layer to the solid in one call, because a solid left on the wrong layer would slip out
// of the collision rules and the watcher's obstacle mask.
void SolidOn(GameObject& go, const Vec3& size, int layer) {
    go.SetLayer(layer);
    Solid(go, size);
}

// A station's ground zone, its sign on the ground and the panel of controls it shows.
struct Station {
    YardStation* zone = nullptr;
    Transform* panel = nullptr;
};

// Builds the parts common to the stations and returns plain pointers into the scene, which the
// scene objects own. The panel hangs under yard.hud and the zone under yard.world, so both must be
// set. The centre is a point on the ground: the trigger is 2 high and raised by 1, so it spans
// heights 0 to 2 and takes in a walking player. The size gives x and z extents.
Station MakeStation(Yard& yard, const std::string& name, const std::string& title,
                    const std::string& hint, Vec3 center, Vec2 size, const Color& color) {
    GameObject* go = GameObject::Create("Station_" + name, yard.world);
    go->SetLayer(kZoneLayer);
    go->transform().SetPosition(center);
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize({size.x, 2.0f, size.y});
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    trigger->SetIsTrigger(true);
    // A coloured pad marks the station on the grass.
    Box("Pad", &go->transform(), {0.0f, 0.005f, 0.0f}, {size.x, 0.01f, size.y},
        engine::Lerp(kGrass, color, 0.35f));

    Station station;
    // The zone component is the link between ground and screen: it receives the panel at the end
    // of this function, and builders may hang more on it, as the painting station does with its
    // tools and onLeave.
    station.zone = go->AddComponent<YardStation>();
    station.zone->stationName = name;
    engine::Image* panel = UiImage("Panel_" + name, yard.hud, {0.5f, 0.0f}, {0, 40}, {1020, 330},
                                   "rounded_box", kPanel);
    panel->raycastTarget = true;  // presses on the panel never walk
    UiText("Title", &panel->transform(), engine::Vec2{0.5f, 1.0f}, engine::Vec2{0, -20},
           engine::Vec2{980, 70}, title, 54.0f, kGold);
    UiText("Hint", &panel->transform(), engine::Vec2{0.5f, 1.0f}, engine::Vec2{0, -92},
           engine::Vec2{980, 56}, hint, 34.0f, Color{0.85f, 0.92f, 0.95f, 1.0f}, false);
    station.panel = &panel->transform();
    station.zone->panel = &panel->gameObject();
    return station;
}

// Buttons sit in one row along the bottom of a panel, `count` of them.
constexpr float kButtonGap = 20.0f;

// Buttons are 230 px wide, narrower when more of them share the row.
float ButtonWidth(int count) {
    // The row has 980 px to share, which leaves 20 px on either side of the 1020 px panel. Four
    // buttons get (980 - 60) / 4 = 230, the full width; five get (980 - 80) / 5 = 180. Up to four
    // the cap decides, from five on the division does.
    return std::min(230.0f, (980.0f - (count - 1) * kButtonGap) / count);
}

// Gives a button's offset from the bottom centre of the panel, with the row centred as a whole.
// For three buttons the width is 230 and the span 730, so the x offsets are -250, 0 and 250; for
// five they run from -400 to 400 in steps of 200. The index counts from 0 and must stay below
// count.
Vec2 ButtonSlot(int index, int count) {
    const float width = ButtonWidth(count);
    const float span = count * width + (count - 1) * kButtonGap;
    return {-span / 2.0f + width / 2.0f + index * (width + kButtonGap), 30.0f};
}

// The count is the number of slots in the whole row, not of the buttons made so far. Calls for one
// panel must agree on it, or widths and offsets stop matching and buttons overlap.
engine::Button* PanelButton(Station& station, const std::string& label, int index, int count,
                            const Color& color) {
    return UiButton("Button_" + label, station.panel, {0.5f, 0.0f}, ButtonSlot(index, count),
                    {ButtonWidth(count), 130}, label, color);
}

// Draws diagonal stripes by colouring pixels by the sum of x and y, in bands of 8. The pattern
// repeats every 16 pixels and 64 is a multiple of 16, so the edges meet without a seam when the
// texture tiles; another size or band width must keep that.
std::shared_ptr<engine::Texture> StripeTexture(const Color& a, const Color& b) {
    auto texture = std::make_shared<engine::Texture>(64, 64, a, "Stripes");
    // The belt scales and scrolls its texture coordinates beyond 0 to 1, so the texture has to
    // repeat; clamping would smear the edge pixels.
    texture->wrapMode = engine::WrapMode::kRepeat;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // At y = 0, pixels 0 to 7 give band 0 and take the second colour, pixels 8 to 15 give
            // band 1 and keep the first, which already fills the texture.
            if (((x + y) / 8) % 2 == 0) texture->SetPixel(x, y, b);
        }
    }
    texture->Apply();
    return texture;
}

// ---------------------------------------------------------------- the yard and the player

void BuildGround(Yard& yard) {
    // Centred 0.1 below zero with a thickness of 0.2, so the top face lies at height 0, the level
    // the props are placed on.
    GameObject* ground = Box("Ground", yard.world, {0, -0.1f, 0},
                             {2 * kYardHalf + 2, 0.2f, 2 * kYardHalf + 2}, kGrass);
    SolidOn(*ground, Vec3{1.0f}, kGroundLayer);
    // The two paths and the station pads are thin slabs whose tops lie at 0.009, 0.011 and 0.010.
    // The small differences keep overlapping faces from flickering, and they let the east-west
    // path show over the watcher's pad.
    Box("Cross_NS", yard.world, {0, 0.004f, 0}, {2.0f, 0.01f, 2 * kYardHalf}, kPath);
    Box("Cross_EW", yard.world, {0, 0.006f, 0}, {2 * kYardHalf, 0.01f, 2.0f}, kPath);
    // Sides 0 and 1 run along x at the north and south ends, sides 2 and 3 along z at the east and
    // west; even sides take the positive end. The centre line is at 14.2 and the fence is 0.4
    // thick, so its inner face stands exactly at 14.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float at = (side % 2 == 0 ? 1.0f : -1.0f) * (kYardHalf + 0.2f);
        const Vec3 position = alongX ? Vec3{0, 0.5f, at} : Vec3{at, 0.5f, 0};
        // The length of 28.8 reaches 14.4 each way, which is the outer face of the neighbouring
        // fence, so the corners close without a gap.
        const Vec3 size = alongX ? Vec3{2 * kYardHalf + 0.8f, 1.0f, 0.4f}
                                 : Vec3{0.4f, 1.0f, 2 * kYardHalf + 0.8f};
        GameObject* fence = Box("Fence", yard.world, position, size, kFence);
        SolidOn(*fence, Vec3{1.0f}, kObstacleLayer);
    }
}

// Splits the player in two: the root carries the layer, tag, body and walker, while the child
// model holds the visible shapes and the bobbing animation. The bob can then move the model
// without fighting the movement of the root.
GameObject* BuildPlayer(Yard& yard) {
    GameObject* go = GameObject::Create("YardPlayer", yard.world);
    go->SetLayer(kPlayerLayer);
    go->SetTag("Player");
    content::PlayerBody(*go);

    GameObject* model = GameObject::Create("Model", &go->transform());
    Shape("Body", &model->transform(), engine::PrimitiveType::kCapsule, {0, 0.8f, 0},
          {0.7f, 0.8f, 0.7f}, Color{0.2f, 0.45f, 0.85f});
    Shape("Head", &model->transform(), engine::PrimitiveType::kSphere, {0, 1.75f, 0}, Vec3{0.5f},
          Color{1.0f, 0.82f, 0.68f});
    Shape("Cap", &model->transform(), engine::PrimitiveType::kCylinder, {0, 2.02f, 0.05f},
          {0.45f, 0.1f, 0.45f}, kCoral);
    Box("Visor", &model->transform(), {0, 1.98f, 0.28f}, {0.3f, 0.04f, 0.22f}, kCoral);
    auto walk = std::make_shared<engine::AnimatorController>("yard walker");
    walk->AddState(engine::clips::Bob("Walk", 0.05f, 0.5f));
    model->AddComponent<engine::Animator>()->SetController(walk);

    auto* walker = go->AddComponent<YardWalker>();
    // Copied here once, so the joystick must be created before the player.
    walker->joystick = yard.joystick;
    walker->model = &model->transform();
    return go;
}

// Creates the camera at the scene root instead of under the yard, since it follows the player
// through CameraOrbit and not through a parent. It needs the finished player, which is why it runs
// after BuildPlayer.
void BuildCamera(Yard& yard, Transform& player) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    yard.camera = go->AddComponent<engine::Camera>();
    yard.camera->fieldOfView = 50.0f;
    yard.camera->backgroundColor = Color{0.62f, 0.82f, 0.95f, 1.0f};
    auto* orbit = go->AddComponent<CameraOrbit>();
    orbit->target = &player;
    orbit->xRot = -55.0f;  // above the player, looking down
    orbit->yRot = 180.0f;  // from the south, so the stick's up is north at first
    orbit->distance = 17.0f;
    orbit->sensitivity = 6.0f;  // once round the player a minute
}

// ---------------------------------------------------------------- painting

void BuildPaintingStation(Yard& yard) {
    // Sets up two surfaces that the pointer works on, a grid mesh and an easel canvas, then one
    // PaintTools component on the zone that drives both. The panel row has five slots: four tools
    // and the New button.
    Station station = MakeStation(yard, "Painting", "Paint, split and cut",
                                  "Pick a tool, then touch the grid or the easel", {-7, 0, 7.75f},
                                  {8.0f, 5.5f}, kViolet);
    // The player walks over the grid and past the easel: they are there for the pointer only.
    engine::Physics::IgnoreLayerCollision(kPaintLayer, kPlayerLayer);
    // The grid: a mesh built at run time that the pointer paints and edits.
    GameObject* grid = GameObject::Create("PaintGrid", yard.world);
    grid->SetLayer(kPaintLayer);
    grid->transform().SetPosition({-8.5f, 0.05f, 7.5f});
    auto gridMaterial = std::make_shared<engine::Material>("PaintGrid");
    gridMaterial->SetColor(Color{0.95f, 0.95f, 0.92f});
    // The renderer and the mesh doctor get the same material object, so a colour set on it shows
    // on the grid whichever of them draws or rebuilds it.
    grid->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(gridMaterial);
    auto* doctor = grid->AddComponent<MeshDoctor>();
    doctor->planeXSize = 8;
    doctor->planeZSize = 6;
    doctor->planeGap = 0.5f;
    doctor->pivot = Pivot::MIDDLE_CENTER;
    doctor->addCollider = true;
    doctor->planeMaterial = gridMaterial;
    // Comes after the sizes, gap, pivot, collider flag and material are set, because the plane is
    // made from them.
    doctor->CreateEditorPlane();

    // The easel: a canvas whose own texture the pointer paints.
    GameObject* easel = GameObject::Create("Easel", yard.world);
    easel->transform().SetPosition({-4.6f, 0, 9.2f});
    easel->transform().SetEulerAngles({0, 20, 0});
    for (float x : {-0.8f, 0.8f}) {
        Box("Leg", &easel->transform(), {x, 0.9f, 0.1f}, {0.1f, 1.8f, 0.1f}, kFence);
    }
    GameObject* canvas = GameObject::Create("Canvas", &easel->transform());
    canvas->SetLayer(kPaintLayer);
    canvas->transform().SetLocalPosition({0, 1.35f, 0});
    // The quad is stretched to 2 by 1.5 and centred at 1.35, so the canvas spans heights 0.6 to
    // 2.1 on its legs.
    canvas->transform().SetLocalScale({2.0f, 1.5f, 1.0f});
    canvas->transform().SetLocalEulerAngles({0, 180, 0});  // the quad faces -z: turn it south
    auto quad = engine::Mesh::CreateQuad();
    auto* canvasRenderer = canvas->AddComponent<engine::MeshRenderer>(
        quad, std::make_shared<engine::Material>("Easel", "unlit"));
    // The collider uses the very mesh that is drawn, so a pointer hit lands on the same surface,
    // with the same texture coordinates, as the picture the player sees.
    canvas->AddComponent<engine::MeshCollider>()->SetMesh(quad);
    auto* painter = canvas->AddComponent<Corvel_MeshPainter>();
    painter->mrend = canvasRenderer;
    // Limits the painter's ray to the paint layer, so the player, the easel's legs or a zone in
    // front of the canvas do not catch the stroke.
    painter->rayLayerMask = engine::LayerBit(kPaintLayer);
    painter->texPaint.textureSize = 256;
    painter->texPaint.brushSize = 9;
    painter->texPaint.initialColor = Color{1.0f, 0.98f, 0.93f};
    painter->texPaint.paintedColor = Color{0.85f, 0.2f, 0.35f};
    // Our renderer shows the main texture, so the paint goes there.
    painter->texPaint.paintTexName = engine::Material::kMainTexture;

    // Lives on the zone's object, so the tools belong to the same object as the trigger and its
    // onLeave callback.
    auto* tools = station.zone->gameObject().AddComponent<PaintTools>();
    tools->grid = doctor;
    tools->canvasPainter = painter;
    tools->joystick = yard.joystick;
    tools->palette = {kCoral, kTeal, kGold, kViolet, Color{0.3f, 0.65f, 0.95f}};
    const struct {
        const char* label;
        PaintTools::Tool tool;
        Color color;
    } buttons[] = {{"Walk", PaintTools::Tool::Walk, Color{0.35f, 0.45f, 0.5f}},
                   {"Paint", PaintTools::Tool::Paint, kCoral},
                   {"Split", PaintTools::Tool::Split, kTeal},
                   {"Cut", PaintTools::Tool::Cut, kViolet}};
    // The button handlers and onLeave can be called long after this function has returned, so they
    // hold this handle and test it instead of keeping the raw pointer.
    engine::Ref<PaintTools> ref(tools);
    for (int i = 0; i < 4; ++i) {
        engine::Button* button = PanelButton(station, buttons[i].label, i, 5, buttons[i].color);
        // The tool is copied into the handler. The buttons array is local to this function, so a
        // reference to it would dangle by the time of the first press.
        button->onClick.Subscribe([ref, tool = buttons[i].tool] {
            if (ref) ref->Choose(tool);
        });
        // The images are added in the order of the table, so index 0 is Walk, 1 Paint, 2 Split and
        // 3 Cut. The New button is left out because it is an action and not a tool to select.
        tools->toolButtons.push_back(button->GetComponent<engine::Image>());
    }
    // A fresh grid and a clean easel, however much was cut away.
    PanelButton(station, "New", 4, 5, kGold)->onClick.Subscribe([ref] {
        if (ref) ref->Renew();
    });
    // Leaving the zone goes back to Walk, so a painting or cutting tool does not stay chosen while
    // the player roams the rest of the yard.
    station.zone->onLeave = [ref] {
        if (ref) ref->Choose(PaintTools::Tool::Walk);
    };
}

// ---------------------------------------------------------------- the watcher

void BuildWatcher(Yard& yard) {
    // The returned station is dropped because this panel has no buttons, just its title and hint.
    // The pad's west edge lies at -5 - 1.5 = -6.5, which is also where the tower's 6.5 view radius
    // from x = -13 ends, so the fan stops at the rim of the pad.
    MakeStation(yard, "Watcher", "The watcher", "Stay out of its sight: its fan ends the game",
                {-5.0f, 0, 0}, {3.0f, 3.0f}, kCoral);
    for (const Vec3& at : {Vec3{-9.5f, 0.5f, 1.3f}, Vec3{-8.3f, 0.5f, -1.6f}}) {
        GameObject* crate = Box("Crate", yard.world, at, Vec3{1.0f}, Color{0.72f, 0.52f, 0.3f});
        // The crates stand on the obstacle layer to give the player cover: the view fan's obstacle
        // mask names exactly that layer.
        SolidOn(*crate, Vec3{1.0f}, kObstacleLayer);
    }
    GameObject* tower = GameObject::Create("Watcher", yard.world);
    tower->transform().SetPosition({-13.0f, 0, 0});
    tower->transform().SetEulerAngles({0, 90, 0});
    Shape("Post", &tower->transform(), engine::PrimitiveType::kCylinder, {0, 0.9f, 0},
          {0.5f, 0.9f, 0.5f}, Color{0.35f, 0.35f, 0.4f});
    Shape("Eye", &tower->transform(), engine::PrimitiveType::kSphere, {0, 2.0f, 0}, Vec3{0.7f},
          Color{0.95f, 0.95f, 0.95f});
    Shape("Pupil", &tower->transform(), engine::PrimitiveType::kSphere, {0, 2.0f, 0.3f}, Vec3{0.3f},
          kInk);

    // The fan is a child of the tower, so the tower's swing turns it too. It floats at 0.06, above
    // the paths and pads, so that it does not flicker against them.
    GameObject* fan = GameObject::Create("ViewFan", &tower->transform());
    fan->transform().SetLocalPosition({0, 0.06f, 0});
    auto fanMaterial = std::make_shared<engine::Material>("ViewFan", "unlit");
    StandardShaderUtils::ChangeTransparency(fanMaterial.get(), true);
    auto* renderer = fan->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(fanMaterial);
    renderer->castShadows = false;
    auto* fov = fan->AddComponent<FOVEffect>();
    fov->viewRadius = 6.5f;
    fov->viewAngle = 50.0f;
    // The effect and the renderer share one material, which was made transparent beforehand, so a
    // change made through either shows on the fan.
    fov->mat = fanMaterial;
    // The target mask names the player's layer alone. Moving the player to another layer would
    // hide it from the watcher.
    fov->targetLayer = engine::LayerBit(kPlayerLayer);
    fov->obstacleLayer = engine::LayerBit(kObstacleLayer);
    fov->angleResolution = 40;
    fov->edgeResolveIterations = 6;
    fov->edgeDstThreshold = 0.5f;
    // It looks from side to side.
    tower->transform().SetEulerAngles({0, 75, 0});
    // The tween starts from the rotation set just above, so it runs between 75 and 105 degrees, 15
    // to either side of facing east. It yoyos without end, taking 3 seconds each way.
    engine::Tween::Rotate(tower->transform(), {0, 105, 0}, 3.0f)
        .SetEase(engine::Ease::kInOutSine)
        .SetLoops(-1, engine::LoopType::kYoyo);
}

// ---------------------------------------------------------------- the range

const engine::Template* RegisterBullet(const std::string& name, float radius, const Color& color,
                                       const BulletData& data, bool trail) {
    engine::Template t;
    t.name = name;
    t.tag = name;
    // The capture by value copies the radius, colour and data, although the parameters are
    // references. The build function outlives this call, so capturing by reference would leave it
    // reading dead values.
    t.build = [=](GameObject& root) {
        // A kinematic body with a trigger sphere reports overlaps without being pushed by gravity
        // or contacts; moving the shot is left to its own script.
        root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        // A colour with zero alpha means a bullet without a visible shape. The sword uses this:
        // its hit is a sphere of radius 0.55 at the blade's tip that should not be drawn.
        if (color.a > 0.0f) {
            Shape("Shot", &root.transform(), engine::PrimitiveType::kSphere, Vec3{0.0f},
                  Vec3{radius * 2.0f}, color);
        }
        if (trail) {
            auto* line = root.AddComponent<engine::TrailRenderer>();
            line->time = 0.12f;
            line->startWidth = radius * 1.6f;
            line->endWidth = 0.0f;
            line->startColor = color;
            line->endColor = color.WithAlpha(0.0f);
        }
        // Each built bullet gets its own copy of the data, so changing one in flight leaves the
        // others as they were.
        root.AddComponent<Bullet>()->bulletData = std::make_shared<BulletData>(data);
    };
    engine::Resources::Register(t);
    return engine::Resources::Load(name);
}

// A practice dummy of three parts that falls apart when its health runs out.
void BuildTarget(Yard& yard, const std::string& name, Vec3 at) {
    GameObject* root = GameObject::Create(name, yard.world);
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, 180, 0});  // facing the gun
    root->SetLayer(kTargetLayer);
    // The one collider that shots can strike. With height 2 and centre 1 it covers heights 0 to 2,
    // from the stand to the top of the head, whatever the loose parts below the rig are doing.
    auto* hit = root->AddComponent<engine::CapsuleCollider>();
    hit->SetRadius(0.45f);
    hit->SetHeight(2.0f);
    hit->SetCenter({0, 1.0f, 0});
    hit->SetIsTrigger(true);
    Shape("Stand", &root->transform(), engine::PrimitiveType::kCylinder, {0, 0.03f, 0},
          {0.9f, 0.03f, 0.9f}, Color{0.3f, 0.3f, 0.32f});

    // The three parts hang under one rig object, which is what the ragdoll controller is given, so
    // it can reach them as a group. The parts have bodies and colliders of their own on the
    // ragdoll layer.
    GameObject* rig = GameObject::Create("Rig", &root->transform());
    struct Part {
        const char* name;
        engine::PrimitiveType type;
        Vec3 at, size;
        Color color;
    };
    const Color straw{0.9f, 0.78f, 0.45f};
    const Part parts[] = {
        {"Legs", engine::PrimitiveType::kBox, {0, 0.45f, 0}, {0.5f, 0.8f, 0.3f}, straw},
        {"Torso", engine::PrimitiveType::kBox, {0, 1.2f, 0}, {0.7f, 0.7f, 0.35f}, straw},
        {"Head", engine::PrimitiveType::kSphere, {0, 1.8f, 0}, Vec3{0.45f}, straw}};
    GameObject* torso = nullptr;
    for (const Part& p : parts) {
        GameObject* part = Shape(p.name, &rig->transform(), p.type, p.at, p.size, p.color);
        part->SetLayer(kRagdollLayer);
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->SetMass(2.0f);
        if (p.type == engine::PrimitiveType::kSphere) {
            part->AddComponent<engine::SphereCollider>();
        } else {
            part->AddComponent<engine::BoxCollider>();
        }
        // The bullseyes are attached to this part below, so the table must keep an entry with
        // exactly this name; without it the pointer stays null and is dereferenced.
        if (std::string(p.name) == "Torso") torso = part;
    }
    // Looks to pick from: a painted bullseye in one of three colours.
    std::vector<engine::Ref<GameObject>> skins;
    for (const Color& c : {kCoral, kTeal, kViolet}) {
        GameObject* skin = Shape("Bullseye", &torso->transform(), engine::PrimitiveType::kCylinder,
                                 {0, 0, -0.52f}, {0.7f, 0.04f, 0.7f}, c);
        // A cylinder stands along its y axis; a quarter turn about x makes it a disc facing along
        // z.
        skin->transform().SetLocalEulerAngles({90, 0, 0});
        skins.push_back(skin);
    }
    auto* ragdoll = root->AddComponent<RegdollController>();
    ragdoll->regdollRigRoot = &rig->transform();
    ragdoll->skins = skins;

    engine::Canvas* display = engine::CreateCanvas("HealthDisplay", engine::CanvasMode::kWorld,
                                                   &root->transform(), {140, 24});
    display->transform().SetLocalPosition({0, 2.45f, 0});
    // Canvas units are pixels, so the scale of 0.01 turns 140 by 24 into 1.4 by 0.24 world units,
    // placed at 2.45, just above the head.
    display->transform().SetLocalScale(Vec3{0.01f});
    display->gameObject().AddComponent<LookAtCamera>();
    engine::Image* back = UiImage("Back", &display->transform(), {0.5f, 0.5f}, {0, 0}, {140, 24},
                                  "rounded_box", Color{0.1f, 0.1f, 0.12f, 0.85f});
    // Neither the back nor the bar takes pointer hits, so a touch on a floating health bar is not
    // swallowed by it.
    back->raycastTarget = false;
    // 132 by 16 inside 140 by 24 leaves a dark rim of 4 px on all sides.
    engine::Image* bar = UiImage("Bar", &display->transform(), {0.5f, 0.5f}, {0, 0}, {132, 16},
                                 "rounded_box", Color{0.3f, 0.85f, 0.35f, 1.0f});
    bar->type = engine::ImageType::kFilled;
    bar->fillMethod = engine::FillMethod::kHorizontal;
    bar->raycastTarget = false;

    auto* health = root->AddComponent<Health>();
    health->canvas = &display->transform();
    health->healthBar = bar;
    health->healthMaxValue = 100.0f;

    // Created last because it ties together the health, the ragdoll and the hit capsule made
    // above.
    auto* target = root->AddComponent<RangeTarget>();
    target->health = health;
    target->ragdoll = ragdoll;
    target->hitCollider = hit;
    target->standUpDelay = 3.0f;
    target->fallPush = {0.0f, 1.5f, -4.0f};  // backwards, away from the gun
}

// Builds the controller for the sword arm: Attack starts Swing from any state, and Swing falls
// back to Idle once the clip has played through its 0.45 seconds.
std::shared_ptr<engine::AnimatorController> SwingAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("melee swing");
    c->AddTrigger("Attack");
    c->AddState(engine::clips::Still("Idle"));
    engine::AnimationClip swing;
    swing.name = "Swing";
    swing.length = 0.45f;
    // The arm draws back to -70 degrees by 0.15 s, strikes through to 40 by 0.25 s and returns to
    // 0 at the end. The last key equals the first, so going back to Idle does not jump.
    swing.Curve(engine::PoseChannel::kRotationX, engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f},
                                                                        {0.15f, -70.0f, 0.0f, 0.0f},
                                                                        {0.25f, 40.0f, 0.0f, 0.0f},
                                                                        {0.45f, 0.0f, 0.0f, 0.0f}});
    // At 0.22 s the arm is between the keys at 0.15 and 0.25, late in the forward stroke. The name
    // must match the handler registered in BuildRange; if the keys move, this time has to move
    // with them.
    swing.Event(0.22f, "Hit");  // where the blade meets the dummy
    c->AddState(swing);
    c->AddAnyStateTransition("Swing").If("Attack");
    c->AddTransition("Swing", "Idle").ExitTime(1.0f);
    return c;
}

// Sets the collision rules, then registers the two bullets, then places dummies and weapons. The
// weapons need the loaded templates, so registration cannot move below them.
void BuildRange(Yard& yard) {
    Station station = MakeStation(yard, "Range", "Shooting range",
                                  "Fire the gun, swing the sword: dummies fall and get up",
                                  {8.0f, 0, 7.75f}, {8.0f, 5.5f}, kGold);
    // Shots pass through each other, ragdoll parts, the player, station zones and the ground,
    // which leaves the dummies' capsules and the obstacles to strike. The zones matter because
    // they are triggers that fill the air above a station, the range included.
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kRagdollLayer);
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kPlayerLayer);
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kZoneLayer);
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kGroundLayer);
    // The parts lie inside their own dummy's capsule, so this pair has to be ignored.
    engine::Physics::IgnoreLayerCollision(kRagdollLayer, kTargetLayer);
    engine::Physics::IgnoreLayerCollision(kRagdollLayer, kZoneLayer);
    engine::Physics::IgnoreLayerCollision(kRagdollLayer, kPlayerLayer);

    const engine::Template* shot = RegisterBullet(
        "GunBullet", 0.12f, kGold, BulletData{18.0f, 9.0f, 20.0f, 0.0f, nullptr}, true);
    const engine::Template* blade = RegisterBullet(
        "MeleeBullet", 0.55f, Color::Clear(), BulletData{1.0f, 4.0f, 35.0f, 0.0f, nullptr}, false);

    for (int i = 0; i < 3; ++i) {
        // The dummies stand at x = 5.0, 6.6 and 8.2, with the middle one straight in front of the
        // gun at 6.6.
        BuildTarget(yard, "Target_" + std::to_string(i + 1), {5.0f + 1.6f * i, 0, 10.0f});
    }
    BuildTarget(yard, "Target_Melee", {11.2f, 0, 7.3f});

    // The gun: a turret sweeping across the three dummies.
    GameObject* turret = GameObject::Create("Gun", yard.world);
    turret->transform().SetPosition({6.6f, 0, 5.6f});
    Shape("Base", &turret->transform(), engine::PrimitiveType::kCylinder, {0, 0.45f, 0},
          {0.6f, 0.45f, 0.6f}, Color{0.3f, 0.32f, 0.36f});
    Box("Body", &turret->transform(), {0, 1.05f, 0.1f}, {0.5f, 0.4f, 0.7f}, kTeal);
    Shape("Barrel", &turret->transform(), engine::PrimitiveType::kCylinder, {0, 1.05f, 0.65f},
          {0.16f, 0.3f, 0.16f}, kInk)
        ->transform()
        .SetLocalEulerAngles({90, 0, 0});
    GameObject* muzzle = GameObject::Create("Muzzle", &turret->transform());
    muzzle->transform().SetLocalPosition({0, 1.05f, 1.0f});
    // Particles leave along their object's up axis: the flash's is turned along the barrel.
    GameObject* flashObject = GameObject::Create("Flash", &muzzle->transform());
    flashObject->transform().SetLocalEulerAngles({90, 0, 0});
    auto* flash = flashObject->AddComponent<engine::ParticleEffect>();
    flash->settings.looping = false;
    // The flash stays dark until it is played: it does not start by itself, does not loop and has
    // no steady emission. One play gives a single burst of six particles.
    flash->settings.playOnAwake = false;
    flash->settings.duration = 0.1f;
    flash->settings.emissionRate = 0.0f;
    flash->settings.bursts = {{0.0f, 6}};
    flash->settings.startLifetime = {0.08f, 0.14f};
    flash->settings.startSpeed = {2.0f, 4.0f};
    flash->settings.startSize = {0.12f, 0.22f};
    flash->settings.startColor = Color{1.0f, 0.9f, 0.4f, 1.0f};
    flash->settings.endColor = Color{1.0f, 0.5f, 0.1f, 0.0f};
    flash->settings.coneAngle = 20.0f;
    auto* gun = turret->AddComponent<Weapon>();
    gun->weaponType = WeaponType::GUN;
    gun->weaponData = std::make_shared<WeaponData>();
    gun->weaponData->weaponName = "Yard gun";
    gun->weaponData->bulletPrefab = shot;
    gun->weaponData->fireRate = 6.0f;
    // The weapon's data repeats the five values given to the GunBullet template, but they are
    // separate objects. A change to one set does not reach the other, so edit both; the same goes
    // for the sword.
    gun->bulletData = std::make_shared<BulletData>(BulletData{18.0f, 9.0f, 20.0f, 0.0f, nullptr});
    gun->bulletSpawnPoints = {&muzzle->transform()};
    gun->muzzle = flash;
    turret->transform().SetEulerAngles({0, -16, 0});
    // Swings between -16 and 16 degrees. The dummies are 4.4 away in z, so the aim moves 4.4 * tan
    // 16 = 1.26 to each side; the outer dummies' capsules begin at 1.6 - 0.45 = 1.15, so the ends
    // of the sweep still reach them.
    engine::Tween::Rotate(turret->transform(), {0, 16, 0}, 1.6f)
        .SetEase(engine::Ease::kInOutSine)
        .SetLoops(-1, engine::LoopType::kYoyo);

    // The sword: a post whose arm swings at the dummy beside it.
    GameObject* post = GameObject::Create("Sword", yard.world);
    post->transform().SetPosition({11.2f, 0, 5.6f});
    Shape("Post", &post->transform(), engine::PrimitiveType::kCylinder, {0, 0.7f, 0},
          {0.35f, 0.7f, 0.35f}, kFence);
    GameObject* arm = GameObject::Create("Arm", &post->transform());
    arm->transform().SetLocalPosition({0, 1.45f, 0});
    Box("Blade", &arm->transform(), {0, 0, 0.75f}, {0.12f, 0.05f, 1.3f},
        Color{0.85f, 0.88f, 0.92f});
    Box("Guard", &arm->transform(), {0, 0, 0.1f}, {0.4f, 0.08f, 0.08f}, kGold);
    GameObject* tip = GameObject::Create("Tip", &arm->transform());
    // The hit sphere appears here, 1.3 along the arm. At rest that is z = 5.6 + 1.3 = 6.9, while
    // the melee dummy's capsule begins at 7.3 - 0.45 = 6.85, so the sphere overlaps it.
    tip->transform().SetLocalPosition({0, 0, 1.3f});
    auto* armAnimator = arm->AddComponent<engine::Animator>();
    armAnimator->SetController(SwingAnimation());
    auto* sword = post->AddComponent<Weapon>();
    sword->weaponType = WeaponType::MELEE;
    sword->weaponData = std::make_shared<WeaponData>();
    sword->weaponData->weaponName = "Yard sword";
    sword->weaponData->bulletPrefab = blade;
    sword->weaponData->fireRate = 1.5f;
    sword->bulletData = std::make_shared<BulletData>(BulletData{1.0f, 4.0f, 35.0f, 0.0f, nullptr});
    sword->bulletSpawnPoints = {&tip->transform()};
    engine::Ref<Weapon> swordRef(sword);
    // The clip's Hit event makes the shot, so the blow lands when the blade does and not at the
    // start of the swing. The arm's animator and the weapon sit on different objects, hence the
    // handler.
    armAnimator->AddEventHandler("Hit", sword, [swordRef] {
        if (swordRef) swordRef->Fire();
    });

    engine::Ref<Weapon> gunRef(gun);
    engine::Ref<engine::Animator> armRef(armAnimator);
    // Makes a click handler for either weapon. It keeps no state of its own: it reads fireIsOn,
    // flips it through the weapon, and then sets the label from the new value, so the text follows
    // the weapon even if a call changes nothing. The label names what the next press does: `on`
    // while at rest, `off` while firing.
    const auto toggle = [](engine::Ref<Weapon> weapon, engine::Ref<engine::Animator> anim,
                           engine::Text* label, const std::string& on, const std::string& off) {
        return [weapon, anim, label = engine::Ref<engine::Text>(label), on, off] {
            if (!weapon) return;
            if (weapon->fireIsOn) {
                weapon->FireOFF();
            } else {
                // The gun is toggled with a null animator and the sword with its arm's, so Get may
                // return null here.
                weapon->FireOn(kBulletLayer, anim.Get(), nullptr, nullptr);
            }
            if (label) label->SetText(weapon->fireIsOn ? off : on);
        };
    };
    engine::Button* fire = PanelButton(station, "Fire", 0, 2, kCoral);
    fire->onClick.Subscribe(
        toggle(gunRef, nullptr, fire->GetComponentInChildren<engine::Text>(), "Fire", "Hold"));
    engine::Button* swing = PanelButton(station, "Swing", 1, 2, kTeal);
    swing->onClick.Subscribe(
        toggle(swordRef, armRef, swing->GetComponentInChildren<engine::Text>(), "Swing", "Rest"));
}

// ---------------------------------------------------------------- motion

// A flat strip `width` across with texture coordinates running along x, for the ground bar.
std::shared_ptr<engine::Mesh> BarMesh(float width, float depth) {
    // Lays four corners flat around the origin. u runs from 0 at the left edge to 1 at the right,
    // so a distance along the bar maps straight to u.
    auto mesh = std::make_shared<engine::Mesh>("GroundBar");
    const float w = width / 2.0f, d = depth / 2.0f;
    mesh->SetPositions({{-w, 0, -d}, {w, 0, -d}, {-w, 0, d}, {w, 0, d}});
    mesh->SetUVs({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    // The winding makes both triangles' normals point up. Swapping two indices of a triangle would
    // turn it to face the ground, and RecalculateNormals would follow.
    mesh->SetIndices({0, 2, 1, 1, 2, 3});
    mesh->RecalculateNormals();
    return mesh;
}

void BuildMotionStation(Yard& yard) {
    Station station = MakeStation(yard, "Motion", "Motion extras",
                                  "A cart on its path, a spinner, a belt and the fill bar",
                                  {7.0f, 0, -7.75f}, {8.0f, 5.5f}, kTeal);
    // The path traveller: a cart round four posts.
    GameObject* way = GameObject::Create("WayPoints", yard.world);
    // The order of the posts is the order of the children under the holder, and it goes round the
    // corners of a 2.6 by 2.4 rectangle; shuffling it would send the cart across the middle.
    for (const Vec3& p :
         {Vec3{6.8f, 0, -6.4f}, Vec3{9.4f, 0, -6.4f}, Vec3{9.4f, 0, -8.8f}, Vec3{6.8f, 0, -8.8f}}) {
        GameObject* point = Shape("Post", &way->transform(), engine::PrimitiveType::kCylinder,
                                  Vec3{0.0f}, {0.15f, 0.25f, 0.15f}, kGold);
        point->transform().SetPosition(p + Vec3{0, 0.25f, 0});
    }
    GameObject* cart = GameObject::Create("Cart", yard.world);
    // The cart starts on the first post, at the same height of 0.25 as the post objects, so it
    // does not jump when the path begins.
    cart->transform().SetPosition({6.8f, 0.25f, -6.4f});
    Box("Body", &cart->transform(), {0, 0.2f, 0}, {0.6f, 0.35f, 0.9f}, kCoral);
    for (float x : {-0.32f, 0.32f}) {
        for (float z : {-0.3f, 0.3f}) {
            Shape("Wheel", &cart->transform(), engine::PrimitiveType::kCylinder, {x, 0.05f, z},
                  {0.22f, 0.05f, 0.22f}, kInk)
                ->transform()
                .SetLocalEulerAngles({0, 0, 90});
        }
    }
    GameObject* pathsObject = GameObject::Create("Paths", yard.world);
    // The object is switched off while the component is added and filled in. With runOnStart set,
    // an active object could begin before the target and the way points are known; switching it on
    // afterwards lets it start complete.
    pathsObject->SetActive(false);
    auto* paths = pathsObject->AddComponent<Paths>();
    paths->runOnStart = true;
    paths->target = &cart->transform();
    paths->wayPointsHolder = &way->transform();
    paths->timeToTravel = 6.0f;
    pathsObject->SetActive(true);

    // The spinner: a pinwheel on a pole.
    Shape("Pole", yard.world, engine::PrimitiveType::kCylinder, {4.3f, 0.8f, -6.0f},
          {0.12f, 0.8f, 0.12f}, kFence);
    GameObject* wheel = GameObject::Create("Spinner", yard.world);
    wheel->transform().SetPosition({4.3f, 1.7f, -6.0f});
    for (int i = 0; i < 4; ++i) {
        GameObject* blade = Box("Blade", &wheel->transform(), Vec3{0.0f}, {0.9f, 0.06f, 0.3f},
                                i % 2 ? kGold : kCoral);
        // The angle comes to 90 degrees times i, so the four blades form a cross, with the colours
        // alternating.
        blade->transform().SetLocalEulerAngles({0, 45.0f * i * 2, 0});
        // Reads the rotation set on the line above, so the order matters. It pushes the blade out
        // by 0.45, half its length of 0.9, so its inner end meets the hub; the second blade, for
        // example, moves along z instead of x.
        blade->transform().SetLocalPosition(blade->transform().localRotation() * Vec3{0.45f, 0, 0});
    }
    wheel->AddComponent<Rotate>();

    // The belt: a scrolling striped texture.
    GameObject* belt =
        Box("Belt", yard.world, {10.3f, 0.06f, -7.6f}, {0.9f, 0.1f, 4.0f}, Color::White());
    auto* beltRenderer = belt->GetComponent<engine::MeshRenderer>();
    beltRenderer->sharedMaterial()->SetMainTexture(StripeTexture(Color{0.25f, 0.27f, 0.3f}, kGold));
    // Repeats the stripes four times in v, the direction in which the texture also scrolls. This
    // relies on the repeat mode set in StripeTexture.
    beltRenderer->sharedMaterial()->SetMainTextureScale({1.0f, 4.0f});
    belt->AddComponent<TextureAnimation>()->animationSpeed = {0.0f, 0.6f};

    // The ground bar: tap Fill (or press F) and the colour spreads from the ball.
    constexpr float kBarWidth = 4.0f;
    GameObject* bar = GameObject::Create("GroundBar", yard.world);
    bar->transform().SetPosition({5.6f, 0.03f, -9.9f});
    auto barMaterial = std::make_shared<engine::Material>("GroundBar", "fill_bar");
    barMaterial->SetColor(Color{0.3f, 0.32f, 0.36f});
    barMaterial->SetColor("_FillColor", Color{0.35f, 0.9f, 0.45f});
    bar->AddComponent<engine::MeshRenderer>(BarMesh(kBarWidth, 0.8f), barMaterial);
    // The ball sits at x = 0.9 on a strip from -2 to 2, which is u = (0.9 + 2) / 4 = 0.725, so the
    // fill begins right of the middle and has further to go on the left.
    GameObject* ball = Shape("Ball", &bar->transform(), engine::PrimitiveType::kSphere,
                             {0.9f, 0.25f, 0}, Vec3{0.5f}, kCoral);
    auto* ground = bar->AddComponent<GroundBar>();
    ground->horizontalScale = kBarWidth;
    ground->fillingTime = 1.2f;
    ground->ball = ball;
    engine::Ref<GroundBar> barRef(ground);
    engine::Ref<GameObject> ballRef(ball);
    // The handler passes the ball's own transform at the time of the press, and it needs both the
    // bar and the ball to be alive still.
    PanelButton(station, "Fill", 0, 1, kTeal)->onClick.Subscribe([barRef, ballRef] {
        if (barRef && ballRef) barRef->FillIt(ballRef->transform());
    });
}

// ---------------------------------------------------------------- the helpers

void BuildHelpers(Yard& yard) {
    // Builds a pool of balls and two pop-up managers first, then the controls that use them. The
    // row has three slots: the hand-made Pop! button, Rise, and the blinking label in place of a
    // third button.
    Station station = MakeStation(yard, "Helpers", "Interface helpers",
                                  "A press-only button, pop-ups, a blinking label, a pool of balls",
                                  {-7.0f, 0, -7.75f}, {8.0f, 5.5f}, kCoral);
    // The booth the pooled balls pop out of.
    GameObject* booth = GameObject::Create("PopBooth", yard.world);
    booth->transform().SetPosition({-7.0f, 0, -9.0f});
    Shape("Pipe", &booth->transform(), engine::PrimitiveType::kCylinder, {0, 0.5f, 0},
          {0.9f, 0.5f, 0.9f}, kViolet);
    Shape("Rim", &booth->transform(), engine::PrimitiveType::kCylinder, {0, 1.02f, 0},
          {1.05f, 0.05f, 1.05f}, kGold);

    engine::Template unit;
    unit.name = "PopBall";
    unit.build = [](GameObject& root) {
        Shape("Ball", &root.transform(), engine::PrimitiveType::kSphere, Vec3{0.0f}, Vec3{0.45f},
              kGold);
        root.AddComponent<PoolingObjUnit>();
        root.AddComponent<PoolingObjUnitDemo>();
    };
    // The template must be registered before the pool loads it by the same name.
    engine::Resources::Register(unit);
    GameObject* poolObject = GameObject::Create("PopPool", &booth->transform());
    poolObject->transform().SetLocalPosition({0, 1.0f, 0});
    auto* pool = poolObject->AddComponent<PoolingSystemPellor>();
    pool->poolingObj = engine::Resources::Load("PopBall");
    pool->maxObjectsInPool = 4;
    // Longer than the 0.9 seconds of the jump started below, so a ball lands before its time is
    // up.
    pool->lifetimeOfUnit = 1.2f;
    engine::Ref<PoolingSystemPellor> poolRef(pool);

    // Pop-ups: a star that flies from the Pop! button up to the title, and a word that rises
    // from wherever Rise is tapped (the secondary button and P do it too, as aids).
    UiObjPopUpEffectManager* stars = BuildPopUps("StarPopUps", yard.hud, 4, 1.1f, 64.0f, kGold);
    stars->uiPopUpEffectType = UiObjPopUpEffectManager::UiPopUpEffectType::PopAndSnapToTarget;
    stars->uiPopUpEffectSpawnType =
        UiObjPopUpEffectManager::UiPopUpEffectSpawnType::AtRefObjPosAtUi;
    stars->objToSnapRef = yard.banner;
    UiObjPopUpEffectManager* words =
        BuildPopUps("WordPopUps", yard.hud, 4, 1.1f, 60.0f, Color::White());
    words->uiPopUpEffectSpawnType = UiObjPopUpEffectManager::UiPopUpEffectSpawnType::AtTapPoint;
    words->developmentAidsOn = true;
    // Captures nothing, so it can be copied into both handlers and outlive this function. A run
    // may give no unit, in which case nothing is written. The text is set after the run, and the
    // search includes inactive children, so a label that is not showing yet is found too.
    const auto popUp = [](engine::Ref<UiObjPopUpEffectManager> manager, const char* text) {
        if (!manager) return;
        GameObject* unit = manager->PopUpEffectRun();
        if (!unit) return;
        if (auto* label = unit->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    };

    // The press-only button hands out a ball; each hops up out of the pipe.
    engine::Image* pop = UiImage("PopButton", station.panel, {0.5f, 0.0f}, ButtonSlot(0, 3),
                                 {ButtonWidth(3), 130}, "rounded_box", kCoral);
    UiText("Label", &pop->transform(), engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
           engine::Vec2{220, 120}, "Pop!", 56.0f, engine::Color::White());
    // Set here and not with the other star settings because the button, where the star appears,
    // did not exist until now.
    stars->objForRefPoint = &pop->gameObject();
    auto* press = pop->gameObject().AddComponent<SoftTouchButton>();
    // The star is popped before the pool is asked, so the press answers on screen even when the
    // pool has no ball to give.
    press->ActionButtonFun = [poolRef, popUp,
                              starsRef = engine::Ref<UiObjPopUpEffectManager>(stars)] {
        popUp(starsRef, "+1");
        if (!poolRef) return;
        GameObject* ball = poolRef->InstantiateFromPool();
        if (!ball) return;
        const Vec3 from = ball->transform().position();
        ball->transform().SetPosition(from);
        // One hop of height 1.6 that ends 1.2 further south and 0.2 higher than it began, which
        // carries the ball clear of the pipe.
        engine::Tween::Jump(ball->transform(), from + Vec3{0, 0.2f, -1.2f}, 1.6f, 1, 0.9f);
    };
    PanelButton(station, "Rise", 1, 3, kTeal)
        ->onClick.Subscribe([popUp, wordsRef = engine::Ref<UiObjPopUpEffectManager>(words)] {
            popUp(wordsRef, "Up it goes!");
        });
    engine::Text* blink = UiText("Blink", station.panel, engine::Vec2{0.5f, 0.0f}, ButtonSlot(2, 3),
                                 engine::Vec2{ButtonWidth(3) + 40.0f, 130}, "Watch!", 46.0f, kGold);
    blink->gameObject().AddComponent<ColorBlinkText>()->speed = 3.0f;
}

// ---------------------------------------------------------------- the screen

engine::Animator* BuildFailScreen(Transform* canvas, ZorvikManager& manager) {
    engine::Animator* overlay = CreateOverlay("GameFaildUI", canvas);
    CreateFullScreenImage("Dim", &overlay->transform(), Color{0.35f, 0.05f, 0.1f, 0.55f});
    UiText("Message", &overlay->transform(), engine::Vec2{0.5f, 0.6f}, engine::Vec2{0, 0},
           engine::Vec2{1000, 180}, "Spotted!", 120.0f, engine::Color::White());
    UiText("Why", &overlay->transform(), engine::Vec2{0.5f, 0.6f}, engine::Vec2{0, -130},
           engine::Vec2{1000, 80}, "The watcher saw you.", 52.0f, engine::Color::White(), false);
    engine::Ref<ZorvikManager> ref(&manager);
    UiButton("TryAgain", &overlay->transform(), {0.5f, 0.4f}, {0, 0}, {460, 150}, "Try again",
             kTeal)
        ->onClick.Subscribe([ref] {
            if (ref) ref->ReloadLevel();
        });
    return overlay;
}

}  // namespace

// Sets up the shared Yard in the order its users need: the world and HUD first, then the banner
// for the helpers' stars, then the joystick for the player and the paint tools. The Yard is a
// local value, so builders copy pointers out of it and no handler may hold a reference to it.
void BuildExtrasScene(engine::Scene&) {
    // Render settings are shared, so they go back to their defaults before the yard is built, and
    // nothing carries over from a scene shown earlier.
    engine::RenderSettings::Reset();
    Yard yard;
    yard.world = &GameObject::Create("Yard")->transform();

    Transform* canvas = CreateScreenCanvas("Canvas", 0);
    engine::Animator* playOverlay = CreateOverlay("GamePlayUI", canvas);
    yard.hud = &playOverlay->transform();
    engine::Image* banner =
        UiImage("Banner", yard.hud, {0.5f, 1.0f}, {0, -90}, {620, 110}, "rounded_box", kPanel);
    // The banner is decoration and lets touches through to whatever lies beneath.
    banner->raycastTarget = false;
    yard.banner = &banner->gameObject();
    UiText("Title", &banner->transform(), engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
           engine::Vec2{600, 100}, "Extras yard", 64.0f, kGold);
    engine::Text* fps = UiText("FPS", yard.hud, engine::Vec2{0.0f, 1.0f}, engine::Vec2{190, -185},
                               engine::Vec2{320, 60}, "", 34.0f, Color::White(), false);
    // The text starts empty, and this component is what writes to it.
    fps->gameObject().AddComponent<FPSDisplay>();
    yard.joystick = engine::Joystick::Create(*canvas);

    GameObject* player = BuildPlayer(yard);
    BuildCamera(yard, player->transform());
    BuildGround(yard);
    BuildPaintingStation(yard);
    BuildWatcher(yard);
    BuildRange(yard);
    BuildMotionStation(yard);
    BuildHelpers(yard);

    auto* manager = GameObject::Create("ExtrasManager")->AddComponent<ExtrasManager>();
    manager->debugModeOn = true;  // the yard shows its frame rate
    manager->gamePlayUI = playOverlay;
    // The play overlay doubles as the HUD root, so hiding it also hides the station panels. The
    // fail screen is built on the same canvas but outside that overlay, so it can be shown without
    // it.
    manager->gameFaildUI = BuildFailScreen(canvas, *manager);
    manager->gameWinAudioClip = engine::sounds::Coin();
    manager->gameLoseFailAudioClip = engine::sounds::Whoosh();
}

}  // namespace game::content

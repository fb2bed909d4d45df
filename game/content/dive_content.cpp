/*
 * Builds everything the dive needs from dive.json: the jetty where the boat leaves, the sea with
 * its plants and light, the dive boat, the camera points, the panels and the moves between them.
 * BuildDiveHub must run first, because BuildDive looks up its TransitionsMaster and takes the
 * diver and the fishing area from it. BuildDive then makes the objects and hands pointers to the
 * controllers, and the panel buttons call the Deep_Dive_UI_Manager, which drives the changes of
 * state. Fish flocks must exist before BuildDive ends, since it collects them for the sleeper.
 */
#include "game/content/dive_content.h"

#include "game/content/interface_style.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/asset_file.h"
#include "game/content/content_kit.h"
#include "game/content/dive_interface_content.h"
#include "game/content/diver_content.h"
#include "game/content/diver_gear_content.h"
#include "game/content/level_scene.h"
#include "game/content/models.h"
#include "game/diving/deep_dive_controller.h"
#include "game/diving/deep_dive_ui_manager.h"
#include "game/diving/fish_flock.h"
#include "game/diving/player_states.h"
#include "game/diving/player_underwater_mover.h"
#include "game/diving/sea_sleeper.h"
#include "game/diving/test_script.h"
#include "game/diving/transitions_master.h"
#include "game/diving/transitions_to_call.h"
#include "game/diving/ui_overlay_fade_to_black.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/restaurant_boat_controller.h"
#include "game/restaurant/floor/sail_controller.h"
#include "game/restaurant/floor/world_label.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"
#include "game/ui_effects/transforms_update_as_defined.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kAssetFile = "dive.json";
constexpr int kDiveCanvasOrder = 5;    // over the restaurant's interface
constexpr int kFadeCanvasOrder = 100;  // over everything
using style::kGold;
using style::kOutline;
using style::kPaper;
using style::kSheet;
using style::kSurface;
const Color kGo = style::kGreen;

GameObject* Point(const std::string& name, Transform* parent, const Vec3& at,
                  const Vec3& euler = Vec3{0.0f}) {
    // The pose is local to the parent, so a point placed under a moving object travels with it.
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles(euler);
    return go;
}

GameObject* Pose(const std::string& name, Transform* parent, const AssetNode& node) {
    // Both members are required: leaving out "euler" stops with an AssetError that names the path,
    // even for a pose without rotation.
    return Point(name, parent, node["position"].Vec3(), node["euler"].Vec3());
}

// A box drawn in its own colour whatever the light: backdrops and light shafts.
GameObject* Glow(const std::string& name, Transform* parent, const Vec3& at, const Vec3& size,
                 const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale(size);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(PrimitiveType::kBox),
                                           Paint(color, "unlit"));
    return go;
}

// A sine wave of `amplitude` over `period` seconds, as keys at every quarter period with the
// wave's own slopes, repeated over `length` seconds.
engine::AnimationCurve Wave(float amplitude, float period, float length) {
    constexpr float kTwoPi = 6.2831853f;
    // The steepest slope of a sine, where it crosses zero. For an amplitude of 2.5 over 3 seconds
    // it is 2.5 * 6.283 / 3, about 5.24 per second.
    const float slope = amplitude * kTwoPi / period;
    std::vector<engine::Keyframe> keys;
    // The small allowance keeps the last key when rounding puts it just past the end. A 3 second
    // period over 6 seconds gives keys every 0.75 s, q from 0 to 8, nine in all. The period must
    // be above zero, or the time never advances and the loop does not end.
    for (int q = 0; static_cast<float>(q) * period * 0.25f <= length + 1e-4f; ++q) {
        static constexpr float kValue[] = {0.0f, 1.0f, 0.0f, -1.0f};
        static constexpr float kSlope[] = {1.0f, 0.0f, -1.0f, 0.0f};
        const float t = static_cast<float>(q) * period * 0.25f;
        // The slope in equals the slope out, so the curve passes through each key without a kink.
        // The tables repeat every four keys: zero rising, crest, zero falling, trough.
        keys.push_back(engine::Keyframe{t, amplitude * kValue[q % 4], slope * kSlope[q % 4],
                                        slope * kSlope[q % 4]});
    }
    return engine::AnimationCurve(std::move(keys));
}

// The boat rocks on the water: a slow roll, a quicker pitch and a gentle bob, out of step so
// the motion does not read as a loop.
std::shared_ptr<const engine::AnimatorController> BoatRocking() {
    // Built on the first call and then shared by every boat.
    static const auto controller = [] {
        // Six seconds holds a whole number of each wave below: two rolls of 3 s, three pitches of
        // 2 s and four bobs of 1.5 s. Each curve so ends where it began, and the loop restarts
        // without a jump. A new period should divide this length too.
        constexpr float kLength = 6.0f;
        engine::AnimationClip rock;
        rock.name = "Rock";
        rock.length = kLength;
        rock.loop = true;
        rock.Curve(engine::PoseChannel::kRotationZ, Wave(2.5f, 3.0f, kLength))
            .Curve(engine::PoseChannel::kRotationX, Wave(1.2f, 2.0f, kLength))
            .Curve(engine::PoseChannel::kPositionY, Wave(0.04f, 1.5f, kLength));
        auto c = std::make_shared<engine::AnimatorController>("boat");
        c->AddState(std::move(rock));
        return c;
    }();
    return controller;
}

// The studio's boat (assets/models/boat.glb): a white hull with a red stripe, a cabin and a
// yellow sail, rocking inside the object that sails it. Its bow points along +z.
GameObject* BoatModel(const std::string& name, Transform* parent) {
    GameObject* boat = GameObject::Create(name, parent);
    GameObject* hull = content::ModelNamed("boat").Instantiate(&boat->transform());
    // The animator goes on the inner hull, not on the returned object. The clip writes a height
    // and two angles, and on the outer object these would fight with the paths that sail the boat.
    hull->AddComponent<engine::Animator>()->SetController(BoatRocking());
    return boat;
}

// A rounded button with a bold label that clicks when pressed.
engine::Button* UiButton(const std::string& name, Transform* parent, const Vec2& anchor,
                         const Vec2& position, const Vec2& size, const std::string& label,
                         const Color& color) {
    // Has the same name and parameters as the kit's UiButton. Code inside this unnamed namespace
    // finds this one first; a call from outside it would be ambiguous. This one adds the click
    // sound and sets the label at a fixed size of 56.
    engine::Image* bg = UiImage(name, parent, anchor, position, size, "rounded_box", color);
    auto* button = bg->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = bg;
    UiText("Label", &bg->transform(), Vec2{0.5f}, Vec2{0.0f}, size, label, 56.0f, kPaper)->outline =
        kOutline;
    engine::AudioSource* click = Sound(bg->gameObject(), engine::sounds::Click());
    // The handler keeps a plain pointer to the sound, which sits on the button's own object and so
    // lasts as long as the button does.
    button->onClick.Subscribe([click] { click->Play(); });
    return button;
}

// ---------------------------------------------------------------- the jetty

void BuildJetty(LevelScene& level, const AssetNode& sail, const AssetNode& boat) {
    GameObject* trips = GameObject::Create("BoatTrips", level.world);
    auto* controller = trips->AddComponent<Restaurant_Boat_Controller>();

    // The berth is a point of its own because the boat, which starts at the same place, moves away
    // from it.
    GameObject* berth = Point("BoatEnterPoint", &trips->transform(), boat["berth"].Vec3());
    GameObject* hull = BoatModel("Boat", &trips->transform());
    hull->transform().SetLocalPosition(boat["berth"].Vec3());
    // A child of the boat, so the place where the player stands moves with it.
    GameObject* deck = Point("PlayerBoatPoint", &hull->transform(), boat["deck"].Vec3());
    // The player lands facing the floor.
    GameObject* landing =
        Point("PlayerRestaurantPoint", &trips->transform(), boat["landing"].Vec3(), Vec3{0.0f});
    GameObject* exit = Point("BoatExitPoint", &trips->transform(), boat["exit"].Vec3());
    GameObject* preEnter = Point("BoatPreEnterPoint", &trips->transform(), boat["preEnter"].Vec3(),
                                 Vec3{0.0f, boat["preEnterYaw"].Float(-180.0f, 180.0f), 0.0f});

    // The gangway shows while the boat is moored.
    const Vec3 zoneAt = sail["zone"].Vec3();
    const Vec3 berthAt = boat["berth"].Vec3();
    // The plank lies halfway between the zone and the berth, shifted by 0.3, and is 1 shorter than
    // the distance between them. With the zone at x 0 and the berth at x 4, its centre is 2.3 and
    // its length 3, so it runs from 0.8 to 3.8. The two must be more than 1 apart in x for the
    // length to be positive.
    const Vec3 gangwayAt{(zoneAt.x + berthAt.x) * 0.5f + 0.3f, 0.06f, berthAt.z};
    GameObject* gangway =
        Box("Gangway", &trips->transform(), gangwayAt,
            Vec3{std::abs(berthAt.x - zoneAt.x) - 1.0f, 0.06f, 0.9f}, Color{0.72f, 0.52f, 0.3f});

    // The sail zone: a sea-blue pad with a gauge that fills while the cook stands on it.
    const Vec2 zoneSize = sail["zoneSize"].Vec2();
    GameObject* zone = Point("SailZone", &trips->transform(), zoneAt);
    zone->SetLayer(ConstantManager::LAYER_SENSOR);
    // zoneSize is a footprint: its second number runs along z. The box is 2 tall with its centre 1
    // up, so it stands on the zone's point rather than being half sunk below it.
    auto* sailing =
        Trigger<Sail_Controller>(*zone, Vec3{zoneSize.x, 2.0f, zoneSize.y}, Vec3{0.0f, 1.0f, 0.0f});
    sailing->timeToOpenSail = sail["timeToOpenSail"].Float(0.0f, 60.0f);
    const bool open = sail["open"].Bool();
    Box("Pad", &zone->transform(), Vec3{0.0f, 0.07f, 0.0f}, Vec3{zoneSize.x, 0.02f, zoneSize.y},
        open ? Color{0.2f, 0.85f, 0.95f, 0.6f} : Color{0.55f, 0.62f, 0.66f, 0.5f});
    Transform* gauge = WorldCanvas("Gauge", &zone->transform(), Vec3{0.0f, 2.7f, 0.0f},
                                   Vec2{260.0f, 300.0f}, 55.0f);
    // Kept whole on the screen and clear of the cook, like the floor's labels.
    gauge->gameObject().AddComponent<WorldLabel>();
    // The ring in the upper part of the canvas, the label under it, apart.
    const Vec2 ringAt{0.0f, -10.0f};
    // The gauge is two rings of the same size at the same place: this dim one shows the full
    // circle, and the bright one over it is drawn in part as it fills.
    UiImage("Back", gauge, Vec2{0.5f, 1.0f}, ringAt, Vec2{170.0f, 170.0f}, "ring",
            Color{0.1f, 0.2f, 0.3f, 0.6f})
        ->raycastTarget = false;
    engine::Image* fill = UiImage("Fill", gauge, Vec2{0.5f, 1.0f}, ringAt, Vec2{170.0f, 170.0f},
                                  "ring", Color{0.2f, 0.9f, 1.0f, 1.0f});
    fill->type = engine::ImageType::kFilled;
    fill->fillMethod = engine::FillMethod::kRadial360;
    fill->fillOrigin = 2;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    // The zone's controller gets the ring directly, as it has to show the progress while the time
    // runs.
    sailing->fillImage = fill;
    UiText("Label", gauge, Vec2{0.5f, 0.0f}, Vec2{0.0f, 20.0f}, Vec2{260.0f, 70.0f},
           open ? sail["openLabel"].String() : sail["closedLabel"].String(), 44.0f,
           open ? kPaper : Color{0.85f, 0.85f, 0.85f, 0.9f})
        ->outline = kOutline;
    // Closed: the zone is shown but takes nobody out.
    zone->GetComponent<engine::BoxCollider>()->SetEnabled(open);

    // Filled at the end because these objects had to be created first. The controller holds plain
    // pointers into the same BoatTrips group.
    controller->boatObject = &hull->transform();
    controller->sailBlockage = &gangway->transform();
    controller->sailTrigger = &zone->transform();
    controller->playerBoatPoint = &deck->transform();
    controller->playerRestaurantPoint = &landing->transform();
    controller->boatPreEnterPoint = &preEnter->transform();
    controller->boatEnterPoint = &berth->transform();
    controller->boatExitPoint = &exit->transform();
}

// ---------------------------------------------------------------- the sea

// Rocks the object to and fro about its z axis, `degrees` each way, from the pose it starts in.
SinWaveScriptedAnimation* Sway(GameObject& go, float cyclesPerSecond, float degrees,
                               float phaseDegrees) {
    auto* sway = go.AddComponent<SinWaveScriptedAnimation>();
    sway->runOnStart = true;
    // The phase offset lets callers start several objects at different points of the same wave.
    sway->masterOffsetAngle = phaseDegrees;
    SinWaveAnimationThread wave;
    wave.speed = cyclesPerSecond;
    wave.isAffectingRot = true;
    // Zero multipliers hold the x and y axes still, so the swing stays in the plane that the
    // camera sees.
    wave.rotationXTransitionMul = 0.0f;
    wave.rotationYTransitionMul = 0.0f;
    wave.rotationZTransitionMul = degrees;
    sway->sinWaveAnimationThreads = {wave};
    sway->shownOnly = true;  // what sways is drawn, never touched
    return sway;
}

// What BuildSea hands back for later wiring: the root to hang the boat and camera points on, the
// light shafts for the lighting controller, and the kelp's sways for the sleeper. The pointers
// refer to objects in the scene and own nothing.
struct Sea {
    Transform* root = nullptr;
    GameObject* sunSine = nullptr;
    std::vector<SinWaveScriptedAnimation*> kelp;
};

// Seen from the side: the diver swims in the plane through the fishing area, whose origin is
// on the level's water surface; the camera looks at it along +z, and behind it the water
// darkens band by band down to the floor.
Sea BuildSea(Transform* area, const AssetNode& node, float floorDepth) {
    Sea sea;
    GameObject* root = Point("Sea", area, Vec3{0.0f});
    sea.root = &root->transform();
    // The width also limits the x of rocks, corals, plants and shafts below, so it has to be read
    // before them.
    const float width = node["width"].Float(20.0f, 1000.0f);
    const float band = node["bandHeight"].Float(1.0f, 100.0f);
    const Color shallow = node["shallowColor"].Color();
    const Color deep = node["deepColor"].Color();

    // The surface seen from below, rippling and bright against the deep; from above the
    // level's sea hides it.
    GameObject* surface = GameObject::Create("SurfaceFromBelow", sea.root);
    // The sheet is 0.05 thick and centred at -0.15, so its top lies at -0.125, just under the
    // water line, and does not poke through it.
    surface->transform().SetLocalPosition(Vec3{0.0f, -0.15f, 4.0f});
    surface->transform().SetLocalScale(Vec3{width, 0.05f, 60.0f});
    auto* sheet = surface->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(PrimitiveType::kBox),
        Paint(node["surfaceColor"].Color(), "water_below"));
    sheet->castShadows = false;
    sheet->receiveShadows = false;
    GameObject* backdrop = Point("Backdrop", sea.root, Vec3{0.0f, 0.0f, 18.0f});
    // Rounded up so that the bands reach at least down to the floor: a depth of 50 with bands of 8
    // gives 7 bands, which end at 56, behind the floor, instead of 6 that would stop at 48 and
    // leave a gap.
    const int bands = static_cast<int>(std::ceil(floorDepth / band));
    for (int i = 0; i < bands; ++i) {
        // Runs from 0 at the top band to 1 at the lowest. A single band takes the shallow colour,
        // which also avoids dividing by zero.
        const float t = bands > 1 ? static_cast<float>(i) / static_cast<float>(bands - 1) : 0.0f;
        // Each band is centred half a band down from its top edge and made 0.05 taller than its
        // share, so neighbours overlap and no seam shows.
        Glow("Band_" + std::to_string(i), &backdrop->transform(),
             Vec3{0.0f, -band * (static_cast<float>(i) + 0.5f), 0.0f},
             Vec3{width, band + 0.05f, 0.2f}, engine::Lerp(shallow, deep, t));
    }
    // The box is 2 thick and its centre is 1 below the floor's depth, so its upper face lies
    // exactly at floorDepth.
    Box("SeaFloor", sea.root, Vec3{0.0f, -floorDepth - 1.0f, 4.0f}, Vec3{width, 2.0f, 30.0f},
        node["floorColor"].Color());

    // The floor's rocks, each a boulder stretched to its size, on the back of the dive's plane.
    const AssetNode rocks = node["rocks"];
    for (std::size_t i = 0; i < rocks.Size(); ++i) {
        const float rise = rocks[i]["rise"].Float(0.5f, floorDepth);
        const float w = rocks[i]["width"].Float(0.5f, width);
        const float x = rocks[i]["x"].Float(-width, width);
        // The rock is sunk 0.5 into the floor, and its scale below is 0.5 taller to make up for
        // it, so the foot is hidden while the visible part still has the height asked for.
        GameObject* r = Prop("rock", sea.root, Vec3{x, -floorDepth - 0.5f, 6.0f});
        r->SetName("Rock_" + std::to_string(i));
        r->transform().SetLocalScale(Vec3{w, rise + 0.5f, 6.0f});
    }

    // Coral clumps on the floor or, at a rock's rise, on its top; nearer than the rocks, so
    // they show on them.
    const AssetNode corals = node["corals"];
    for (std::size_t i = 0; i < corals.Size(); ++i) {
        const float rise = corals[i]["rise"].Float(0.0f, floorDepth);
        GameObject* c = Prop("coral", sea.root,
                             Vec3{corals[i]["x"].Float(-width, width), -floorDepth + rise, 3.5f});
        c->SetName("Coral_" + std::to_string(i));
        c->transform().SetLocalScale(Vec3{corals[i]["size"].Float(0.2f, 20.0f)});
        // Turning each clump 67 degrees further than the last (0, 67, 134 and so on) makes copies
        // of one model look different, and the same on every run.
        c->transform().SetLocalEulerAngles(Vec3{0.0f, static_cast<float>(i) * 67.0f, 0.0f});
    }

    // Kelp rooted on the floor or, at a rock's rise, on its top.
    const AssetNode plants = node["plants"];
    for (std::size_t i = 0; i < plants.Size(); ++i) {
        const float rise = plants[i]["rise"].Float(0.0f, floorDepth);
        const float height = plants[i]["height"].Float(0.5f, 50.0f);
        // The stem is an unscaled holder at the root of the plant. The sway turns the stem, so the
        // plant bends from its foot, while the uneven scale stays on the model under it.
        GameObject* stem =
            Point("Plant_" + std::to_string(i), sea.root,
                  Vec3{plants[i]["x"].Float(-width, width), -floorDepth + rise, 3.0f});
        // Kelp grows tall, not wide: its leaves keep their size on a taller stalk.
        Prop("kelp", &stem->transform(), Vec3{0.0f})
            ->transform()
            .SetLocalScale(Vec3{2.2f, height, 2.2f});
        // Kelp sways in the current, each plant a little out of step with the next.
        sea.kelp.push_back(Sway(*stem, 0.25f, 8.0f, static_cast<float>(i) * 47.0f));
    }

    // Shafts of sunlight below the surface, shown only during a dive.
    GameObject* sun = Point("SunSine", sea.root, Vec3{0.0f});
    const AssetNode shafts = node["lightShafts"];
    for (std::size_t i = 0; i < shafts.Size(); ++i) {
        // The shaft carries the tilt of 14 degrees and the beam below it the size. A beam 26 long
        // centred at -15 reaches from about -2.4 down to -27.6.
        GameObject* shaft =
            Point("Shaft_" + std::to_string(i), &sun->transform(),
                  Vec3{shafts[i].Float(-width, width), -15.0f, 10.0f}, Vec3{0.0f, 0.0f, 14.0f});
        Glow("Beam", &shaft->transform(), Vec3{0.0f}, Vec3{1.6f, 26.0f, 0.1f},
             Color{1.0f, 0.95f, 0.7f, 0.16f});
        // The sway starts from the tilted pose, so the beam swings between about 10 and 18
        // degrees. It is not added to the kelp list.
        Sway(*shaft, 0.15f, 4.0f, static_cast<float>(i) * 71.0f);
    }
    // Switched off after its children are in place; BuildDive passes it to the lighting
    // controller.
    sun->SetActive(false);
    sea.sunSine = sun;

    const AssetNode fog = node["fog"];
    // A reference to the shared render settings, not a copy: what is written here applies to the
    // whole level, not just to the sea's objects.
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = fog["color"].Color();
    settings.fogMode = engine::FogMode::kLinear;
    settings.fogStartDistance = fog["start"].Float(0.0f, 1000.0f);
    // The end must lie at least 1 beyond the start, because linear fog divides by the distance
    // between them. This is why the start is read first.
    settings.fogEndDistance = fog["end"].Float(settings.fogStartDistance + 1.0f, 5000.0f);
    // Deeper down the fog closes in and darkens, and less light reaches what lies there.
    const AssetNode depths = node["deep"];
    // A world height, taken from the area's world position, because the diver's depth is measured
    // in local heights elsewhere but the fog is not tied to the area.
    settings.underwater.surfaceHeight = area->position().y;
    settings.underwater.deepAt = depths["at"].Float(1.0f, 1000.0f);
    settings.underwater.deepFogColor = depths["fogColor"].Color();
    settings.underwater.deepFogEnd =
        depths["fogEnd"].Float(settings.fogStartDistance + 1.0f, 5000.0f);
    settings.underwater.deepLight = depths["light"].Float(0.0f, 1.0f);
    return sea;
}

// ---------------------------------------------------------------- the dive panels

struct Panels {
    GameObject* canvas = nullptr;
    GameObject* upgrade = nullptr;
    GameObject* fishing = nullptr;
    GameObject* diveLog = nullptr;
    engine::Button* dive = nullptr;
    engine::Button* surface = nullptr;
    engine::Button* back = nullptr;
    // These two are empty holders. BuildDive passes them to BuildDiveInterface, which puts the
    // contents in.
    Transform* cards = nullptr;
    Transform* logFigures = nullptr;
};

// Makes three panels that each cover the screen, side by side under one canvas, and returns the
// parts that need wiring. Nothing listens to the buttons yet. The words come from the asset, and a
// missing one throws before any panel is shown.
Panels BuildPanels(const AssetNode& node) {
    Panels p;
    Transform* canvas = CreateScreenCanvas("DeepCanvas", kDiveCanvasOrder);
    p.canvas = &canvas->gameObject();

    engine::RectTransform* upgrade = engine::CreateUiObject("Panel_Upgrade", canvas);
    upgrade->Stretch();
    p.upgrade = &upgrade->gameObject();
    engine::Image* banner =
        UiImage("Banner", &upgrade->transform(), Vec2{0.5f, 1.0f}, Vec2{0.0f, -300.0f},
                Vec2{900.0f, 200.0f}, "rounded_box", kSheet);
    // The banner is only for reading, so it lets presses through to what lies under it.
    banner->raycastTarget = false;
    UiText("Title", &banner->transform(), Vec2{0.5f, 1.0f}, Vec2{0.0f, -15.0f}, Vec2{860.0f, 90.0f},
           node["upgradeTitle"].String(), 72.0f, kGold);
    UiText("Hint", &banner->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, 15.0f}, Vec2{860.0f, 70.0f},
           node["upgradeHint"].String(), 44.0f, kPaper);
    p.cards = &Ui("Cards", &upgrade->transform(), Vec2{0.5f, 0.5f}, Vec2{0.0f, -60.0f},
                  Vec2{1000.0f, 700.0f})
                   ->transform();
    p.dive = UiButton("DiveButton", &upgrade->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, 170.0f},
                      Vec2{620.0f, 170.0f}, node["diveButton"].String(), kGo);

    engine::RectTransform* fishing = engine::CreateUiObject("Panel_Fishing", canvas);
    fishing->Stretch();
    p.fishing = &fishing->gameObject();
    p.surface =
        UiButton("SurfaceButton", &fishing->transform(), Vec2{1.0f, 1.0f}, Vec2{-40.0f, -200.0f},
                 Vec2{340.0f, 130.0f}, node["surfaceButton"].String(), kSurface);

    engine::RectTransform* log = engine::CreateUiObject("Panel_Divelog", canvas);
    log->Stretch();
    p.diveLog = &log->gameObject();
    CreateFullScreenImage("Dim", &log->transform(), Color{0.02f, 0.06f, 0.1f, 0.2f});
    // Over the upper screen, so the diver on his boat shows below it.
    engine::Image* card = UiImage("Card", &log->transform(), Vec2{0.5f, 1.0f}, Vec2{0.0f, -200.0f},
                                  Vec2{940.0f, 760.0f}, "rounded_box", kSheet);
    UiText("Title", &card->transform(), Vec2{0.5f, 1.0f}, Vec2{0.0f, -40.0f}, Vec2{860.0f, 110.0f},
           node["logTitle"].String(), 84.0f, kGold);
    p.logFigures =
        &Ui("Log", &card->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, 40.0f}, Vec2{860.0f, 540.0f})
             ->transform();
    p.back = UiButton("BackButton", &log->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, 260.0f},
                      Vec2{860.0f, 160.0f}, node["logButton"].String(), kGo);

    // The panels are hidden one by one and the canvas as well, so to show a panel both the canvas
    // and that panel must be switched on.
    for (GameObject* panel : {p.upgrade, p.fishing, p.diveLog}) panel->SetActive(false);
    p.canvas->SetActive(false);
    return p;
}

UiOverlayFadeToBlack* BuildFade() {
    Transform* canvas = CreateScreenCanvas("FadeCanvas", kFadeCanvasOrder);
    // Black with an alpha of 0: the overlay covers the screen from the start but stays invisible
    // until its alpha is raised.
    engine::Image* black =
        CreateFullScreenImage("FadeToBlack", canvas, Color{0.0f, 0.0f, 0.0f, 0.0f});
    black->raycastTarget = false;  // a fade never swallows a press
    auto* fade = canvas->gameObject().AddComponent<UiOverlayFadeToBlack>();
    fade->imageFadeToBlack = black;
    return fade;
}

TransformsUpdateAsDefined* PathTo(const std::string& name, Transform* parent, GameObject* obj,
                                  GameObject* target, float seconds) {
    GameObject* holder = GameObject::Create(name, parent);
    auto* path = holder->AddComponent<TransformsUpdateAsDefined>();
    // Sets up a move but does not start it. The path sits on a holder of its own, so several paths
    // can drive one object, as the two boat moves do.
    path->AssignObjAndTarget(obj, target);
    path->posTransMode = TransformsUpdateAsDefined::TransformUpdateMode::AsTargetObj;
    path->rotTransMode = TransformsUpdateAsDefined::TransformUpdateMode::AsTargetObj;
    path->rotUpdateMode = TransformsUpdateAsDefined::RotatinUpdateMode::UpadteAsTarget;
    path->transitionCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The curve above runs over 0 to 1, so the speed is the share of the path covered per second:
    // 2 seconds gives 0.5. The time must be above zero; the callers read it with a minimum of 0.1.
    path->transitionSpeed = 1.0f / seconds;
    return path;
}

// The floor lies below the deepest the diver may go, with the deepest suit or in the area.
float DeepestDive(float areaDeepest) {
    const AssetFile gear = AssetFile::Load("diver_gear.json");
    const DiverGearAssets assets = DiverGearAssets::FromAsset(gear.root());
    // Starting from the area's own depth means a gear list without suits still gives a usable
    // result. An area of 30 with suits for 20 and 45 gives 45.
    float deepest = areaDeepest;
    for (const auto& level : assets.suit.slots) deepest = std::max(deepest, level.depthLimit);
    return deepest;
}

}  // namespace

void BuildDiveHub(LevelScene& level) {
    // All three components share one object. BuildDive later finds the TransitionsMaster by its
    // type, and by then its diver and underwater point must have been filled in.
    GameObject* hub = GameObject::Create("UnderwaterGameManager", level.world);
    hub->AddComponent<UnderwaterGameManager>();
    hub->AddComponent<TransitionsMaster>();
    // Every dive state change goes to the log, so a run can be followed from its lines.
    hub->AddComponent<TestScript>();
}

void BuildDive(LevelScene& level) {
    const AssetFile file = AssetFile::Load(kAssetFile);
    const AssetNode asset = file.root();
    auto* master = GameObject::FindObjectOfType<TransitionsMaster>(true);
    PlayerStates* diverStates = master ? master->playerStates.Get() : nullptr;
    // Checked before the first object is created, so a level without a diver fails with nothing
    // half built. The diver's parent is taken as the fishing area, hence the test for a parent.
    if (!diverStates || !diverStates->transform().parent() ||
        !master->playerTransformRefUnderwater) {
        throw AssetError("the dive needs the diver and its fishing area in the level");
    }
    GameObject* diver = &diverStates->gameObject();
    Transform* area = diver->transform().parent();

    BuildJetty(level, asset["sail"], asset["boat"]);

    // The limit is a height below the surface, so it is negative: -30 becomes a depth of 30. With
    // a deepest suit of 45 and a margin of 5, the floor is at 50.
    const float deepest = -master->playerUnderwaterMover->minLocalHeight;
    const float floorDepth =
        DeepestDive(deepest) + asset["sea"]["floorBelowDeepestSuit"].Float(1.0f, 100.0f);
    const Sea sea = BuildSea(area, asset["sea"], floorDepth);

    const AssetNode diveBoat = asset["diveBoat"];
    // The bow points along +z, so a yaw of 90 turns it to +x and the camera, which looks along +z,
    // sees the boat from the side. Both end points have the same yaw, so the boat does not turn as
    // it sails.
    GameObject* away = Point("DiveBoatAway", sea.root, diveBoat["away"].Vec3(), Vec3{0, 90, 0});
    GameObject* anchor =
        Point("DiveBoatAnchor", sea.root, diveBoat["anchor"].Vec3(), Vec3{0, 90, 0});
    GameObject* boat = BoatModel("DiveBoat", sea.root);
    // The boat begins at the far point, ready to sail in to the anchor.
    boat->transform().SetLocalPosition(diveBoat["away"].Vec3());
    boat->transform().SetLocalEulerAngles(Vec3{0.0f, 90.0f, 0.0f});

    const AssetNode diverNode = asset["diver"];
    // The pose on the boat rides with the boat.
    GameObject* onBoat = Pose("PlayerRefOnBoat", &boat->transform(), diverNode["onBoat"]);
    // Replaces the local angles that Pose has just set with world angles, so the asset's numbers
    // do not depend on the boat's yaw. With 0, 0, 0 in the file the diver faces +z although the
    // boat faces +x. It has to come after the boat is turned, or that turn would be added on top.
    onBoat->transform().SetEulerAngles(diverNode["onBoat"]["euler"].Vec3());
    Transform* underwater = master->playerTransformRefUnderwater;

    const AssetNode cameras = asset["cameras"];
    // Both camera points hang under the sea's root, so their positions in the asset are measured
    // from the fishing area, not from the world's origin.
    GameObject* camUpgrade = Pose("CamPointUpgrade", sea.root, cameras["upgrade"]);
    GameObject* camDiveLog = Pose("CamPointDiveLog", sea.root, cameras["diveLog"]);
    master->playerTransformRefOnBoat = &onBoat->transform();
    master->camPointUpgradePoint = &camUpgrade->transform();
    master->camPointDiveLog = &camDiveLog->transform();

    GameObject* director = GameObject::Create("DiveDirector", level.world);
    auto* moves = director->AddComponent<TransitionsToCall>();
    const float sailSeconds = diveBoat["sailSeconds"].Float(0.1f, 10.0f);
    // Both paths move the same boat and take the same time; only the target differs.
    moves->transitionBoatGoOut = PathTo("BoatGoOut", sea.root, boat, anchor, sailSeconds);
    moves->transitionBoatGoIn = PathTo("BoatGoIn", sea.root, boat, away, sailSeconds);
    moves->playerObj = diver;
    moves->playerParentWhenFishing = area;
    moves->playerTransformRefOnBoat = &onBoat->transform();
    moves->playerTransformRefUnderwater = underwater;
    // The jump: an arc off the boat into the water, landing where the fishing starts.
    TransformsUpdateAsDefined* jump = PathTo("JumpIn", sea.root, diver, &underwater->gameObject(),
                                             diverNode["jumpSeconds"].Float(0.1f, 2.4f));
    // The added height is 0 at both ends, so the jump leaves from the boat and lands on its target
    // whatever the height. It rises with a slope of 4, is level at its peak of 1 at 40% of the
    // way, and comes down to a slope of -2. A jumpHeight of 3 puts the peak 3 above the straight
    // line.
    jump->addedY = engine::AnimationCurve{engine::Keyframe{0.0f, 0.0f, 0.0f, 4.0f},
                                          engine::Keyframe{0.4f, 1.0f, 0.0f, 0.0f},
                                          engine::Keyframe{1.0f, 0.0f, -2.0f, 0.0f}};
    jump->addedYMul = diverNode["jumpHeight"].Float(0.0f, 20.0f);
    jump->addedZMul = 1.0f;
    // Replaces the ease set by PathTo, which would slow the diver down in mid-air near both ends;
    // the arc alone shapes the jump.
    jump->transitionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    moves->transitionPlayerJumpIn = jump;

    const Panels panels = BuildPanels(asset["panels"]);
    auto* driver = director->AddComponent<Deep_Dive_UI_Manager>();
    driver->deepCanvas = panels.canvas;
    driver->panelUpgrade = panels.upgrade;
    driver->panelFishing = panels.fishing;
    driver->panelDivelog = panels.diveLog;
    // The top bar is optional: in a level without a game manager or a dollar counter the field is
    // left as it was, and the rest of the dive is still built.
    if (level.gameManager && level.gameManager->dollarCurrency) {
        driver->restaurantTopBar =
            level.gameManager->dollarCurrency->gameObject().AddComponent<engine::CanvasGroup>();
    }
    // Each handler holds a plain pointer to the driver, so DiveDirector must exist for as long as
    // these buttons can be pressed. The buttons change nothing themselves; they ask the driver for
    // the next state.
    panels.dive->onClick.Subscribe([driver] { driver->Enter_TransitionToFishing(); });
    panels.surface->onClick.Subscribe([driver] { driver->Enter_TransitionToDiveLog(); });
    panels.back->onClick.Subscribe([driver] { driver->Enter_TransitionToRestaurant(); });

    // The interface is built into holders made earlier: the fishing panel, the cards, the log and
    // the area itself. So it comes after both the sea and the panels.
    BuildDiveInterface(DiveInterfaceSlots{&panels.fishing->transform(), panels.cards,
                                          panels.logFigures, area, director},
                       asset["hud"], FishKinds());

    auto* lighting = director->AddComponent<Deep_Dive_Controller>();
    lighting->sunSine = sea.sunSine;
    auto* sleeper = director->AddComponent<SeaSleeper>();
    // Takes the flocks that exist at this moment; one created later would not be in the sleeper's
    // list.
    for (FishFlock* flock : GameObject::FindObjectsOfType<FishFlock>(true)) {
        sleeper->flocks.push_back(flock);
    }
    // Only the kelp is listed. The light shafts sway too, but they hang under sunSine, which is
    // switched on and off as a whole.
    for (SinWaveScriptedAnimation* sway : sea.kelp) sleeper->sways.push_back(sway);
    BuildFade();
}

}  // namespace game::content

/*
 * Builds the underwater half of the level in code: the diver with his gear and harpoon, one fish
 * template per kind, and the flocks placed in the sea. BuildDiver is the entry point: it reads the
 * gear and sea data, finds the TransitionsMaster already in the scene, builds the rig, then the
 * flocks. Objects hang under a fishing area whose origin is the water surface, so local heights
 * below it are negative. The builders mostly create components and wire pointers between them; the
 * behaviour itself runs in those components. The TransitionsMaster is the shared registry through
 * which the finished diver parts are published.
 */
#include "game/content/diver_content.h"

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
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/sprite.h"
#include "game/content/content_kit.h"
#include "game/content/dive_interface_content.h"
#include "game/content/diver_gear_content.h"
#include "game/content/level_scene.h"
#include "game/content/models.h"
#include "game/content/sea_life_content.h"
#include "game/diving/fish_ai.h"
#include "game/diving/fish_color_visual_feed_back.h"
#include "game/diving/fish_flock.h"
#include "game/diving/fish_mover.h"
#include "game/diving/fish_obj.h"
#include "game/diving/fish_swim_animation.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/player_position_transitioner.h"
#include "game/diving/player_states.h"
#include "game/diving/player_suit_controller.h"
#include "game/diving/player_underwater_animation_controller.h"
#include "game/diving/player_underwater_camera_follow.h"
#include "game/diving/player_underwater_mover.h"
#include "game/diving/player_underwater_particles_controller.h"
#include "game/diving/player_underwater_rotation_controller.h"
#include "game/diving/transitions_master.h"
#include "game/framework/constant_manager.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vec3;

// These layers tie three places together: the roots built here, the harpoon's search mask and the
// collision rules in BuildDiver. Changing one without the others would hide fish from the harpoon
// or make them bump into things.
constexpr int kFishLayer = ConstantManager::LAYER_ENEMY;
constexpr int kDiverLayer = ConstantManager::LAYER_PLAYER;

// Makes an empty child that serves purely as a position and rotation reference. The position is
// local, so the point follows its parent; the returned pointer is valid as long as the created
// object exists.
Transform* Point(const std::string& name, Transform* parent, const Vec3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    return &go->transform();
}

// Makes a wave thread that affects rotation, with one multiplier per axis. A zero component leaves
// that axis still: Vec3{0, 6, 0} sways about y alone.
SinWaveAnimationThread Sway(float speed, const Vec3& degrees) {
    SinWaveAnimationThread t;
    t.speed = speed;
    t.isAffectingRot = true;
    t.rotationXTransitionMul = degrees.x;
    t.rotationYTransitionMul = degrees.y;
    t.rotationZTransitionMul = degrees.z;
    return t;
}

// One helper covers two kinds of effect, chosen by `burst`. With burst 0 it loops as a steady
// stream at `rate`, as the legs do with 3.0; with a positive burst it runs once and releases that
// many at time zero, as the dive does with 40 and a rate of 0.
engine::ParticleEffect* Bubbles(const std::string& name, Transform* parent, const Vec3& at,
                                float rate, int burst) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    auto* effect = go->AddComponent<engine::ParticleEffect>();
    // Nothing plays by itself on creation; the component that receives the effect has to start it.
    effect->settings.playOnAwake = false;
    effect->settings.looping = burst == 0;
    effect->settings.emissionRate = rate;
    if (burst > 0) effect->settings.bursts = {{0.0f, burst}};
    effect->settings.startLifetime = {1.0f, 1.8f};
    effect->settings.startSpeed = {0.6f, 1.4f};
    effect->settings.startSize = {0.06f, 0.16f};
    effect->settings.startColor = Color{0.85f, 0.95f, 1.0f, 0.8f};
    // Same colour as the start with zero alpha, so a bubble fades out without changing tint.
    effect->settings.endColor = Color{0.85f, 0.95f, 1.0f, 0.0f};
    effect->settings.shapeRadius = 0.15f;
    effect->settings.coneAngle = 20.0f;
    effect->SetMaterial(Paint(Color::White()));
    return effect;
}

// The diver's animator, playing the model's clips: hovering, swimming with the gun aimed ahead
// (the kicks quicken as the swim eases in), the shot and the pull on a fish, the jump in and
// standing on the boat, chosen by the floats and triggers the animation controller sets.
std::shared_ptr<const engine::AnimatorController> DiverController(const engine::Model& model) {
    using A = PlayerUnderwaterAnimationController;
    namespace clips = engine::clips;
    // Transitions and the default state address states by the name given in the clips:: call, not
    // by the second argument of ModelState: "Pull" is reached as "FishPull" and "Stand" as
    // "IdleStanding". Renaming one of those clips means renaming it in the transitions too.
    auto c = std::make_shared<engine::AnimatorController>("diver");
    c->AddFloat(A::IDLE_TO_SWIM)
        .AddFloat(A::FISH_PULL)
        .AddTrigger(A::DIVE)
        .AddTrigger(A::IDLE_STANDING);
    c->AddState(ModelState(model, "Idle", clips::Bob("Idle", 0.08f, 2.4f)));
    c->AddState(ModelState(model, "Swim", clips::Tilt("Swim", 6.0f, 0.8f)));
    // Aim and Dive are the two states that pass false here, and they are also the two left through
    // an exit time, after one full play.
    c->AddState(ModelState(model, "Aim", clips::Still("Aim"), false));
    c->AddState(ModelState(model, "Pull", clips::Still("FishPull")));
    c->AddState(ModelState(model, "Dive", clips::Tilt("Dive", 25.0f, 1.0f), false));
    c->AddState(ModelState(model, "Stand", clips::Still("IdleStanding")));
    // He first shows standing on the boat, before any dive has asked for it.
    c->SetDefaultState("IdleStanding");
    // The same float opens the swim and sets its pace. Swim is entered above 0.5, so the kicks
    // begin at about half speed and reach full speed as the float nears 1.
    c->SetSpeedParameter("Swim", A::IDLE_TO_SWIM);
    constexpr float kBlend = 0.25f;
    // The dive and the standing pose are reachable from any state, so a trigger can cut a swim or
    // a pull short without a transition from each of them.
    c->AddAnyStateTransition("Dive").If(A::DIVE).Duration(kBlend);
    c->AddAnyStateTransition("IdleStanding").If(A::IDLE_STANDING).Duration(kBlend);
    // No condition besides the exit time: once the jump has played through, he hovers until a
    // float moves him on.
    c->AddTransition("Dive", "Idle").ExitTime(1.0f).Duration(kBlend);
    // The shot shows as soon as the pull begins, before the swim has eased out; the pull ends
    // lower than it starts, so a pull easing out never shoots again.
    constexpr float kShot = 0.3f;
    // The gap between the two thresholds keeps the state steady. A pull value falling from 1 to
    // 0.25 still holds FishPull; at 0.19 it goes to Idle, and Idle needs more than 0.3 to enter
    // Aim again.
    constexpr float kPulled = 0.2f;
    c->AddTransition("Idle", "Aim").Greater(A::FISH_PULL, kShot).Duration(0.1f);
    c->AddTransition("Swim", "Aim").Greater(A::FISH_PULL, kShot).Duration(0.1f);
    c->AddTransition("Aim", "FishPull").ExitTime(1.0f).Duration(kBlend);
    // Covers a pull that ends before the shot clip is over; without it he would go on to FishPull
    // first and only then return.
    c->AddTransition("Aim", "Idle").Less(A::FISH_PULL, kPulled).Duration(kBlend);
    // The pull returns to Idle even when he is swimming; the next transition then takes him on to
    // Swim if the swim float is above 0.5.
    c->AddTransition("FishPull", "Idle").Less(A::FISH_PULL, kPulled).Duration(kBlend);
    c->AddTransition("Idle", "Swim").Greater(A::IDLE_TO_SWIM, 0.5f).Duration(kBlend);
    // Standing has no transition to Idle or Aim, so he leaves that pose by starting to swim or
    // through the Dive trigger.
    c->AddTransition("IdleStanding", "Swim").Greater(A::IDLE_TO_SWIM, 0.5f).Duration(kBlend);
    c->AddTransition("Swim", "Idle").Less(A::IDLE_TO_SWIM, 0.5f).Duration(kBlend);
    return c;
}

// A flat fan along +z, one unit long, for the aim cone.
std::shared_ptr<engine::Mesh> ConeFan(float halfAngleDegrees) {
    // Twelve steps give 13 rim points, plus the tip at index 0. With a half angle of 30 degrees
    // the rim runs from -30 to 30 in steps of 5.
    constexpr int kSteps = 12;
    std::vector<Vec3> points{Vec3{0.0f}};
    std::vector<std::uint32_t> indices;
    const float half = glm::radians(halfAngleDegrees);
    for (int i = 0; i <= kSteps; ++i) {
        const float a = -half + 2.0f * half * static_cast<float>(i) / kSteps;
        points.push_back(Vec3{std::sin(a), 0.0f, std::cos(a)});
        if (i > 0) {
            const auto k = static_cast<std::uint32_t>(i);
            // Rim point i is stored at index i + 1 because the tip comes first, so triangle i
            // joins 0, i and i + 1. Each triangle is added in both windings, so the flat fan can
            // be seen from above and from below.
            indices.insert(indices.end(), {0u, k, k + 1, 0u, k + 1, k});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("AimCone");
    mesh->SetPositions(std::move(points));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

// Pointers into the finished rig, not owned here. BuildDiver takes the start rotation and the
// camera point from them when the scene has not set its own.
struct Diver {
    PlayerStates* states = nullptr;
    HarpoonController* harpoon = nullptr;
    Transform* cameraPoint = nullptr;
};

// Builds the diver under `area` and publishes his parts in `registry`. The root moves and carries
// the physics, the "Body" child turns, and the "Figure" inside it is animated, so the three
// motions never write to the same transform. Parts are made before whatever points to them: the
// states and the muzzle, for example, must exist before the harpoon is wired.
Diver BuildDiverRig(Transform* area, const DiverGearAssets& gear, const FishingArea& zone,
                    TransitionsMaster& registry) {
    GameObject* root = GameObject::Create("Diver", area);
    root->SetLayer(kDiverLayer);
    // Starts three units under the surface. BuildDiver's "DiverStart" point uses the same
    // position, so change both together.
    root->transform().SetLocalPosition(Vec3{0.0f, -3.0f, 0.0f});
    root->transform().SetEulerAngles(Vec3{0.0f, 180.0f, 0.0f});
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Without gravity the diver does not sink by himself, and with rotation frozen a collision
    // cannot spin the root; turning is left to the visual body below.
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezeRotation);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);

    auto* states = root->AddComponent<PlayerStates>();
    auto* mover = root->AddComponent<PlayerUnderwaterMover>();
    // The component gets its own data object made from `gear`, as do the other gear components
    // below. `gear` is a local of BuildDiver and is gone once that returns, so a pointer into it
    // would dangle.
    mover->playerDataToTweak = std::make_shared<PlayerDataToTweak_SO>(gear.diver);
    // Depths are positive downwards while heights are positive upwards, hence the signs and the
    // swap: a zone from 1 to 40 deep gives a highest local height of -1 and a lowest of -40.
    mover->maxLocalHeight = -zone.shallowest;
    mover->minLocalHeight = -zone.deepest;
    root->AddComponent<PlayerPositionTransitioner>();
    auto* oxygen = root->AddComponent<PlayerOxyzenCylinderController>();
    oxygen->playerOxyzenPreDefinedData =
        std::make_shared<PlayerOxyzenCylinderPredefinedDataSO>(gear.oxygenCylinder);
    // This one is a depth, not a height, so it keeps its positive sign.
    oxygen->maxDepthinScene = zone.deepest;
    auto* bag = root->AddComponent<PlayerBagCapacityController>();
    bag->backpackDataPreDefined = std::make_shared<PlayerBagCapacitySO>(gear.bag);
    auto* suit = root->AddComponent<PlayerSuitController>();
    suit->playerSuitPredefinedData = std::make_shared<PlayerSuitPreDefinedDataSO>(gear.suit);

    // The visual body turns; the figure inside it carries the animator. The model lies along its
    // forward axis, head first, back (and cylinder) up and mask down, as a swimmer does.
    GameObject* visual = GameObject::Create("Body", &root->transform());
    GameObject* figure = GameObject::Create("Figure", &visual->transform());
    auto* anim = figure->AddComponent<engine::Animator>();
    anim->SetController(DiverController(ModelNamed("diver")));
    GameObject* model = Character("diver", &figure->transform(), *anim);
    // The aim starts at the gun's muzzle as the model holds it while swimming.
    Transform* muzzle = Point("Muzzle", &visual->transform(), Vec3{0.32f, -0.12f, 1.12f});
    auto* animation = root->AddComponent<PlayerUnderwaterAnimationController>();
    animation->playerStates = states;
    animation->animator = anim;

    // The aim references the body turns to, made from the joystick.
    GameObject* aim = GameObject::Create("Aim", &root->transform());
    // The corrector and the rotation controller work through shared transforms: `rotator` is also
    // the controller's refTransform. Replacing it on one side alone would leave the body following
    // a point nobody turns.
    auto* corrector = aim->AddComponent<RotationCorrector>();
    corrector->upVector = Point("UpVector", &aim->transform(), Vec3{0.0f});
    corrector->rotator = Point("Rotator", &aim->transform(), Vec3{0.0f});
    corrector->pointer = Point("Pointer", &aim->transform(), Vec3{0.0f, 0.0f, 0.5f});
    corrector->idleRotationRef = Point("IdleRotation", &aim->transform(), Vec3{0.0f});
    // Idle, the lying figure stands up facing the camera; the touch turns it from side to side.
    Transform* idlePose = Point("IdlePose", corrector->idleRotationRef, Vec3{0.0f});
    // The model lies along its forward axis, so a pitch of 75 degrees leaves it 15 short of
    // upright. The tilt sits on a child of idleRotationRef, so it is kept while the parent turns.
    idlePose->SetLocalEulerAngles(Vec3{-75.0f, 0.0f, 0.0f});
    auto* rotation = root->AddComponent<PlayerUnderwaterRotationController>();
    rotation->transformToRotate = &visual->transform();
    rotation->refTransform = corrector->rotator;
    rotation->idleRotationRef = idlePose;
    rotation->harpoonRotationRef = Point("HarpoonRotation", &aim->transform(), Vec3{0.0f});

    auto* particles = root->AddComponent<PlayerUnderwaterParticlesController>();
    // Bubbles stream off the fins as they kick.
    for (const char* leg : {"Torso/LegL", "Torso/LegR"}) {
        // The legs are looked up by path in the model. If a model lacks one, its bubbles hang on
        // the figure instead, so there are still two streams and the list never holds a null
        // parent's effect.
        Transform* at = model->transform().Find(leg);
        particles->particleLegBubbles.push_back(Bubbles(
            "LegBubbles", at ? at : &figure->transform(), Vec3{0.0f, 0.0f, -0.9f}, 3.0f, 0));
    }
    particles->particleDiveBubble =
        Bubbles("DiveBubbles", &root->transform(), Vec3{0.0f}, 0.0f, 40);

    // The harpoon: its own object on the diver, active for the whole throw.
    GameObject* harpoonObject = GameObject::Create("Harpoon", &root->transform());
    auto* harpoon = harpoonObject->AddComponent<HarpoonController>();
    auto* searcher = harpoonObject->AddComponent<HarpoonFishSearcher>();
    auto* collector = harpoonObject->AddComponent<HarpoonFishCollector>();
    harpoon->harpoonPreDefinedData = std::make_shared<PlayerHarpoonPreDefinedDataSO>(gear.harpoon);
    harpoon->playerStates = states;
    // The muzzle is a child of the turning visual body, so the start of the aim follows the way he
    // faces although the harpoon object itself sits on the root.
    harpoon->harpoonTipRef = muzzle;
    harpoon->normalColor = {{0.0f, Color{1.0f, 1.0f, 1.0f, 0.8f}},
                            {1.0f, Color{1.0f, 1.0f, 1.0f, 0.1f}}};
    harpoon->engagedColor = {{0.0f, Color{1.0f, 0.3f, 0.2f, 0.95f}},
                             {1.0f, Color{1.0f, 0.6f, 0.2f, 0.4f}}};
    // The lines, the harpoon head and the cone are children of the area, not of the diver, so they
    // do not inherit his movement or turning. Each line has two points, start and end, and stays
    // disabled until it is needed.
    const auto line = [&](const std::string& name, float width) {
        GameObject* go = GameObject::Create(name, area);
        auto* l = go->AddComponent<engine::LineRenderer>();
        l->startWidth = width;
        l->endWidth = width;
        l->SetPositionCount(2);
        l->SetMaterial(Paint(Color::White()));
        l->SetEnabled(false);
        return l;
    };
    harpoon->lineRendererSearching = line("AimLine", 0.08f);
    engine::LineRenderer* rope = line("HarpoonLine", 0.04f);
    rope->startColor = rope->endColor = Color{0.85f, 0.85f, 0.8f, 1.0f};
    harpoon->lineRendererHoocked = rope;
    GameObject* head = Shape("HarpoonHead", area, PrimitiveType::kSphere, Vec3{0.0f}, Vec3{0.18f},
                             Color{0.75f, 0.78f, 0.82f});
    harpoon->harpoonHeadObj = &head->transform();
    // The search looks at the fish layer alone; RegisterFish puts the fish root, which holds the
    // collider, on that layer.
    searcher->layerMask = engine::LayerBit(kFishLayer);
    searcher->searchRadius = 10.0f;
    // Must be set before the cone mesh is made below, since ConeFan takes this value as its half
    // angle: 30 gives a fan 60 degrees wide.
    searcher->coneAngle = 30.0f;
    GameObject* cone = GameObject::Create("AimCone", area);
    cone->AddComponent<engine::MeshRenderer>(ConeFan(searcher->coneAngle),
                                             Paint(Color{1.0f, 1.0f, 1.0f, 0.12f}));
    // Hidden until an aim shows it. The mesh is one unit long and no scale is set here, so its
    // drawn length depends on the scale later given to viewConeObj.
    cone->SetActive(false);
    searcher->viewConeObj = &cone->transform();
    collector->fishesCollectedHolder = Point("CollectedFish", area, Vec3{0.0f});
    harpoon->throwSound = Sound(*harpoonObject, engine::sounds::Whoosh());
    // The catch sound has an object of its own because the harpoon object already carries the
    // throw sound.
    collector->catchSound = Sound(*GameObject::Create("CatchSound", &harpoonObject->transform()),
                                  engine::sounds::Coin());

    // Published last, when the parts are wired, so whoever reads the registry finds complete
    // components.
    registry.playerUnderwaterMover = mover;
    registry.playerStates = states;
    registry.harpoonFishCollector = collector;
    registry.harpoonFishSearcher = searcher;
    registry.playerBagCapacityController = bag;
    registry.playerOxyzenCylinderController = oxygen;
    registry.playerParticles = particles;
    registry.playerSuitController = suit;
    registry.harpoonController = harpoon;

    // The camera keeps to the side of the diver, level with it.
    Transform* cameraPoint =
        Point("CamPointFishing", &root->transform(), Vec3{0.0f, 0.0f, zone.cameraDistance});
    // An identity world rotation cancels the half turn the point would otherwise inherit from the
    // root. Its position does go through that turn: a local z of +10 ends up at -10 along the
    // area's z axis.
    cameraPoint->SetRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    return Diver{states, harpoon, cameraPoint};
}

// Works on a copy of the sea's fish data, so filling in icons leaves `sea` unchanged. A kind
// without a sprite named "fish_" plus its type name keeps the icon it already had.
std::shared_ptr<const FishDataPredefinedSO> FishKinds(const SeaLifeAssets& sea) {
    auto kinds = std::make_shared<FishDataPredefinedSO>(sea.fish);
    // The catch board shows the same fish picture as the kitchen's menu.
    for (auto& data : kinds->fishDataLocal) {
        const std::string icon = "fish_" + FishTypeName(data.fishType);
        if (engine::SpriteLibrary::Has(icon)) data.fishIcon = engine::SpriteLibrary::Get(icon);
    }
    return kinds;
}

// The kind's model swims and struggles through its animator.
std::shared_ptr<const engine::AnimatorController> FishController(const engine::Model& model) {
    using F = FishSwimAnimation;
    auto c = std::make_shared<engine::AnimatorController>("fish");
    // The speed defaults to 1, so a fish swims at the clip's normal pace until FishSwimAnimation's
    // value arrives. Hooked is a bool rather than a trigger because the struggle must last as long
    // as the fish is held.
    c->AddFloat(F::SPEED, 1.0f).AddBool(F::HOOKED);
    c->AddState(ModelState(model, "Swim", engine::clips::Still("Swim")));
    c->AddState(ModelState(model, "Struggle", engine::clips::Still("Struggle")));
    c->SetSpeedParameter("Swim", F::SPEED);
    c->AddTransition("Swim", "Struggle").If(F::HOOKED).Duration(0.1f);
    c->AddTransition("Struggle", "Swim").IfNot(F::HOOKED).Duration(0.3f);
    return c;
}

// One template per kind: the model on a wriggle joint inside a sway joint, so the swimming sway,
// the struggle and the mover's turns each have a transform of their own.
const engine::Template* RegisterFish(FishType type, const SeaLifeAssets& sea,
                                     std::shared_ptr<const FishDataPredefinedSO> kinds) {
    // Looks are indexed by the enum value, so the list needs one entry per FishType in the enum's
    // order.
    const FishLook look = sea.looks[static_cast<std::size_t>(type)];
    const FishAiValue ai = sea.fish.Get_Fish_PreAssignedAiValuesForThisType(type);
    const std::string modelName = FishModelName(type);
    const std::shared_ptr<const engine::AnimatorController> controller =
        FishController(ModelNamed(modelName));
    const std::string name = "SeaFish_" + FishTypeName(type);
    // The lambda builds a fish whenever the template is instantiated, which can be after `sea` is
    // gone, so it captures copies of the look, AI values and names. The controller and `kinds` are
    // captured as shared pointers, so all fish of a kind share one of each.
    engine::Template t{
        name, [=](GameObject& root) {
            root.SetLayer(kFishLayer);
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetConstraints(engine::kFreezeRotation);
            auto* collider = root.AddComponent<engine::BoxCollider>();
            // The box is padded by 0.2 in thickness and height, and its length includes the tail:
            // a fish 0.2 thick, 0.5 high and 1.0 long with a 0.3 tail gets 0.4 by 0.7 by 1.3. It
            // sits on the root, so the sway and struggle below do not move it.
            collider->SetSize(
                Vec3{look.thickness + 0.2f, look.height + 0.2f, look.length + look.tail});
            GameObject* wriggle = GameObject::Create("Wriggle", &root.transform());
            GameObject* model = GameObject::Create("Model", &wriggle->transform());
            auto* animator = model->AddComponent<engine::Animator>();
            animator->SetController(controller);
            GameObject* copy = Character(modelName, &model->transform(), *animator);
            auto* sway = model->AddComponent<SinWaveScriptedAnimation>();
            // A slow yaw of the model alone, running from the start. The struggle below is a
            // faster roll on the parent joint; it is not started here but handed to FishObj.
            sway->sinWaveAnimationThreads = {Sway(1.2f, Vec3{0.0f, 6.0f, 0.0f})};
            sway->runOnStart = true;
            auto* struggle = wriggle->AddComponent<SinWaveScriptedAnimation>();
            struggle->sinWaveAnimationThreads = {Sway(4.0f, Vec3{0.0f, 0.0f, 30.0f})};
            // Below the wriggle there is only the model: its waves are for the eye alone.
            sway->shownOnly = true;
            struggle->shownOnly = true;

            auto* fish = root.AddComponent<FishObj>();
            fish->fishType = type;
            fish->fishDataPreDefined = kinds;
            fish->sinAnimForStruggle = struggle;
            // The AI and the mover are created before FishSwimAnimation because it reads both; the
            // mover also gets the sway so that it can control it.
            auto* fishAi = root.AddComponent<FishAi>();
            fishAi->ApplyAiValues(ai);
            auto* mover = root.AddComponent<FishMover>();
            mover->sinAnim = sway;
            fishAi->fishMover = mover;
            auto* swimming = root.AddComponent<FishSwimAnimation>();
            swimming->fishAi = fishAi;
            swimming->fishMover = mover;
            swimming->animator = animator;
            // Half the height reaches the fish's back and 0.6 clears it: a fish 0.5 high carries
            // its bar 0.85 above its middle.
            AddFishHud(root, look.height * 0.5f + 0.6f);
            // A model without a "Body" node leaves the renderer null instead of failing the build.
            Transform* bodyNode = copy->transform().Find("Body");
            root.AddComponent<FishColorVisualFeedBack>()->meshRenderer =
                bodyNode ? bodyNode->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
        }};
    t.tag = "Fish";
    engine::Resources::Register(std::move(t));
    // Looked up by `name`, since `t` has been moved from by now. The pointer refers to the
    // registered template, not to the local one.
    return engine::Resources::Load(name);
}

// Registers the templates first, then creates one object per flock plan. Spawn poses, path points
// and the leader are children of the flock, so their coordinates are relative to its position, and
// all of them lie in the plane z = 0.
void BuildFlocks(Transform* area, const SeaLifeAssets& sea) {
    const std::shared_ptr<const FishDataPredefinedSO> kinds = FishKinds(sea);
    std::vector<const engine::Template*> templates;
    // Templates are added in enum order, which lets a plan's fishType index the vector directly
    // below.
    for (int i = 0; i < kFishTypeCount; ++i) {
        templates.push_back(RegisterFish(static_cast<FishType>(i), sea, kinds));
    }
    int index = 0;
    for (const FlockPlan& plan : sea.flocks) {
        // The counter runs across all kinds, so two flocks of the same fish still get different
        // names.
        GameObject* go = GameObject::Create(
            "Flock_" + FishTypeName(plan.fishType) + "_" + std::to_string(index++), area);
        go->transform().SetLocalPosition(Vec3{plan.position.x, plan.position.y, 0.0f});
        auto* flock = go->AddComponent<FishFlock>();
        flock->fishPrefab = templates[static_cast<std::size_t>(plan.fishType)];
        flock->fishCount = plan.fishCount;
        flock->movementSpeed = plan.movementSpeed;
        for (std::size_t k = 0; k < plan.spawnPoses.size(); ++k) {
            flock->fishTransformReferences.push_back(
                Point("Pose_" + std::to_string(k), &go->transform(),
                      Vec3{plan.spawnPoses[k].x, plan.spawnPoses[k].y, 0.0f}));
        }
        for (std::size_t k = 0; k < plan.pathPoints.size(); ++k) {
            flock->pathPoints.push_back(
                Point("Path_" + std::to_string(k), &go->transform(),
                      Vec3{plan.pathPoints[k].x, plan.pathPoints[k].y, 0.0f}));
        }
        // The leader starts on the first path point, so every plan must have at least one.
        flock->fishTargetToFollow = Point("Leader", &go->transform(),
                                          Vec3{plan.pathPoints[0].x, plan.pathPoints[0].y, 0.0f});
    }
}

}  // namespace

// Gives other builders the same fish data and icons without building the sea. Each call returns a
// new object, separate from the one the flocks share.
std::shared_ptr<const FishDataPredefinedSO> FishKinds() {
    return FishKinds(SeaLifeAssets::FromAsset(AssetFile::Load("sea_life.json").root()));
}

// Call it after the dive hub has been built, because the rig is published in that hub's
// TransitionsMaster. The check comes before any object is created, so a missing hub throws without
// leaving half a diver in the scene.
void BuildDiver(LevelScene& level) {
    const DiverGearAssets gear =
        DiverGearAssets::FromAsset(AssetFile::Load("diver_gear.json").root());
    const SeaLifeAssets sea = SeaLifeAssets::FromAsset(AssetFile::Load("sea_life.json").root());
    auto* registry = GameObject::FindObjectOfType<TransitionsMaster>(true);
    if (!registry) throw AssetError("the diver needs the dive hub's TransitionsMaster");

    // The fishing area's origin is on the water surface: depth is minus the height below it.
    GameObject* area = GameObject::Create("FishingArea", level.world);
    area->transform().SetPosition(sea.fishingArea.surface);
    Diver diver = BuildDiverRig(&area->transform(), gear, sea.fishingArea, *registry);
    // Fish swim through each other and past the diver; only the harpoon's search sees them.
    engine::Physics::IgnoreLayerCollision(kFishLayer, kFishLayer);
    // These rules cover whole layers, so anything else placed on the enemy or player layer passes
    // through in the same way. The harpoon finds fish by layer mask.
    engine::Physics::IgnoreLayerCollision(kFishLayer, kDiverLayer);
    BuildFlocks(&area->transform(), sea);
    auto* splash = area->AddComponent<UnderwaterPartilcesController>();
    // Placed at the area's origin, which is the water surface, so the burst of 60 appears where he
    // breaks through and not at his swimming depth.
    splash->particleSpalshOnDive = Bubbles("Splash", &area->transform(), Vec3{0.0f}, 0.0f, 60);
    splash->splashSound = Sound(*area, engine::sounds::Splash());

    // The scene's own poses where the sea does not give them yet.
    if (!registry->waterPlaneTransform) registry->waterPlaneTransform = &area->transform();
    // Only empty fields are filled here, so a pose the scene has already set wins. The fallback
    // start takes over the rig's own rotation, which keeps the half turn given in BuildDiverRig.
    if (!registry->playerTransformRefUnderwater) {
        registry->playerTransformRefUnderwater =
            Point("DiverStart", &area->transform(), Vec3{0.0f, -3.0f, 0.0f});
        registry->playerTransformRefUnderwater->SetRotation(diver.states->transform().rotation());
    }
    if (!registry->camPointFishing) registry->camPointFishing = diver.cameraPoint;
    // A level without a camera still gets a complete diver, just without the follow component.
    if (level.camera) level.camera->gameObject().AddComponent<PlayerUnderwaterCameraFollow>();
}

}  // namespace game::content

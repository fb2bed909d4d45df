#include "game/content/restaurant_floor_content.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/model_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/asset_file.h"
#include "game/content/content_kit.h"
#include "game/content/diver_gear_content.h"
#include "game/content/level_scene.h"
#include "game/content/models.h"
#include "game/content/restaurant_floor_parts.h"
#include "game/framework/constant_manager.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/floor_components.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/next_goal.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/target_follower.h"
#include "game/restaurant/floor/trash.h"
#include "game/restaurant/floor/unlock_controller.h"
#include "game/restaurant/floor/upgrade_controller.h"
#include "game/restaurant/floor/world_label.h"

namespace game {

using namespace floor_parts;

namespace {

using content::AssetFile;
using content::AssetNode;
using content::DiverGearAssets;
constexpr const char* kAssetFile = "restaurant_floor.json";
constexpr std::size_t kCatalogueSlices = 4;

// The price of each gear level's upgrade to the next, for the next-goal line.
template <class Levels>
std::vector<float> UpgradePrices(const Levels& levels) {
    std::vector<float> out;
    for (const auto& record : levels.slots) out.push_back(record.priceForUpgrade);
    return out;
}

// ---------------------------------------------------------------- asset reading

std::string Name(const AssetNode& node) {
    std::string text = node.String();
    if (text.empty()) node.Fail("expected a name");
    return text;
}

Color Colour(const AssetNode& node) {
    return node.Color();
}

FishType FishKind(const AssetNode& node) {
    const std::string name = Name(node);
    for (int i = 0; i < kFishTypeCount; ++i) {
        if (FishTypeName(static_cast<FishType>(i)) == name) return static_cast<FishType>(i);
    }
    node.Fail("unknown fish kind \"" + name + "\"");
}

// Upper bounds for designer numbers: far above any tuning, low enough that nothing built from
// them (prices times notes, stacks, waits) overflows or fills the memory.
constexpr float kBig = 1e6f;
constexpr int kMany = 1000000;

// ---------------------------------------------------------------- the floor

// The walk mesh is the floor and the jetty: everything else around them is water.
constexpr Vec3 kJettyCentre{9.0f, 0.0f, -11.5f};
constexpr Vec3 kJettySize{2.4f, 0.12f, 7.0f};

// An unseen wall along the jetty, where its planks end over water.
void Edge(const std::string& name, Transform* root, float minX, float maxX, float minZ,
          float maxZ) {
    GameObject* edge = GameObject::Create(name, root);
    edge->transform().SetLocalPosition(Vec3{(minX + maxX) * 0.5f, 0.6f, (minZ + maxZ) * 0.5f});
    Solid(*edge, Vec3{maxX - minX, 1.2f, maxZ - minZ});
}

// Pieces of `look` (2 m long, `lookHeight` high) stretched end to end to cover a block of
// `size` centred at `at`, along its longer side, drawn as one.
void Dress(Transform* root, const char* look, const Vec3& at, const Vec3& size, float lookHeight) {
    const bool alongX = size.x >= size.z;
    const float length = alongX ? size.x : size.z;
    const int pieces = std::max(1, static_cast<int>(std::lround(length / 2.0f)));
    const float piece = length / static_cast<float>(pieces);
    std::vector<content::PropPlace> places;
    for (int i = 0; i < pieces; ++i) {
        const float along = -length * 0.5f + piece * (static_cast<float>(i) + 0.5f);
        const Vec3 base = at + (alongX ? Vec3{along, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, along}) -
                          Vec3{0.0f, size.y * 0.5f, 0.0f};
        places.push_back(
            {base, alongX ? 0.0f : 90.0f, Vec3{piece / 2.0f, size.y / lookHeight, 1.0f}});
    }
    content::PropRow(look, root, places);
}

// A solid block that keeps the cook and the walkers off, drawn by the pieces that dress it.
void Wall(const std::string& name, Transform* root, const Vec3& at, const Vec3& size,
          const char* look, float lookHeight) {
    GameObject* wall = content::Child(name, root, at);
    wall->transform().SetLocalScale(size);
    Solid(*wall, Vec3{1.0f});
    Dress(root, look, at, size, lookHeight);
}

// Plants in the corners, lanterns along the back wall, the shop's sign on it and the noren over
// the door: nothing anyone walks into, so none of it has a collider.
void Decorate(Transform* root, float doorX) {
    content::PropRow("plant", root,
                     {{Vec3{-10.4f, 0.0f, 8.4f}},
                      {Vec3{10.4f, 0.0f, 8.4f}},
                      {Vec3{-10.4f, 0.0f, -8.4f}},
                      {Vec3{-10.4f, 0.0f, 2.0f}},
                      {Vec3{4.5f, 0.0f, -8.5f}, 60.0f}});
    std::vector<content::PropPlace> lanterns;
    for (float x : {-10.0f, -6.0f, -2.0f, 2.0f, 6.0f}) lanterns.push_back({Vec3{x, 0.0f, 8.6f}});
    content::PropRow("lantern", root, lanterns);
    content::Prop("shop_sign", root, Vec3{0.0f, 2.1f, 9.1f});
    content::Prop("noren", root, Vec3{doorX, 0.0f, -9.1f});
}

void BuildGround(Transform* root) {
    // A hair above the level's own slab (top at 0), so the two never fight over the same pixels.
    // It is what the walkers walk on; the planks and tiles lie just above it, and it shows dark
    // in the seams between them.
    GameObject* floor = Box("Floor", root, Vec3{0.0f, -0.048f, 0.0f}, Vec3{22.0f, 0.1f, 18.0f},
                            Color{0.45f, 0.3f, 0.2f});
    floor->SetLayer(ConstantManager::LAYER_GROUND_LAYER);
    // Flat on the slab: nothing for it to shade.
    for (auto* r : content::Prop("floor", root)->GetComponentsInChildren<engine::MeshRenderer>())
        r->castShadows = false;
    // The sea's own colour, so the water by the jetty runs on into the open sea without a seam.
    Box("Water", root, Vec3{0.0f, -0.3f, -14.0f}, Vec3{60.0f, 0.1f, 12.0f},
        Color{0.18f, 0.56f, 0.72f});
    GameObject* jetty = Box("Jetty", root, kJettyCentre, kJettySize, Color{0.3f, 0.2f, 0.12f});
    jetty->SetLayer(ConstantManager::LAYER_GROUND_LAYER);
    content::Prop("jetty", root, kJettyCentre);
    constexpr float kWallHeight = 2.0f;     // of a wall piece
    constexpr float kPlanterHeight = 0.6f;  // of a planter piece
    Wall("Back Wall", root, Vec3{0.0f, 1.0f, 9.1f}, Vec3{22.0f, 2.0f, 0.3f}, "wall_panel",
         kWallHeight);
    Wall("Left Wall", root, Vec3{-11.1f, 0.6f, 0.0f}, Vec3{0.3f, 1.2f, 18.0f}, "wall_panel",
         kWallHeight);
    Wall("Right Wall", root, Vec3{11.1f, 0.6f, 0.0f}, Vec3{0.3f, 1.2f, 18.0f}, "wall_panel",
         kWallHeight);
    // The front edge is open onto the jetty; a low row of planters keeps the cook on the floor.
    Wall("Front Rail", root, Vec3{-1.2f, 0.3f, -9.1f}, Vec3{19.6f, 0.6f, 0.3f}, "planter",
         kPlanterHeight);
    // The rail runs on to the jetty's edge, so the gap leads onto the planks and nowhere else.
    const float jettyLeft = kJettyCentre.x - kJettySize.x * 0.5f;
    const float jettyRight = kJettyCentre.x + kJettySize.x * 0.5f;
    const float jettyEnd = kJettyCentre.z - kJettySize.z * 0.5f;
    constexpr float kWallInside = 10.95f;
    Wall("Front Rail End", root, Vec3{(jettyRight + kWallInside) * 0.5f, 0.3f, -9.1f},
         Vec3{kWallInside - jettyRight, 0.6f, 0.3f}, "planter", kPlanterHeight);
    constexpr float kThick = 0.3f;
    Edge("Jetty Left Edge", root, jettyLeft - kThick, jettyLeft, jettyEnd - kThick, -9.25f);
    Edge("Jetty Right Edge", root, jettyRight, jettyRight + kThick, jettyEnd - kThick, -8.95f);
    Edge("Jetty End Edge", root, jettyLeft - kThick, jettyRight + kThick, jettyEnd - kThick,
         jettyEnd);
    constexpr float kRailEnd = -1.2f + 19.6f * 0.5f;
    Decorate(root, (kRailEnd + jettyRight) * 0.5f);
}

// The cook's body: standing, walking, and both with arms forward under a stack. The walk swings
// with the distance the cook covers each frame (about a tenth of a metre at full speed).
std::shared_ptr<const engine::AnimatorController> CookAnimator() {
    const engine::Model& cook = content::ModelNamed("cook");
    const auto still = [](const char* name) { return engine::clips::Still(name); };
    auto c = std::make_shared<engine::AnimatorController>("cook");
    c->AddFloat("VELOCITY").AddBool("CARRY");
    c->AddState(content::ModelState(cook, "Idle", still("Idle")));
    c->AddState(content::ModelState(cook, "Walk", engine::clips::Bob("Walk", 0.04f, 0.3f)), 10.0f);
    c->AddState(content::ModelState(cook, "Hold", still("Hold")));
    c->AddState(content::ModelState(cook, "Carry", engine::clips::Bob("Carry", 0.03f, 0.3f)),
                10.0f);
    c->SetSpeedParameter("Walk", "VELOCITY").SetSpeedParameter("Carry", "VELOCITY");
    content::AddWalkAndCarryBlends(*c, "VELOCITY", "CARRY", 0.01f);
    return c;
}

RestaurantPlayer* BuildPlayer(Transform* root, const AssetNode& j, float pitch,
                              const FloorTemplates& templates) {
    GameObject* go = GameObject::Create("RestaurantPlayer", root);
    go->SetLayer(ConstantManager::LAYER_PLAYER);
    go->SetTag("Player");
    go->transform().SetLocalPosition(j["position"].Vec3());
    content::PlayerBody(*go);

    GameObject* model = GameObject::Create("Model", &go->transform());
    auto* player = go->AddComponent<RestaurantPlayer>();
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(CookAnimator());
    content::Character("cook", &model->transform(), *anim);
    player->anim = anim;
    player->vfx = &model->transform();
    player->movementSpeed = j["movementSpeed"].Float(1.0f, 10000.0f);
    player->givenTransitionTime = j["givenTransitionTime"].Float(0.0f, kBig);
    player->takenTransitionTime = j["takenTransitionTime"].Float(0.0f, kBig);
    player->baseFov = j["baseFov"].Float(10.0f, 170.0f);
    player->dollarPrefab = templates.dollar;
    player->placeHolderPrefab = templates.placeHolder;
    player->animationCurve = engine::AnimationCurve{engine::Keyframe{0.0f, 0.0f, 0.0f, 4.0f},
                                                    engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
                                                    engine::Keyframe{1.0f, 0.0f, -4.0f, 0.0f}};

    GameObject* holders = GameObject::Create("StorageHolders", &go->transform());
    holders->transform().SetLocalPosition(Vec3{0.0f, 1.0f, 0.55f});
    player->storageHolders = &holders->transform();
    Storage* moneyHand = MakeStorage("MoneyHand", &holders->transform(), Vec3{0.0f}, 1000000, true);
    moneyHand->supportedStorageObjects = {templates.dollar};
    Storage* dishHand = MakeStorage("DishHand", &holders->transform(), Vec3{0.0f},
                                    j["dishCapacity"].Int(1, 100), false);
    dishHand->stackingGap = 0.22f;
    dishHand->supportedStorageObjects = templates.dishes;
    player->allHandStorages = {moneyHand, dishHand};

    GameObject* point = GameObject::Create("CameraPoint", &go->transform());
    // The camera keeps its offset from whatever it follows (the cook, or a site it shows).
    point->transform().SetLocalPosition(Vec3{0.0f});
    point->transform().SetLocalEulerAngles(Vec3{pitch, 0.0f, 0.0f});
    player->cameraPoint = &point->transform();

    Transform* full =
        WorldCanvas("Full", &go->transform(), Vec3{0.0f, 2.7f, 0.0f}, Vec2{220.0f, 80.0f}, pitch);
    auto* maxBg = UiImage("Back", full, Vec2{0.5f}, Vec2{0.0f}, Vec2{220.0f, 80.0f}, "rounded_box",
                          Color{0.9f, 0.25f, 0.2f});
    maxBg->raycastTarget = false;
    UiText("Max", full, Vec2{0.5f}, Vec2{0.0f}, Vec2{220.0f, 80.0f}, "MAX", 54.0f, kPaper);
    player->capacityTextHolder = &full->gameObject();
    full->gameObject().SetActive(false);
    return player;
}

void BuildTrash(Transform* root, const AssetNode& j, const FloorTemplates& templates) {
    GameObject* go = GameObject::Create("Trash", root);
    go->SetLayer(ConstantManager::LAYER_INPUT_SENSOR);
    go->transform().SetLocalPosition(j["position"].Vec3());
    auto* sc = Trigger<StorageController>(*go, Vec3{2.0f, 2.0f, 2.0f}, Vec3{0.0f, 1.0f, 0.0f});
    sc->usersLayer = 1u << ConstantManager::LAYER_PLAYER;
    sc->collectionType = Storage_Controller_Type::MOMENTUM;
    // The bin's body keeps walkers off; the model shows it.
    GameObject* bin = content::Child("Bin", &go->transform(), Vec3{0.0f, 0.5f, 0.6f});
    bin->transform().SetLocalScale(Vec3{0.9f, 0.5f, 0.9f});
    Solid(*bin, Vec3{1.0f});
    GameObject* look = content::Prop("trash_bin", &go->transform(), Vec3{0.0f, 0.0f, 0.6f});
    // A thrown-away dish only counts: the bin never fills up.
    sc->storage = MakeStorage("Inside", &go->transform(), Vec3{0.0f, 0.6f, 0.6f}, 1 << 30, true);
    sc->storage->supportedStorageObjects = templates.dishes;
    // Red, not the blue of the zones that take items in for use: what goes here is gone.
    Box("Marker", &go->transform(), Vec3{0.0f, 0.02f, -0.3f}, Vec3{1.8f, 0.02f, 1.2f},
        Color{0.95f, 0.3f, 0.25f, 0.45f});
    auto* trash = go->AddComponent<Trash>();
    trash->StorageController = sc;
    trash->usersLayer = 1u << ConstantManager::LAYER_PLAYER;
    // The lid swings up on its hinge while the cook stands by.
    static const std::shared_ptr<const engine::AnimatorController> open = [] {
        const engine::Model& model = content::ModelNamed("trash_bin");
        auto c = std::make_shared<engine::AnimatorController>("trash");
        c->AddBool("Open");
        c->AddState(content::ModelState(model, "Closed", engine::clips::Still("Closed"), false));
        c->AddState(content::ModelState(model, "Open", engine::clips::Still("Opened"), false));
        c->AddTransition("Closed", "Opened").If("Open").Duration(0.05f);
        c->AddTransition("Opened", "Closed").IfNot("Open").Duration(0.1f);
        return c;
    }();
    trash->anim = look->AddComponent<engine::Animator>();
    trash->anim->SetController(open);
    engine::BindModelPose(*trash->anim, content::ModelNamed("trash_bin"), look->transform());
}

ObjectBuilder* BuildSite(Transform* root, const AssetNode& j, const FloorTemplates& templates,
                         float pitch) {
    const std::string output = Name(j["output"]);
    const engine::Template* made = engine::Resources::Load(output);
    if (!made) j["output"].Fail("no template named \"" + output + "\"");
    GameObject* go = GameObject::Create(Name(j["name"]), root);
    go->SetLayer(ConstantManager::LAYER_BUILDER);
    go->transform().SetLocalPosition(j["position"].Vec3());
    auto* site = Trigger<ObjectBuilder>(*go, Vec3{2.6f, 2.0f, 2.6f}, Vec3{0.0f, 1.0f, -0.8f});
    site->outputPrefab = made;
    site->total3DMoneyNeeded = j["notes"].Int(1, kMany);
    site->per3DMoneyValue = j["noteValue"].Int(1, kMany);
    site->focusCamera_OnSelf = j["focusOnSelf"].Bool();
    site->focusCamera_OnOutput = j["focusOnOutput"].Bool();
    site->outputPoint = &go->transform();

    GameObject* pad = GameObject::Create("Pad", &go->transform());
    pad->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -0.8f});
    Box("Plate", &pad->transform(), Vec3{0.0f, 0.02f, 0.0f}, Vec3{2.4f, 0.03f, 2.4f},
        Color{1.0f, 1.0f, 1.0f, 0.35f});
    Box("Frame", &pad->transform(), Vec3{0.0f, 0.03f, 0.0f}, Vec3{2.6f, 0.02f, 2.6f},
        Color{1.0f, 0.85f, 0.2f, 0.7f});
    site->storage = MakeStorage("Notes", &pad->transform(), Vec3{0.0f, 0.1f, 0.0f},
                                site->total3DMoneyNeeded, true, 1.5f);
    site->storage->supportedStorageObjects = {templates.dollar};

    Transform* label = WorldCanvas("Label", &go->transform(), Vec3{0.0f, 0.6f, -0.8f},
                                   Vec2{320.0f, 190.0f}, pitch);
    label->gameObject().AddComponent<WorldLabel>()->pointWhenAway = true;
    UiImage("Back", label, Vec2{0.5f}, Vec2{0.0f}, Vec2{320.0f, 190.0f}, "rounded_box",
            Color{0.12f, 0.14f, 0.2f, 0.85f})
        ->raycastTarget = false;
    // The name in the top band and the price in the bottom band, each on one line, so a long
    // name or price never runs into the other.
    site->title = Name(j["title"]);
    engine::Text* title = UiText("Title", label, Vec2{0.5f, 1.0f}, Vec2{0.0f, -12.0f},
                                 Vec2{300.0f, 56.0f}, site->title, 40.0f, Color{1.0f, 0.85f, 0.3f});
    title->wrap = false;
    site->dollarText = UiText("Price", label, Vec2{0.5f, 0.0f}, Vec2{0.0f, 12.0f},
                              Vec2{300.0f, 96.0f}, "", 64.0f, kPaper);
    site->dollarText->wrap = false;
    site->arrow = HintArrow(&go->transform(), Vec3{0.0f, 2.4f, -0.8f}, Color{1.0f, 0.85f, 0.2f});
    return site;
}

std::vector<FishEntry> ReadFish(const AssetNode& list) {
    if (list.Size() == 0) list.Fail("expected a list of fish kinds");
    std::vector<FishEntry> out;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const AssetNode f = list[i];
        FishEntry e{FishKind(f["kind"]),      Name(f["recipe"]),  Name(f["icon"]),
                    f["price"].Int(1, kMany), Colour(f["color"]), Colour(f["dish"])};
        if (!IsDishIcon(e.icon)) f["icon"].Fail("unknown dish picture \"" + e.icon + "\"");
        for (const FishEntry& earlier : out) {
            if (earlier.kind == e.kind) f["kind"].Fail("a second recipe for this kind");
            if (earlier.recipe == e.recipe) f["recipe"].Fail("a recipe name used twice");
        }
        out.push_back(std::move(e));
    }
    return out;
}

// What the floor's slices share: the asset and what its first slice made of it.
struct FloorBuild {
    std::optional<AssetFile> file;
    float pitch = 0.0f;
    std::vector<FishEntry> fish;
    FloorTemplates templates;
    engine::SpritePtr grayFish;  // every recipe's fish while it is out of stock
};

// Reads the asset and registers the floor's templates.
void PrepareFloor(FloorBuild& build, GameManager& gm) {
    build = FloorBuild{};
    build.file.emplace(AssetFile::Load(kAssetFile));
    const AssetNode asset = build.file->root();
    build.pitch = asset["player"]["cameraPitch"].Float(0.0f, 90.0f);
    build.fish = ReadFish(asset["fish"]);
    RegisterItems(build.fish, build.templates);
    const AssetNode kitchenNode = asset["kitchen"];
    KitchenTuning tuning;
    tuning.convertingTime = kitchenNode["convertingTime"].Float(0.0f, kBig);
    tuning.gapBetween = kitchenNode["gapBetween"].Float(0.0f, kBig);
    tuning.inputCapacity = kitchenNode["inputCapacity"].Int(1, kMany);
    tuning.outputCapacity = kitchenNode["outputCapacity"].Int(1, kMany);
    RegisterKitchen(tuning, build.pitch);
    RegisterUpgradeStation(build.pitch);
    RegisterInterfaceTemplates(build.templates);
    build.grayFish = engine::SpriteLibrary::Layered("fish_gray", {{"fish", kGrey}});
    gm.recipe_Datas.clear();
    gm.fishAssetList.clear();
}

// The catalogue's recipes [first, last), in menu order: one dish per fish kind, the dish object
// named as its recipe. Each shows its own dish and fish in their colours; the grey ones are
// tinted.
void AddRecipes(const FloorBuild& build, GameManager& gm, std::size_t first, std::size_t last) {
    const engine::SpritePtr dishSprite = SpriteNamed("dish");
    const std::vector<FishEntry>& fish = build.fish;
    for (std::size_t i = first; i < last; ++i) {
        Recipe_Data recipe;
        recipe.name = fish[i].recipe;
        recipe.colorSushi = DishSprite(fish[i]);
        recipe.graySushi = dishSprite;
        recipe.cookdedOutputType = build.templates.dishes[i];
        recipe.sellingPrice = fish[i].price;
        recipe.ingredient.fishType = fish[i].kind;
        recipe.ingredient.input_Object = build.templates.fish[i];
        recipe.ingredient.colorIcon = engine::SpriteLibrary::Layered(
            "fish_" + FishTypeName(fish[i].kind), {{"fish", fish[i].color}});
        recipe.ingredient.grayIcon = build.grayFish;
        gm.recipe_Datas.push_back(recipe);
        gm.fishAssetList.push_back(Fish_Asset{fish[i].kind, build.templates.fish[i]});
    }
}

void BuildFloor(const FloorBuild& build, content::LevelScene& level) {
    const AssetNode asset = build.file->root();
    GameManager& gm = *level.gameManager;
    const float pitch = build.pitch;
    const FloorTemplates& templates = build.templates;

    GameObject* floor = GameObject::Create("Restaurant", level.world);
    Transform* root = &floor->transform();
    BuildGround(root);
    RestaurantPlayer* player = BuildPlayer(root, asset["player"], pitch, templates);
    BuildTrash(root, asset["trash"], templates);

    GameObject* sun = Shape("Sun", root, engine::PrimitiveType::kSphere, Vec3{-14.0f, 14.0f, 22.0f},
                            Vec3{3.0f}, Color{1.0f, 0.9f, 0.5f});
    floor->AddComponent<Restaurant_Manager>()->sunSine = sun;

    // Building sites, then their follow-ups by name.
    const AssetNode sites = asset["sites"];
    if (sites.Size() == 0) sites.Fail("expected a list of sites");
    std::map<std::string, ObjectBuilder*> byName;
    // One source for every site's completion: a finished site leaves at once.
    engine::AudioSource* buildSound = Sound(*floor, engine::sounds::Whoosh());
    for (std::size_t i = 0; i < sites.Size(); ++i) {
        ObjectBuilder* site = BuildSite(root, sites[i], templates, pitch);
        site->buildSound = buildSound;
        if (!byName.emplace(site->gameObject().name(), site).second) {
            sites[i]["name"].Fail("a site name used twice");
        }
    }
    for (std::size_t i = 0; i < sites.Size(); ++i) {
        const AssetNode next = sites[i]["next"];
        ObjectBuilder* site = byName.at(sites[i]["name"].String());
        for (std::size_t k = 0; k < next.Size(); ++k) {
            const std::string name = next[k].String();
            auto found = byName.find(name);
            if (found == byName.end()) next[k].Fail("no site named \"" + name + "\"");
            site->nextObjectBuilder.push_back(found->second);
        }
    }
    const std::string first = Name(asset["initialSite"]);
    if (!byName.count(first)) asset["initialSite"].Fail("no site named \"" + first + "\"");
    GameObject* unlocker = GameObject::Create("UnlockController", root);
    auto* unlock = unlocker->AddComponent<UnlockController>();
    unlock->initialObjectBuilder = byName.at(first);
    // Customers and waiters walk the floor; counters, walls and stations stand in their way.
    // Only the restaurant's own floor and jetty are walked on, never the level's wider slab.
    auto* surface = floor->AddComponent<engine::NavMeshSurface>();
    surface->SetWalkableLayers(1u << ConstantManager::LAYER_GROUND_LAYER);
    surface->SetObstacleLayers(1u << ConstantManager::DEFAULT_LAYER);
    surface->SetUseGeometry(engine::NavMeshGeometry::kRenderMeshes);
    surface->SetCollectChildrenOnly(true);
    unlock->navMeshSurface = surface;

    // The screen: the joystick first, so the money counter, the next goal and the menu and
    // upgrade panels draw over its ring.
    if (!gm.joystick) gm.joystick = engine::Joystick::Create(*level.canvas);
    const AssetNode money = asset["money"];
    gm.dollarCurrency = BuildMoneyCounter(
        level.canvas, static_cast<std::uint64_t>(money["startingCurrency"].Int(0, kMany)));
    NextGoal* goal = BuildNextGoal(level.canvas);
    const DiverGearAssets gear =
        DiverGearAssets::FromAsset(AssetFile::Load("diver_gear.json").root());
    goal->gear = {
        {"bag", UpgradePrices(gear.bag),
         [](const GameplayData& d) { return d.underwaterPlayerData.backpackData.level; }},
        {"suit", UpgradePrices(gear.suit),
         [](const GameplayData& d) { return d.underwaterPlayerData.suitData.level; }},
        {"oxygen cylinder", UpgradePrices(gear.oxygenCylinder),
         [](const GameplayData& d) { return d.underwaterPlayerData.oxygenCylinderData.level; }},
        {"harpoon", UpgradePrices(gear.harpoon),
         [](const GameplayData& d) { return d.underwaterPlayerData.harpoonData.level; }},
    };
    BuildLabelPointers(level.canvas);
    Panel menu = BuildPanel("Menu", level.canvas, "MENU", 2, Vec2{480.0f, 185.0f});
    auto* menuController = menu.root->AddComponent<Menu_Controller>();
    menuController->menuUIView = menu.view;
    menuController->inputBlocker = menu.blocker;
    menuController->recipeUIHolder = menu.holder;
    menuController->receipeUIPrefab = templates.recipeEntry;
    menuController->openSound = menu.root->GetComponent<engine::AudioSource>();
    gm.menuController = menuController;
    // A row per kind caught would run past the screen's top with many kinds: five at a time
    // keep the panel below the upper screen, where a press walks the cook off the station.
    constexpr int kUpgradeRowsPerPage = 5;
    Panel upgrades = BuildPanel("Upgrades", level.canvas, "RECIPE UPGRADES", 1,
                                Vec2{970.0f, 210.0f}, kUpgradeRowsPerPage);
    auto* upgradeController = upgrades.root->AddComponent<Upgrade_Controller>();
    upgradeController->menuUIView = upgrades.view;
    upgradeController->inputBlocker = upgrades.blocker;
    upgradeController->itemHolder = upgrades.holder;
    upgradeController->itemPrefab = templates.upgradeRow;
    upgradeController->pager = upgrades.pager;
    gm.upgradeController = upgradeController;

    // The follow camera starts where the cook's camera point is.
    if (level.camera) {
        GameObject& camera = level.camera->gameObject();
        auto* follower = camera.GetComponent<TargetFollower>();
        if (!follower) follower = camera.AddComponent<TargetFollower>();
        follower->followEnable = false;
        follower->followSmoothness = 0.25f;
        follower->followOffset = asset["player"]["cameraOffset"].Vec3();
        camera.transform().SetPosition(player->cameraPoint->position() + follower->followOffset);
        camera.transform().SetRotation(player->cameraPoint->rotation());
    }
}

}  // namespace

std::vector<content::LevelPart> RestaurantFloorParts() {
    auto build = std::make_shared<FloorBuild>();
    std::vector<content::LevelPart> parts;
    parts.push_back(
        [build](content::LevelScene& level) { PrepareFloor(*build, *level.gameManager); });
    // The catalogue's pictures are most of the floor's cost: a share of the fish a slice.
    for (std::size_t k = 0; k < kCatalogueSlices; ++k) {
        parts.push_back([build, k](content::LevelScene& level) {
            const std::size_t n = build->fish.size();
            AddRecipes(*build, *level.gameManager, n * k / kCatalogueSlices,
                       n * (k + 1) / kCatalogueSlices);
        });
    }
    parts.push_back([build](content::LevelScene& level) {
        BuildFloor(*build, level);
        build->file.reset();  // read again by the next load
    });
    return parts;
}

}  // namespace game

#include "game/content/restaurant_floor_content.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/asset_file.h"
#include "game/content/content_kit.h"
#include "game/content/level_scene.h"
#include "game/content/stack_layout.h"
#include "game/framework/constant_manager.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/floor_components.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/ingredient_ui.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/motion_helpers.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/recipe_ui.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/target_follower.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/floor/trash.h"
#include "game/restaurant/floor/unlock_controller.h"
#include "game/restaurant/floor/upgrade_controller.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kAssetFile = "restaurant_floor.json";

// ---------------------------------------------------------------- asset reading

using content::AssetNode;
using content::Box;
using content::Child;
using content::MakeStorage;
using content::Paint;
using content::Shape;
using content::Solid;
using content::Sound;
using content::SpriteNamed;
using content::Trigger;
using content::Ui;
using content::UiImage;
using content::UiText;
using content::WorldCanvas;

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

// ---------------------------------------------------------------- visuals

// A downward hint arrow that bobs above a spot.
GameObject* HintArrow(Transform* parent, const Vec3& at, const Color& color) {
    GameObject* holder = GameObject::Create("Arrow", parent);
    holder->transform().SetLocalPosition(at);
    GameObject* cone = Shape("Cone", &holder->transform(), engine::PrimitiveType::kCone, Vec3{0.0f},
                             Vec3{0.5f, 0.7f, 0.5f}, color);
    cone->transform().SetLocalEulerAngles(Vec3{180.0f, 0.0f, 0.0f});
    auto* bob = holder->AddComponent<MoveableObject>();
    bob->movingTransfrom = &cone->transform();
    bob->positiveMove = Vec3{0.0f, 0.35f, 0.0f};
    bob->negetiveMove = Vec3{0.0f, 0.05f, 0.0f};
    bob->moveSpeed = Vec3{0.0f, 0.9f, 0.0f};
    return holder;
}

// Zone markers on the floor: blue where items go in, green where they come out.
const Color kInputZone{0.25f, 0.55f, 1.0f, 0.45f};
const Color kOutputZone{0.25f, 0.9f, 0.45f, 0.45f};
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kPaper{1.0f, 0.98f, 0.94f, 1.0f};

}  // namespace

namespace {

struct FishEntry {
    FishType kind;
    std::string recipe;
    std::string icon;  // the kind of dish its picture shows
    int price;
    Color color;
    Color dish;
};

// Dish pictures: the built-in dish parts, each painted in one of these roles.
enum class DishPart { kPlate, kRice, kNori, kLeaf, kFish };
struct DishIcon {
    const char* name;
    std::vector<std::pair<const char*, DishPart>> layers;
};
const std::vector<DishIcon>& DishIcons() {
    static const std::vector<DishIcon> icons = {
        {"nigiri",
         {{"plate", DishPart::kPlate},
          {"nigiri_rice", DishPart::kRice},
          {"nigiri_topping", DishPart::kFish}}},
        {"maki",
         {{"plate", DishPart::kPlate},
          {"maki_nori", DishPart::kNori},
          {"maki_rice", DishPart::kRice},
          {"maki_filling", DishPart::kFish}}},
        {"sashimi",
         {{"plate", DishPart::kPlate},
          {"sashimi_leaf", DishPart::kLeaf},
          {"sashimi_slices", DishPart::kFish}}},
        {"temaki",
         {{"plate", DishPart::kPlate},
          {"temaki_cone", DishPart::kNori},
          {"temaki_rice", DishPart::kRice},
          {"temaki_filling", DishPart::kFish}}},
        {"gunkan",
         {{"plate", DishPart::kPlate},
          {"gunkan_nori", DishPart::kNori},
          {"gunkan_topping", DishPart::kFish}}},
    };
    return icons;
}

const DishIcon* FindDishIcon(const std::string& name) {
    for (const DishIcon& icon : DishIcons()) {
        if (name == icon.name) return &icon;
    }
    return nullptr;
}

// The recipe's picture in its own colours: a slate plate that reads on the light cards and
// on the floor, white rice, dark nori, and the dish's topping colour.
engine::SpritePtr DishSprite(const FishEntry& f) {
    const DishIcon& icon = *FindDishIcon(f.icon);
    std::vector<engine::SpriteLayer> layers;
    for (const auto& [sprite, part] : icon.layers) {
        Color tint = f.dish;
        if (part == DishPart::kPlate) tint = Color{0.3f, 0.36f, 0.48f};
        if (part == DishPart::kRice) tint = Color{0.99f, 0.99f, 0.97f};
        if (part == DishPart::kNori) tint = Color{0.1f, 0.2f, 0.14f};
        if (part == DishPart::kLeaf) tint = Color{0.35f, 0.72f, 0.3f};
        layers.push_back({sprite, tint});
    }
    return engine::SpriteLibrary::Layered("dish_" + FishTypeName(f.kind), layers);
}

struct FloorTemplates {
    const engine::Template* dollar = nullptr;
    const engine::Template* placeHolder = nullptr;
    std::vector<const engine::Template*> fish;    // by entry
    std::vector<const engine::Template*> dishes;  // by entry, named as the recipe
    const engine::Template* recipeEntry = nullptr;
    const engine::Template* ingredientLine = nullptr;
    const engine::Template* upgradeRow = nullptr;
};

const engine::Template* Register(engine::Template t) {
    const std::string name = t.name;
    engine::Resources::Register(std::move(t));
    return engine::Resources::Load(name);
}

std::string DishTag(FishType kind) {
    return "Dish_" + FishTypeName(kind);
}
std::string FishTag(FishType kind) {
    return "Fish_" + FishTypeName(kind);
}

// ---------------------------------------------------------------- item templates

void RegisterItems(const std::vector<FishEntry>& fish, FloorTemplates& out) {
    engine::Template dollar{"Dollar", [](GameObject& root) {
                                root.SetLayer(ConstantManager::LAYER_DOLLAR);
                                Box("Note", &root.transform(), Vec3{0.0f, 0.04f, 0.0f},
                                    Vec3{0.55f, 0.06f, 0.3f}, Color{0.35f, 0.78f, 0.35f});
                                Box("Band", &root.transform(), Vec3{0.0f, 0.075f, 0.0f},
                                    Vec3{0.14f, 0.02f, 0.31f}, Color{0.95f, 0.92f, 0.6f});
                            }};
    dollar.tag = "Dollar";
    out.dollar = Register(std::move(dollar));

    engine::Template marker{"PlaceHolder", [](GameObject&) {}};
    marker.tag = "PlaceHolder";
    out.placeHolder = Register(std::move(marker));

    for (const FishEntry& f : fish) {
        engine::Template model{
            FishTag(f.kind), [f](GameObject& root) {
                Shape("Body", &root.transform(), engine::PrimitiveType::kSphere,
                      Vec3{0.0f, 0.15f, 0.0f}, Vec3{0.28f, 0.22f, 0.6f}, f.color);
                GameObject* tail =
                    Shape("Tail", &root.transform(), engine::PrimitiveType::kCone,
                          Vec3{0.0f, 0.15f, -0.34f}, Vec3{0.22f, 0.2f, 0.22f}, f.color);
                tail->transform().SetLocalEulerAngles(Vec3{90.0f, 0.0f, 0.0f});
            }};
        model.tag = FishTag(f.kind);
        out.fish.push_back(Register(std::move(model)));

        engine::Template dish{f.recipe, [f](GameObject& root) {
                                  Shape("Plate", &root.transform(),
                                        engine::PrimitiveType::kCylinder, Vec3{0.0f, 0.03f, 0.0f},
                                        Vec3{0.55f, 0.03f, 0.55f}, kPaper);
                                  Box("Rice", &root.transform(), Vec3{0.0f, 0.1f, 0.0f},
                                      Vec3{0.32f, 0.1f, 0.18f}, Color{0.97f, 0.97f, 0.95f});
                                  Box("Topping", &root.transform(), Vec3{0.0f, 0.17f, 0.0f},
                                      Vec3{0.36f, 0.05f, 0.2f}, f.dish);
                              }};
        dish.tag = DishTag(f.kind);
        out.dishes.push_back(Register(std::move(dish)));
    }
}

// ---------------------------------------------------------------- kitchen template

engine::AnimationClip Shake(const std::string& name, float width, float seconds) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = seconds;
    engine::AnimationCurve wiggle;
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        const float t = seconds * static_cast<float>(i) / steps;
        const float side = (i == 0 || i == steps) ? 0.0f : (i % 2 ? width : -width);
        wiggle.AddKey(t, side * (1.0f - static_cast<float>(i) / steps));
    }
    clip.Curve(engine::PoseChannel::kPositionX, wiggle);
    return clip;
}

std::shared_ptr<engine::AnimatorController> ConverterAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("converter");
    c->AddTrigger("Assigned").AddTrigger("Free").AddBool("Begin_Cooking");
    c->AddState(engine::clips::Still("Idle"));
    c->AddState(engine::clips::Pulse("Assigned", 0.08f, 0.3f));
    c->AddState(engine::clips::Squash("Cooking", 0.06f, 0.4f));
    c->AddAnyStateTransition("Assigned").If("Assigned");
    c->AddAnyStateTransition("Idle").If("Free");
    c->AddTransition("Assigned", "Cooking").If("Begin_Cooking");
    c->AddTransition("Idle", "Cooking").If("Begin_Cooking");
    c->AddTransition("Cooking", "Idle").IfNot("Begin_Cooking");
    return c;
}

struct KitchenTuning {
    float convertingTime = 1.0f;
    float gapBetween = 0.5f;
    int inputCapacity = 20;
    int outputCapacity = 12;
};

void RegisterKitchen(const KitchenTuning& tuning, float pitch) {
    auto animation = ConverterAnimation();
    engine::Template kitchen{
        "Kitchen", [tuning, animation, pitch](GameObject& root) {
            Transform* t = &root.transform();
            root.SetLayer(ConstantManager::LAYER_KITCHEN);
            root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::KITCHEN;
            // The spot in front of the counter where the cook stands.
            Trigger<ResourceConverter>(root, Vec3{3.0f, 2.0f, 2.0f}, Vec3{0.0f, 1.0f, -1.7f});
            auto* converter = root.GetComponent<ResourceConverter>();
            auto* kitchenController = root.AddComponent<Kitchen_Controller>();

            GameObject* counter = Box("Counter", t, Vec3{0.0f, 0.5f, 0.2f}, Vec3{3.0f, 1.0f, 1.3f},
                                      Color{0.82f, 0.36f, 0.22f});
            Solid(*counter, Vec3{1.0f});
            Box("Top", &counter->transform(), Vec3{0.0f, 0.52f, 0.0f}, Vec3{1.04f, 0.06f, 1.04f},
                Color{0.92f, 0.9f, 0.86f});
            Box("Stove", t, Vec3{0.0f, 1.08f, 0.45f}, Vec3{0.8f, 0.1f, 0.55f},
                Color{0.2f, 0.2f, 0.22f});
            Box("Hood", t, Vec3{0.0f, 2.5f, 0.7f}, Vec3{3.0f, 0.3f, 0.6f},
                Color{0.7f, 0.72f, 0.75f});
            auto* anim = counter->AddComponent<engine::Animator>();
            anim->SetController(animation);

            GameObject* steam =
                Shape("CookingWater", t, engine::PrimitiveType::kSphere, Vec3{0.0f, 1.45f, 0.45f},
                      Vec3{0.6f, 0.45f, 0.6f}, Color{1.0f, 1.0f, 1.0f, 0.55f});
            GameObject* fake = Shape("FalseResource", t, engine::PrimitiveType::kSphere,
                                     Vec3{0.0f, 1.2f, 0.2f}, Vec3{0.2f}, kPaper);

            auto zone = [&](const char* name, int layer, Storage_Controller_Type type,
                            const Color& color) {
                GameObject* z = GameObject::Create(name, t);
                z->SetLayer(layer);
                z->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -1.7f});
                auto* sc =
                    Trigger<StorageController>(*z, Vec3{2.8f, 2.0f, 1.8f}, Vec3{0.0f, 1.0f, 0.0f});
                sc->usersLayer = 1u << ConstantManager::LAYER_PLAYER;
                sc->collectionType = type;
                Box("Marker", &z->transform(), Vec3{0.0f, 0.02f, 0.0f}, Vec3{2.6f, 0.02f, 1.6f},
                    color);
                return sc;
            };
            converter->inputStorageController =
                zone("InputZone", ConstantManager::LAYER_INPUT_SENSOR,
                     Storage_Controller_Type::ALL_IN, kInputZone);
            converter->outputStorageController =
                zone("OutputZone", ConstantManager::LAYER_OUTPUT_SENSOR,
                     Storage_Controller_Type::MOMENTUM, kOutputZone);
            converter->inputStorage =
                MakeStorage("FishTray", t, Vec3{-1.0f, 1.1f, 0.2f}, tuning.inputCapacity, false);
            converter->inputStorage->stackingGap = 0.2f;
            converter->convertingStorage =
                MakeStorage("CuttingBoard", t, Vec3{0.0f, 1.15f, -0.1f}, 20, false);
            converter->outputStorage =
                MakeStorage("DishShelf", t, Vec3{1.0f, 1.1f, 0.2f}, tuning.outputCapacity, false);
            converter->outputStorage->stackingGap = 0.22f;
            converter->inputStorageController->storage = converter->inputStorage;
            converter->outputStorageController->storage = converter->outputStorage;
            converter->convertingTime = tuning.convertingTime;
            converter->gapBetween = tuning.gapBetween;
            converter->anim = anim;
            converter->cookingWater = steam;
            converter->falseResource = fake;
            converter->kitchenController = kitchenController;
            converter->cookingSound = Sound(root, engine::sounds::Cooking());

            Transform* board =
                WorldCanvas("Board", t, Vec3{0.0f, 3.2f, 0.2f}, Vec2{300.0f, 260.0f}, pitch);
            kitchenController->cookingImage =
                UiImage("CookingImage", board, Vec2{0.5f, 0.6f}, Vec2{0.0f}, Vec2{150.0f, 150.0f},
                        "dish", Color::White());
            converter->requirmentText = UiText("Requirement", board, Vec2{0.5f, 0.1f}, Vec2{0.0f},
                                               Vec2{300.0f, 70.0f}, "0/0", 48.0f, kPaper);
            kitchenController->arrow3D =
                HintArrow(t, Vec3{0.0f, 3.0f, -1.7f}, Color{1.0f, 0.85f, 0.2f});
        }};
    Register(std::move(kitchen));
}

// ---------------------------------------------------------------- upgrade station template

void RegisterUpgradeStation(float pitch) {
    engine::Template station{
        "UpgradeStation", [pitch](GameObject& root) {
            Transform* t = &root.transform();
            root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::UPGRADE_STATION;
            root.AddComponent<Upgrade_Station_Controller>();
            GameObject* booth = Box("Booth", t, Vec3{0.0f, 0.75f, 0.4f}, Vec3{2.2f, 1.5f, 1.0f},
                                    Color{0.55f, 0.32f, 0.85f});
            Solid(*booth, Vec3{1.0f});
            Shape("Star", t, engine::PrimitiveType::kSphere, Vec3{0.0f, 1.9f, 0.4f}, Vec3{0.5f},
                  Color{1.0f, 0.85f, 0.2f});
            GameObject* spot = GameObject::Create("UpgradeTrigger", t);
            spot->SetTag("Upgrade_Trigger");
            spot->SetLayer(ConstantManager::LAYER_SENSOR);
            spot->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -1.3f});
            auto* c = spot->AddComponent<engine::BoxCollider>();
            c->SetSize(Vec3{2.2f, 2.0f, 1.6f});
            c->SetCenter(Vec3{0.0f, 1.0f, 0.0f});
            c->SetIsTrigger(true);
            Box("Marker", &spot->transform(), Vec3{0.0f, 0.02f, 0.0f}, Vec3{2.0f, 0.02f, 1.4f},
                Color{0.7f, 0.45f, 1.0f, 0.5f});
            Transform* sign =
                WorldCanvas("Sign", t, Vec3{0.0f, 2.6f, 0.4f}, Vec2{400.0f, 100.0f}, pitch);
            UiText("Title", sign, Vec2{0.5f}, Vec2{0.0f}, Vec2{400.0f, 100.0f}, "UPGRADES", 56.0f,
                   kPaper);
        }};
    Register(std::move(station));
}

}  // namespace
namespace {

// ---------------------------------------------------------------- interface templates

const Color kPanel{0.16f, 0.2f, 0.3f, 0.96f};
const Color kCard{0.98f, 0.95f, 0.88f, 1.0f};
const Color kGreen{0.3f, 0.78f, 0.36f, 1.0f};
const Color kGrey{0.62f, 0.62f, 0.64f, 1.0f};

std::shared_ptr<engine::AnimatorController> EntryAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("menu entry");
    c->AddBool("Hide");
    c->AddState(engine::clips::Still("Shown"));
    c->AddState(engine::clips::Pulse("Chosen", -0.15f, 0.25f));
    c->AddTransition("Shown", "Chosen").If("Hide");
    c->AddTransition("Chosen", "Shown").IfNot("Hide");
    return c;
}

void RegisterInterfaceTemplates(FloorTemplates& out) {
    engine::Template line{
        "IngredientLine", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{305.0f, 50.0f});
            auto* ui = root.AddComponent<Ingredient_UI>();
            Transform* t = &root.transform();
            ui->ingredientIcon = UiImage("Icon", t, Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.0f},
                                         Vec2{56.0f, 40.0f}, "fish", Color::White());
            ui->ingredientName = UiText("Name", t, Vec2{0.0f, 0.5f}, Vec2{60.0f, 0.0f},
                                        Vec2{175.0f, 50.0f}, "", 22.0f, Color{0.35f, 0.35f, 0.4f});
            ui->amountText = UiText("Amount", t, Vec2{1.0f, 0.5f}, Vec2{0.0f, 0.0f},
                                    Vec2{70.0f, 50.0f}, "", 26.0f, kInk);
        }};
    out.ingredientLine = Register(std::move(line));

    const engine::Template* ingredientLine = out.ingredientLine;
    auto entryAnimation = EntryAnimation();
    engine::Template entry{
        "RecipeEntry", [ingredientLine, entryAnimation](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{470.0f, 190.0f});
            auto* bg = root.AddComponent<engine::Image>();
            bg->SetSprite(SpriteNamed("rounded_box"));
            bg->SetColor(kCard);
            auto* ui = root.AddComponent<Recipe_UI>();
            root.AddComponent<engine::Animator>()->SetController(entryAnimation);
            Transform* t = &root.transform();
            ui->ingredient_Info_Prefab = ingredientLine;

            engine::RectTransform* view =
                Ui("Discoverable", t, Vec2{0.5f}, Vec2{0.0f}, Vec2{470.0f, 190.0f});
            Transform* v = &view->transform();
            ui->discoverableView = &view->gameObject();
            engine::RectTransform* locked =
                Ui("Undiscovered", t, Vec2{0.5f}, Vec2{0.0f}, Vec2{470.0f, 190.0f});
            UiImage("Lock", &locked->transform(), Vec2{0.5f}, Vec2{0.0f}, Vec2{90.0f, 90.0f},
                    "lock", kGrey);
            locked->gameObject().SetActive(false);
            ui->nonDiscoverableView = &locked->gameObject();

            ui->recipeNameText = UiText("RecipeName", v, Vec2{0.5f, 1.0f}, Vec2{0.0f, -8.0f},
                                        Vec2{450.0f, 46.0f}, "", 30.0f, kInk);
            ui->recipeNameText->wrap = false;
            ui->sushi_Icon = UiImage("Sushi", v, Vec2{0.0f, 0.5f}, Vec2{24.0f, 16.0f},
                                     Vec2{96.0f, 96.0f}, "dish", Color::White());
            ui->gray_sushi_Icon = UiImage("GraySushi", v, Vec2{0.0f, 0.5f}, Vec2{24.0f, 16.0f},
                                          Vec2{96.0f, 96.0f}, "dish", kGrey);
            ui->gray_sushi_Icon->gameObject().SetActive(false);
            ui->gray_Fish = UiImage("GrayFish", v, Vec2{0.0f, 0.5f}, Vec2{24.0f, 16.0f},
                                    Vec2{60.0f, 42.0f}, "fish", kGrey);
            ui->gray_Fish->gameObject().SetActive(false);
            ui->sushiPriceText = UiText("Price", v, Vec2{0.0f, 0.0f}, Vec2{12.0f, 8.0f},
                                        Vec2{120.0f, 40.0f}, "", 32.0f, Color{0.85f, 0.55f, 0.05f});
            ui->indredientInfoHolder =
                &Ui("Ingredients", v, Vec2{0.0f, 1.0f}, Vec2{150.0f, -58.0f}, Vec2{305.0f, 50.0f})
                     ->transform();

            ui->colorAddButton = &UiImage("AddColor", v, Vec2{1.0f, 0.0f}, Vec2{-16.0f, 14.0f},
                                          Vec2{180.0f, 66.0f}, "rounded_box", kGreen)
                                      ->gameObject();
            ui->grayAddButton = &UiImage("AddGray", v, Vec2{1.0f, 0.0f}, Vec2{-16.0f, 14.0f},
                                         Vec2{180.0f, 66.0f}, "rounded_box", kGrey)
                                     ->gameObject();
            engine::RectTransform* press =
                Ui("AddButton", v, Vec2{1.0f, 0.0f}, Vec2{-16.0f, 14.0f}, Vec2{180.0f, 66.0f});
            auto* hit = press->gameObject().AddComponent<engine::Image>();
            hit->SetColor(Color::Clear());
            ui->addButton = press->gameObject().AddComponent<engine::Button>();
            ui->addButton->targetGraphic = hit;
            ui->addButton_Text = UiText("Label", &press->transform(), Vec2{0.5f}, Vec2{0.0f},
                                        Vec2{180.0f, 66.0f}, "", 38.0f, kPaper);
        }};
    out.recipeEntry = Register(std::move(entry));

    engine::Template row{
        "UpgradeRow", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{960.0f, 170.0f});
            auto* bg = root.AddComponent<engine::Image>();
            bg->SetSprite(SpriteNamed("rounded_box"));
            bg->SetColor(kCard);
            auto* button = root.AddComponent<engine::Button>();
            button->targetGraphic = bg;
            auto* ui = root.AddComponent<Upgrade_UI>();
            Transform* t = &root.transform();
            ui->sushiImage = UiImage("Sushi", t, Vec2{0.0f, 0.5f}, Vec2{20.0f, 0.0f},
                                     Vec2{130.0f, 130.0f}, "dish", Color::White());
            ui->sushiName = UiText("Name", t, Vec2{0.0f, 1.0f}, Vec2{165.0f, -18.0f},
                                   Vec2{440.0f, 56.0f}, "", 36.0f, kInk);
            ui->sushiUpgradeInfo =
                UiText("Info", t, Vec2{0.0f, 0.0f}, Vec2{165.0f, 22.0f}, Vec2{440.0f, 56.0f}, "",
                       24.0f, Color{0.35f, 0.35f, 0.4f});
            ui->sushiCurrentLevel =
                UiText("Level", t, Vec2{0.0f, 0.5f}, Vec2{615.0f, 0.0f}, Vec2{120.0f, 60.0f}, "",
                       34.0f, Color{0.55f, 0.32f, 0.85f});
            ui->buttonImage = UiImage("Buy", t, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                      Vec2{180.0f, 90.0f}, "rounded_box", kGreen);
            ui->sushiGrayButtonImage = UiImage("BuyGray", t, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                               Vec2{180.0f, 90.0f}, "rounded_box", kGrey);
            ui->sushiPrice = UiText("Price", t, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                    Vec2{180.0f, 90.0f}, "", 40.0f, kPaper);
            ui->buySound = Sound(root, engine::sounds::Coin());
        }};
    out.upgradeRow = Register(std::move(row));
}

}  // namespace
namespace {

// ---------------------------------------------------------------- screen interface

std::shared_ptr<engine::AnimatorController> CounterAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("money counter");
    c->AddTrigger("Shake").AddTrigger("Zoom");
    c->AddState(engine::clips::Still("Idle"));
    c->AddState(Shake("Shake", 18.0f, 0.35f));
    c->AddState(engine::clips::Pulse("Zoom", 0.2f, 0.25f));
    c->AddAnyStateTransition("Shake").If("Shake");
    c->AddAnyStateTransition("Zoom").If("Zoom");
    c->AddTransition("Shake", "Idle").ExitTime(1.0f);
    c->AddTransition("Zoom", "Idle").ExitTime(1.0f);
    return c;
}

CurrencySystem* BuildMoneyCounter(Transform* canvas, std::uint64_t startingCurrency) {
    engine::RectTransform* pill =
        Ui("MoneyCounter", canvas, Vec2{0.5f, 1.0f}, Vec2{0.0f, -90.0f}, Vec2{380.0f, 110.0f});
    auto* bg = pill->gameObject().AddComponent<engine::Image>();
    bg->SetSprite(SpriteNamed("rounded_box"));
    bg->SetColor(kPanel);
    bg->raycastTarget = false;
    auto* money = pill->gameObject().AddComponent<CurrencySystem>();
    pill->gameObject().AddComponent<engine::Animator>()->SetController(CounterAnimation());
    money->startingCurrency = startingCurrency;
    money->icon = SpriteNamed("coin");
    money->iconImageUI = UiImage("Coin", &pill->transform(), Vec2{0.0f, 0.5f}, Vec2{65.0f, 0.0f},
                                 Vec2{80.0f, 80.0f}, "coin", Color{1.0f, 0.82f, 0.2f});
    money->iconImageUI->raycastTarget = false;
    money->currencyUI = UiText("Amount", &pill->transform(), Vec2{0.5f}, Vec2{40.0f, 0.0f},
                               Vec2{260.0f, 90.0f}, "0", 60.0f, kPaper);
    money->coinSound = Sound(pill->gameObject(), engine::sounds::Coin());
    return money;
}

struct Panel {
    GameObject* root = nullptr;  // always active: the panel's controller lives here
    GameObject* view = nullptr;
    GameObject* blocker = nullptr;
    Transform* holder = nullptr;
};

// A panel over the lower screen with a title, a holder laid out in a grid, and a blocker inside
// it that swallows presses while it opens and closes.
Panel BuildPanel(const std::string& name, Transform* canvas, const std::string& title, int columns,
                 const Vec2& cell) {
    engine::RectTransform* root = engine::CreateUiObject(name, canvas);
    root->Stretch();
    engine::RectTransform* view =
        Ui("View", &root->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, 40.0f}, Vec2{1020.0f, 1120.0f});
    auto* bg = view->gameObject().AddComponent<engine::Image>();
    bg->SetSprite(SpriteNamed("rounded_box"));
    bg->SetColor(kPanel);
    UiText("Title", &view->transform(), Vec2{0.5f, 1.0f}, Vec2{0.0f, -20.0f}, Vec2{900.0f, 90.0f},
           title, 64.0f, Color{1.0f, 0.85f, 0.3f});
    engine::RectTransform* holder = Ui("Items", &view->transform(), Vec2{0.5f, 1.0f},
                                       Vec2{0.0f, -120.0f}, Vec2{1000.0f, 980.0f});
    auto* layout = holder->gameObject().AddComponent<StackLayout>();
    layout->columns = columns;
    layout->cellSize = cell;
    engine::RectTransform* blocker =
        Ui("InputBlocker", &view->transform(), Vec2{0.5f}, Vec2{0.0f}, Vec2{1020.0f, 1120.0f});
    blocker->gameObject().AddComponent<engine::Image>()->SetColor(Color::Clear());
    blocker->gameObject().SetActive(false);
    view->gameObject().SetActive(false);
    Sound(root->gameObject(), engine::sounds::Whoosh());
    return Panel{&root->gameObject(), &view->gameObject(), &blocker->gameObject(),
                 &holder->transform()};
}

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

void BuildGround(Transform* root) {
    // A hair above the level's own slab (top at 0), so the two never fight over the same pixels.
    GameObject* floor = Box("Floor", root, Vec3{0.0f, -0.048f, 0.0f}, Vec3{22.0f, 0.1f, 18.0f},
                            Color{0.93f, 0.8f, 0.6f});
    floor->SetLayer(ConstantManager::LAYER_GROUND_LAYER);
    Box("Kitchen Tiles", root, Vec3{0.0f, 0.005f, 4.6f}, Vec3{13.0f, 0.01f, 3.6f},
        Color{0.86f, 0.88f, 0.9f});
    // The sea's own colour, so the water by the jetty runs on into the open sea without a seam.
    Box("Water", root, Vec3{0.0f, -0.3f, -14.0f}, Vec3{60.0f, 0.1f, 12.0f},
        Color{0.18f, 0.56f, 0.72f});
    GameObject* jetty = Box("Jetty", root, kJettyCentre, kJettySize, Color{0.55f, 0.38f, 0.22f});
    jetty->SetLayer(ConstantManager::LAYER_GROUND_LAYER);
    const Color wall{0.62f, 0.42f, 0.3f};
    GameObject* back =
        Box("Back Wall", root, Vec3{0.0f, 1.0f, 9.1f}, Vec3{22.0f, 2.0f, 0.3f}, wall);
    Solid(*back, Vec3{1.0f});
    GameObject* left =
        Box("Left Wall", root, Vec3{-11.1f, 0.6f, 0.0f}, Vec3{0.3f, 1.2f, 18.0f}, wall);
    Solid(*left, Vec3{1.0f});
    GameObject* right =
        Box("Right Wall", root, Vec3{11.1f, 0.6f, 0.0f}, Vec3{0.3f, 1.2f, 18.0f}, wall);
    Solid(*right, Vec3{1.0f});
    // The front edge is open onto the jetty; a low rail keeps the cook on the floor.
    GameObject* rail =
        Box("Front Rail", root, Vec3{-1.2f, 0.3f, -9.1f}, Vec3{19.6f, 0.6f, 0.3f}, wall);
    Solid(*rail, Vec3{1.0f});
    // The rail runs on to the jetty's edge, so the gap leads onto the planks and nowhere else.
    const float jettyLeft = kJettyCentre.x - kJettySize.x * 0.5f;
    const float jettyRight = kJettyCentre.x + kJettySize.x * 0.5f;
    const float jettyEnd = kJettyCentre.z - kJettySize.z * 0.5f;
    constexpr float kWallInside = 10.95f;
    GameObject* railEnd =
        Box("Front Rail End", root, Vec3{(jettyRight + kWallInside) * 0.5f, 0.3f, -9.1f},
            Vec3{kWallInside - jettyRight, 0.6f, 0.3f}, wall);
    Solid(*railEnd, Vec3{1.0f});
    constexpr float kThick = 0.3f;
    Edge("Jetty Left Edge", root, jettyLeft - kThick, jettyLeft, jettyEnd - kThick, -9.25f);
    Edge("Jetty Right Edge", root, jettyRight, jettyRight + kThick, jettyEnd - kThick, -8.95f);
    Edge("Jetty End Edge", root, jettyLeft - kThick, jettyRight + kThick, jettyEnd - kThick,
         jettyEnd);
}

RestaurantPlayer* BuildPlayer(Transform* root, const AssetNode& j, float pitch,
                              const FloorTemplates& templates) {
    GameObject* go = GameObject::Create("RestaurantPlayer", root);
    go->SetLayer(ConstantManager::LAYER_PLAYER);
    go->SetTag("Player");
    go->transform().SetLocalPosition(j["position"].Vec3());
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vec3{0.0f, 0.95f, 0.0f});  // clear of the floor

    GameObject* model = GameObject::Create("Model", &go->transform());
    Shape("Body", &model->transform(), engine::PrimitiveType::kCapsule, Vec3{0.0f, 0.8f, 0.0f},
          Vec3{0.7f, 0.8f, 0.7f}, Color{0.95f, 0.95f, 0.97f});
    Shape("Head", &model->transform(), engine::PrimitiveType::kSphere, Vec3{0.0f, 1.75f, 0.0f},
          Vec3{0.5f}, Color{1.0f, 0.82f, 0.68f});
    Shape("Hat", &model->transform(), engine::PrimitiveType::kCylinder, Vec3{0.0f, 2.1f, 0.0f},
          Vec3{0.42f, 0.16f, 0.42f}, kPaper);
    Box("Apron", &model->transform(), Vec3{0.0f, 0.75f, 0.3f}, Vec3{0.5f, 0.7f, 0.08f},
        Color{0.85f, 0.2f, 0.25f});

    auto* player = go->AddComponent<RestaurantPlayer>();
    auto walk = std::make_shared<engine::AnimatorController>("cook");
    walk->AddFloat("VELOCITY").AddBool("CARRY");
    walk->AddState(engine::clips::Still("Idle"));
    walk->AddState(engine::clips::Bob("Walk", 0.08f, 0.35f));
    walk->AddTransition("Idle", "Walk").Greater("VELOCITY", 0.01f);
    walk->AddTransition("Walk", "Idle").Less("VELOCITY", 0.01f);
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(walk);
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
    GameObject* bin =
        Shape("Bin", &go->transform(), engine::PrimitiveType::kCylinder, Vec3{0.0f, 0.5f, 0.6f},
              Vec3{0.9f, 0.5f, 0.9f}, Color{0.5f, 0.55f, 0.6f});
    Solid(*bin, Vec3{1.0f});
    GameObject* lid =
        Shape("Lid", &go->transform(), engine::PrimitiveType::kCylinder, Vec3{0.0f, 1.05f, 0.6f},
              Vec3{1.0f, 0.06f, 1.0f}, Color{0.85f, 0.25f, 0.2f});
    // A thrown-away dish only counts: the bin never fills up.
    sc->storage = MakeStorage("Inside", &go->transform(), Vec3{0.0f, 0.6f, 0.6f}, 1 << 30, true);
    sc->storage->supportedStorageObjects = templates.dishes;
    // Red, not the blue of the zones that take items in for use: what goes here is gone.
    Box("Marker", &go->transform(), Vec3{0.0f, 0.02f, -0.3f}, Vec3{1.8f, 0.02f, 1.2f},
        Color{0.95f, 0.3f, 0.25f, 0.45f});
    auto* trash = go->AddComponent<Trash>();
    trash->StorageController = sc;
    trash->usersLayer = 1u << ConstantManager::LAYER_PLAYER;
    auto open = std::make_shared<engine::AnimatorController>("trash");
    open->AddBool("Open");
    open->AddState(engine::clips::Still("Closed"));
    open->AddState(engine::clips::Slide("Opened", Vec3{0.0f}, Vec3{0.0f, 0.35f, 0.0f}, 0.2f));
    open->AddTransition("Closed", "Opened").If("Open");
    open->AddTransition("Opened", "Closed").IfNot("Open");
    trash->anim = lid->AddComponent<engine::Animator>();
    trash->anim->SetController(open);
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
    UiImage("Back", label, Vec2{0.5f}, Vec2{0.0f}, Vec2{320.0f, 190.0f}, "rounded_box",
            Color{0.12f, 0.14f, 0.2f, 0.85f})
        ->raycastTarget = false;
    // The name in the top band and the price in the bottom band, each on one line, so a long
    // name or price never runs into the other.
    engine::Text* title =
        UiText("Title", label, Vec2{0.5f, 1.0f}, Vec2{0.0f, -12.0f}, Vec2{300.0f, 56.0f},
               Name(j["title"]), 40.0f, Color{1.0f, 0.85f, 0.3f});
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
        if (!FindDishIcon(e.icon)) f["icon"].Fail("unknown dish picture \"" + e.icon + "\"");
        for (const FishEntry& earlier : out) {
            if (earlier.kind == e.kind) f["kind"].Fail("a second recipe for this kind");
            if (earlier.recipe == e.recipe) f["recipe"].Fail("a recipe name used twice");
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

void BuildRestaurantFloor(content::LevelScene& level) {
    const content::AssetFile file = content::AssetFile::Load(kAssetFile);
    const AssetNode asset = file.root();
    GameManager& gm = *level.gameManager;

    const float pitch = asset["player"]["cameraPitch"].Float(0.0f, 90.0f);
    const std::vector<FishEntry> fish = ReadFish(asset["fish"]);
    FloorTemplates templates;
    RegisterItems(fish, templates);
    const AssetNode kitchenNode = asset["kitchen"];
    KitchenTuning tuning;
    tuning.convertingTime = kitchenNode["convertingTime"].Float(0.0f, kBig);
    tuning.gapBetween = kitchenNode["gapBetween"].Float(0.0f, kBig);
    tuning.inputCapacity = kitchenNode["inputCapacity"].Int(1, kMany);
    tuning.outputCapacity = kitchenNode["outputCapacity"].Int(1, kMany);
    RegisterKitchen(tuning, pitch);
    RegisterUpgradeStation(pitch);
    RegisterInterfaceTemplates(templates);

    // The catalogue, in menu order: one dish per fish kind, the dish object named as its recipe.
    gm.recipe_Datas.clear();
    gm.fishAssetList.clear();
    // Each recipe shows its own dish and fish in their colours; the grey ones are tinted.
    const engine::SpritePtr dishSprite = SpriteNamed("dish");
    const engine::SpritePtr grayFish =
        engine::SpriteLibrary::Layered("fish_gray", {{"fish", kGrey}});
    for (std::size_t i = 0; i < fish.size(); ++i) {
        Recipe_Data recipe;
        recipe.name = fish[i].recipe;
        recipe.colorSushi = DishSprite(fish[i]);
        recipe.graySushi = dishSprite;
        recipe.cookdedOutputType = templates.dishes[i];
        recipe.sellingPrice = fish[i].price;
        recipe.ingredient.fishType = fish[i].kind;
        recipe.ingredient.input_Object = templates.fish[i];
        recipe.ingredient.colorIcon = engine::SpriteLibrary::Layered(
            "fish_" + FishTypeName(fish[i].kind), {{"fish", fish[i].color}});
        recipe.ingredient.grayIcon = grayFish;
        gm.recipe_Datas.push_back(recipe);
        gm.fishAssetList.push_back(Fish_Asset{fish[i].kind, templates.fish[i]});
    }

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

    // The screen: money counter, menu and upgrade panels, and the joystick.
    const AssetNode money = asset["money"];
    gm.dollarCurrency = BuildMoneyCounter(
        level.canvas, static_cast<std::uint64_t>(money["startingCurrency"].Int(0, kMany)));
    Panel menu = BuildPanel("Menu", level.canvas, "MENU", 2, Vec2{480.0f, 185.0f});
    auto* menuController = menu.root->AddComponent<Menu_Controller>();
    menuController->menuUIView = menu.view;
    menuController->inputBlocker = menu.blocker;
    menuController->recipeUIHolder = menu.holder;
    menuController->receipeUIPrefab = templates.recipeEntry;
    menuController->openSound = menu.root->GetComponent<engine::AudioSource>();
    gm.menuController = menuController;
    Panel upgrades =
        BuildPanel("Upgrades", level.canvas, "RECIPE UPGRADES", 1, Vec2{970.0f, 170.0f});
    auto* upgradeController = upgrades.root->AddComponent<Upgrade_Controller>();
    upgradeController->menuUIView = upgrades.view;
    upgradeController->inputBlocker = upgrades.blocker;
    upgradeController->itemHolder = upgrades.holder;
    upgradeController->itemPrefab = templates.upgradeRow;
    gm.upgradeController = upgradeController;
    if (!gm.joystick) gm.joystick = engine::Joystick::Create(*level.canvas);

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

}  // namespace game

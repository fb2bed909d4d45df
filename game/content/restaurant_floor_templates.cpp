// The restaurant floor's templates: the fish and dishes, the dollar note, the kitchen, the
// upgrade station, and the interface rows its panels fill themselves with.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/content/models.h"
#include "game/content/restaurant_floor_parts.h"
#include "game/framework/constant_manager.h"
#include "game/restaurant/floor/ingredient_ui.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/motion_helpers.h"
#include "game/restaurant/floor/recipe_ui.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/upgrade_controller.h"
#include "game/restaurant/floor/world_label.h"

namespace game::floor_parts {

namespace {

// Dish pictures: the built-in dish parts, each painted in one of these roles.
enum class DishPart { kPlate, kRice, kNori, kLeaf, kFish };
// One picture as a stack of sprites. DishSprite hands the layers on in the order listed here, and
// every entry below starts with the plate.
struct DishIcon {
    // The key that FishEntry::icon has to match letter for letter. RegisterItems also builds the
    // 3D dish's model name from that same icon, as "dish_" plus the icon, so a new entry here
    // needs a model of that name too.
    const char* name;
    // Sprite name and role. The role is kept instead of a colour because the topping's colour
    // differs from recipe to recipe and is known only when DishSprite runs.
    std::vector<std::pair<const char*, DishPart>> layers;
};
// The table is built on the first call and lives until the program ends. It is const, so its
// elements do not move, and FindDishIcon can hand out pointers into it.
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
        {"fish",
         {{"plate", DishPart::kPlate},
          {"fish_dish_rice", DishPart::kRice},
          {"fish_dish_body", DishPart::kFish},
          {"fish_dish_band", DishPart::kNori}}},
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

// Walks the short table and compares whole names, case included. An unknown or empty name gives
// null; a found entry stays valid for the life of the program.
const DishIcon* FindDishIcon(const std::string& name) {
    for (const DishIcon& icon : DishIcons()) {
        if (name == icon.name) return &icon;
    }
    return nullptr;
}

// Stores a template, then looks it up again by name, so that callers hold the registered template
// and not the local one that was moved away.
const engine::Template* Register(engine::Template t) {
    // Copied before the move below, after which t.name can no longer be relied on.
    const std::string name = t.name;
    engine::Resources::Register(std::move(t));
    return engine::Resources::Load(name);
}

// Tags come from the fish kind, while the dish template's name is the recipe's. Code that looks
// for a dish by tag needs this function, and code that loads its template needs the recipe name.
std::string DishTag(FishType kind) {
    return "Dish_" + FishTypeName(kind);
}
// Serves as both the name and the tag of a fish's template.
std::string FishTag(FishType kind) {
    return "Fish_" + FishTypeName(kind);
}

// The kitchen at work: the counter pulses when a fish comes in and shakes while it cooks; the
// kitchen cook behind it takes the fish, then cuts it on the board until the dish is out.
std::shared_ptr<engine::AnimatorController> ConverterAnimation() {
    const engine::Model& cook = content::ModelNamed("kitchen_cook");
    auto c = std::make_shared<engine::AnimatorController>("converter");
    // Assigned and Free are one-shot triggers, while Begin_Cooking is a flag that has to stay true
    // for as long as the cooking lasts. Whoever drives the animator must use these exact names.
    c->AddTrigger("Assigned").AddTrigger("Free").AddBool("Begin_Cooking");
    // Each state pairs a clip of the cook's model with a procedural clip, and the transitions
    // below know the state by the procedural clip's name. So the model's "Hold" is the state
    // "Assigned", and its "Chop" is "Cooking".
    c->AddState(content::ModelState(cook, "Idle", engine::clips::Still("Idle")));
    c->AddState(content::ModelState(cook, "Hold", engine::clips::Pulse("Assigned", 0.08f, 0.3f)));
    c->AddState(content::ModelState(cook, "Chop", engine::clips::Squash("Cooking", 0.06f, 0.4f)));
    // Taken from any state, so a fish that arrives in the middle of cooking still gets its pulse;
    // the next transition then leads back to Cooking while the flag is true.
    c->AddAnyStateTransition("Assigned").If("Assigned").Duration(0.1f);
    // Idle also leads to Cooking while Begin_Cooking is true, so Free brings lasting rest only
    // once that flag is down.
    c->AddAnyStateTransition("Idle").If("Free").Duration(0.2f);
    c->AddTransition("Assigned", "Cooking").If("Begin_Cooking").Duration(0.1f);
    // Cooking can start without a fresh Assigned, for instance when the counter has already gone
    // back to Idle.
    c->AddTransition("Idle", "Cooking").If("Begin_Cooking").Duration(0.1f);
    c->AddTransition("Cooking", "Idle").IfNot("Begin_Cooking").Duration(0.2f);
    return c;
}

// Hide is a flag and not a trigger: the entry moves to Chosen when it turns true and comes back to
// Shown when it turns false, so an entry can be used again without a new animator.
std::shared_ptr<engine::AnimatorController> EntryAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("menu entry");
    c->AddBool("Hide");
    c->AddState(engine::clips::Still("Shown"));
    c->AddState(engine::clips::Pulse("Chosen", -0.15f, 0.25f));
    c->AddTransition("Shown", "Chosen").If("Hide");
    c->AddTransition("Chosen", "Shown").IfNot("Hide");
    return c;
}

}  // namespace

// A downward hint arrow that bobs above a spot.
GameObject* HintArrow(Transform* parent, const Vec3& at, const Color& color) {
    // The holder marks the spot and stays still, and only the cone inside it moves. Callers get
    // the holder, so moving it or switching it off takes the cone along.
    GameObject* holder = GameObject::Create("Arrow", parent);
    holder->transform().SetLocalPosition(at);
    GameObject* cone = Shape("Cone", &holder->transform(), engine::PrimitiveType::kCone, Vec3{0.0f},
                             Vec3{0.5f, 0.7f, 0.5f}, color);
    // Half a turn about x points the cone's tip at the floor.
    cone->transform().SetLocalEulerAngles(Vec3{180.0f, 0.0f, 0.0f});
    auto* bob = holder->AddComponent<MoveableObject>();
    // Moving the cone and not the holder keeps the bobbing apart from the position given in the
    // call.
    bob->movingTransfrom = &cone->transform();
    // Only the y parts of the moves and of the speed are set, which keeps the bob vertical.
    bob->positiveMove = Vec3{0.0f, 0.35f, 0.0f};
    bob->negetiveMove = Vec3{0.0f, 0.05f, 0.0f};
    bob->moveSpeed = Vec3{0.0f, 0.9f, 0.0f};
    return holder;
}

// The recipe's picture in its own colours: a slate plate that reads on the light cards and
// on the floor, white rice, dark nori, and the dish's topping colour.
engine::SpritePtr DishSprite(const FishEntry& f) {
    // The entry is used without a null check, so f.icon must be a name that IsDishIcon accepts.
    // Check it when the recipes are read, before any picture is asked for.
    const DishIcon& icon = *FindDishIcon(f.icon);
    std::vector<engine::SpriteLayer> layers;
    for (const auto& [sprite, part] : icon.layers) {
        // The topping colour is the default and the fixed roles replace it. A nigiri thus gets a
        // slate plate, white rice and a topping in f.dish. A role added to DishPart without its
        // own line here would be painted in the topping colour.
        Color tint = f.dish;
        if (part == DishPart::kPlate) tint = Color{0.3f, 0.36f, 0.48f};
        if (part == DishPart::kRice) tint = Color{0.99f, 0.99f, 0.97f};
        if (part == DishPart::kNori) tint = Color{0.1f, 0.2f, 0.14f};
        if (part == DishPart::kLeaf) tint = Color{0.35f, 0.72f, 0.3f};
        layers.push_back({sprite, tint});
    }
    // The name holds the fish kind and not the icon, because two recipes may share an icon and
    // still differ in topping colour; each needs a picture under its own name.
    return engine::SpriteLibrary::Layered("dish_" + FishTypeName(f.kind), layers);
}

// Registers the shared item templates and appends one fish and one dish for each entry. Given
// empty lists in out, out.fish[i] and out.dishes[i] both belong to fish[i]; a second call on the
// same out would append a second set.
void RegisterItems(const std::vector<FishEntry>& fish, FloorTemplates& out) {
    // Customers load this template by the name "Dollar" while they are being built, so it has to
    // be registered before the first of them is made.
    engine::Template dollar{"Dollar", [](GameObject& root) {
                                root.SetLayer(ConstantManager::LAYER_DOLLAR);
                                content::Prop("dollar_note", &root.transform());
                            }};
    dollar.tag = "Dollar";
    out.dollar = Register(std::move(dollar));

    // A bare object with nothing built into it: its name, tag and transform are all it has to
    // offer.
    engine::Template marker{"PlaceHolder", [](GameObject&) {}};
    marker.tag = "PlaceHolder";
    out.placeHolder = Register(std::move(marker));

    for (const FishEntry& f : fish) {
        // The builder takes a copy of f, because it runs whenever a fish is made, long after this
        // loop and possibly after the caller's list is gone.
        engine::Template model{
            FishTag(f.kind), [f](GameObject& root) {
                // The body is longest along z, and the tail sits at z -0.34, so the fish heads
                // towards +z.
                Shape("Body", &root.transform(), engine::PrimitiveType::kSphere,
                      Vec3{0.0f, 0.15f, 0.0f}, Vec3{0.28f, 0.22f, 0.6f}, f.color);
                GameObject* tail =
                    Shape("Tail", &root.transform(), engine::PrimitiveType::kCone,
                          Vec3{0.0f, 0.15f, -0.34f}, Vec3{0.22f, 0.2f, 0.22f}, f.color);
                // A quarter turn about x lays the cone along z, with its tip towards the body and
                // its wide end behind, like a fin.
                tail->transform().SetLocalEulerAngles(Vec3{90.0f, 0.0f, 0.0f});
            }};
        model.tag = FishTag(f.kind);
        out.fish.push_back(Register(std::move(model)));

        // The recipe's dish on its plate, its topping in the recipe's colour.
        engine::Template dish{
            f.recipe, [f](GameObject& root) {
                // Recipes with the same icon share one model; repainting its "Fish" part in f.dish
                // is what sets them apart, just as the tint does in DishSprite.
                content::Prop("dish_" + f.icon, &root.transform(), Vec3{0.0f}, {{"Fish", f.dish}});
            }};
        dish.tag = DishTag(f.kind);
        out.dishes.push_back(Register(std::move(dish)));
    }
}

// Registers the builder of a whole working kitchen: counter, cook, input and output zones, three
// storages and the board above. The storages are created here and then shared between the zones
// and the converter, which is how a fish set down at the counter reaches the cooking.
void RegisterKitchen(const KitchenTuning& tuning, float pitch) {
    // Made once here and captured, so all kitchens share one controller, while each gets its own
    // Animator below. The cook's model is therefore needed as early as registration.
    auto animation = ConverterAnimation();
    engine::Template kitchen{
        "Kitchen", [tuning, animation, pitch](GameObject& root) {
            Transform* t = &root.transform();
            root.SetLayer(ConstantManager::LAYER_KITCHEN);
            root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::KITCHEN;
            // The spot in front of the counter where the cook stands.
            Trigger<ResourceConverter>(root, Vec3{3.0f, 2.0f, 2.0f}, Vec3{0.0f, 1.0f, -1.7f});
            // The trigger helper above has already put the converter on the root, so it is fetched
            // here and not added a second time.
            auto* converter = root.GetComponent<ResourceConverter>();
            auto* kitchenController = root.AddComponent<Kitchen_Controller>();

            // The counter carries the model (in the kitchen's own frame) and cooks with it.
            const Vec3 kCounterCentre{0.0f, 0.5f, 0.2f};
            // The counter's origin is the middle of its body, so the box below, one metre high and
            // centred at 0.5, stands on the floor and reaches up to 1.0.
            GameObject* counter = content::Child("Counter", t, kCounterCentre);
            Solid(*counter, Vec3{3.0f, 1.0f, 1.3f});
            // The offset undoes the counter's own: 0.5 up and 0.2 forward, then the same back,
            // puts the model at the kitchen's origin. It still hangs under the counter, so the
            // counter's pulse and shake carry it along.
            content::ModelNamed("kitchen")
                .Instantiate(&counter->transform())
                ->transform()
                .SetLocalPosition(-kCounterCentre);
            // One animator drives both the counter and the cook, who is handed it further down.
            // This keeps the cook's chopping in step with the counter's shaking.
            auto* anim = counter->AddComponent<engine::Animator>();
            anim->SetController(animation);
            // The kitchen cook stands at the board's end of the counter, clear of the board
            // label above it.
            GameObject* cook = content::Child("KitchenCook", t, Vec3{-1.85f, 0.0f, 0.45f});
            // Turns the cook from +z to +x, towards the cutting board at x -1.15.
            cook->transform().SetLocalEulerAngles(Vec3{0.0f, 90.0f, 0.0f});
            content::Character("kitchen_cook", &cook->transform(), *anim);

            // Half transparent, so the counter still shows through. The converter receives it
            // below as cookingWater.
            GameObject* steam =
                Shape("CookingWater", t, engine::PrimitiveType::kSphere, Vec3{0.1f, 1.45f, 0.45f},
                      Vec3{0.6f, 0.45f, 0.6f}, Color{1.0f, 1.0f, 1.0f, 0.55f});
            GameObject* fake = Shape("FalseResource", t, engine::PrimitiveType::kSphere,
                                     Vec3{0.0f, 1.2f, 0.2f}, Vec3{0.2f}, kPaper);

            // Makes one zone in front of the counter. Input and output lie on the same spot with
            // the same size, so the layer and the collection type are what tell them apart. It
            // captures by reference, which is fine as it is used only while this kitchen is being
            // built.
            auto zone = [&](const char* name, int layer, Storage_Controller_Type type,
                            const Color& color) {
                GameObject* z = GameObject::Create(name, t);
                z->SetLayer(layer);
                z->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -1.7f});
                auto* sc =
                    Trigger<StorageController>(*z, Vec3{2.8f, 2.0f, 1.8f}, Vec3{0.0f, 1.0f, 0.0f});
                // A mask with one bit per layer: layer 3, say, would give 8. Only the player's bit
                // is set, as waiters fetch dishes through a pick-up station that the service
                // content adds to the kitchen.
                sc->usersLayer = 1u << ConstantManager::LAYER_PLAYER;
                sc->collectionType = type;
                // The painted marker is 0.1 smaller than the trigger on each side, so a player
                // standing on its edge is already inside the zone.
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
            // The tray and the shelf take their capacity from the tuning, whereas the board's 20
            // is fixed here.
            converter->inputStorage =
                MakeStorage("FishTray", t, Vec3{-1.0f, 1.1f, 0.2f}, tuning.inputCapacity, false);
            converter->inputStorage->stackingGap = 0.2f;
            converter->convertingStorage =
                MakeStorage("CuttingBoard", t, Vec3{-1.15f, 1.02f, 0.55f}, 20, false);
            converter->outputStorage =
                MakeStorage("DishShelf", t, Vec3{1.0f, 1.1f, 0.2f}, tuning.outputCapacity, false);
            converter->outputStorage->stackingGap = 0.22f;
            // Zone and converter must point at the same storage: what the input zone puts on the
            // tray is what the converter finds there, and what it finishes is what the output zone
            // gives out. The waiters' pick-up station also relies on the output pair being set.
            converter->inputStorageController->storage = converter->inputStorage;
            converter->outputStorageController->storage = converter->outputStorage;
            converter->convertingTime = tuning.convertingTime;
            converter->gapBetween = tuning.gapBetween;
            // The animator has to be the one that carries the converter controller, since its
            // parameter names belong to that controller.
            converter->anim = anim;
            converter->cookingWater = steam;
            converter->falseResource = fake;
            converter->kitchenController = kitchenController;
            converter->cookingSound = Sound(root, engine::sounds::Cooking());

            Transform* board =
                WorldCanvas("Board", t, Vec3{0.0f, 3.2f, 0.2f}, Vec2{300.0f, 260.0f}, pitch);
            board->gameObject().AddComponent<WorldLabel>();
            kitchenController->cookingImage =
                UiImage("CookingImage", board, Vec2{0.5f, 0.6f}, Vec2{0.0f}, Vec2{150.0f, 150.0f},
                        "dish", Color::White());
            // The fish on the tray out of what it holds: a fish icon says what is counted, and
            // a dark pill keeps the figures readable over the steel hood.
            engine::RectTransform* pill =
                Ui("RequirementPill", board, Vec2{0.5f, 0.1f}, Vec2{0.0f}, Vec2{320.0f, 84.0f});
            // The sliced box keeps its round corners when it is stretched to 320 by 84, and it
            // takes no taps, as it is there to be read.
            auto* pillImage = pill->gameObject().AddComponent<engine::Image>();
            pillImage->SetSprite(SpriteNamed("rounded_box"));
            pillImage->type = engine::ImageType::kSliced;
            pillImage->SetColor(kPanel);
            pillImage->raycastTarget = false;
            UiImage("Fish", &pill->transform(), Vec2{0.0f, 0.5f}, Vec2{18.0f, 0.0f},
                    Vec2{76.0f, 60.0f}, "fish", Color{0.55f, 0.8f, 1.0f})
                ->raycastTarget = false;
            // The text is centred 44 to the right of the pill's middle. With the middle at 160 and
            // a width of 212 it runs from 98 to 310, which leaves the left end to the fish icon.
            converter->requirmentText =
                UiText("Requirement", &pill->transform(), Vec2{0.5f}, Vec2{44.0f, 0.0f},
                       Vec2{212.0f, 70.0f}, "0/0", 48.0f, kPaper);
            // Hangs over z -1.7, the middle of the zones, and so points at the place to stand and
            // not at the counter.
            kitchenController->arrow3D =
                HintArrow(t, Vec3{0.0f, 3.0f, -1.7f}, Color{1.0f, 0.85f, 0.2f});
        }};
    // Stored under "Kitchen". The service content later loads that name and wraps its builder, so
    // this registration has to come first.
    Register(std::move(kitchen));
}

// Registers the booth with two separate colliders: a solid body that blocks walkers, and a trigger
// in front of it on a child with its own tag and layer.
void RegisterUpgradeStation(float pitch) {
    engine::Template station{
        "UpgradeStation", [pitch](GameObject& root) {
            Transform* t = &root.transform();
            root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::UPGRADE_STATION;
            root.AddComponent<Upgrade_Station_Controller>();
            // The booth's body keeps walkers off; the model shows it.
            GameObject* booth = content::Child("Booth", t, Vec3{0.0f, 0.75f, 0.4f});
            // The scale gives the unit box its size of 2.2 by 1.5 by 1.0, and the height of 0.75
            // sets it on the floor. The visible model hangs under the root instead, so this scale
            // does not stretch it.
            booth->transform().SetLocalScale(Vec3{2.2f, 1.5f, 1.0f});
            Solid(*booth, Vec3{1.0f});
            content::Prop("upgrade_booth", t);
            GameObject* spot = GameObject::Create("UpgradeTrigger", t);
            spot->SetTag("Upgrade_Trigger");
            spot->SetLayer(ConstantManager::LAYER_SENSOR);
            // The trigger reaches from z -2.1 to -0.5 and the booth's body begins at -0.1, so a
            // player can stand fully inside the trigger without pushing against the booth.
            spot->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -1.3f});
            auto* c = spot->AddComponent<engine::BoxCollider>();
            c->SetSize(Vec3{2.2f, 2.0f, 1.6f});
            // Raised by half its height, so the trigger begins at the floor and not below it.
            c->SetCenter(Vec3{0.0f, 1.0f, 0.0f});
            c->SetIsTrigger(true);
            Box("Marker", &spot->transform(), Vec3{0.0f, 0.02f, 0.0f}, Vec3{2.0f, 0.02f, 1.4f},
                Color{0.7f, 0.45f, 1.0f, 0.5f});
            Transform* sign =
                WorldCanvas("Sign", t, Vec3{0.0f, 2.6f, 0.4f}, Vec2{400.0f, 100.0f}, pitch);
            sign->gameObject().AddComponent<WorldLabel>();
            UiText("Title", sign, Vec2{0.5f}, Vec2{0.0f}, Vec2{400.0f, 100.0f}, "UPGRADES", 56.0f,
                   kPaper)
                ->outline = kOutline;
        }};
    Register(std::move(station));
}

// Registers the rows that the panels are filled with. The ingredient line comes first because the
// recipe entry's builder needs its registered template.
void RegisterInterfaceTemplates(FloorTemplates& out) {
    engine::Template line{
        "IngredientLine", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{305.0f, 50.0f});
            auto* ui = root.AddComponent<Ingredient_UI>();
            Transform* t = &root.transform();
            // The fish in its colours and how many are in stock: the recipe's name above
            // already names the fish, and a second name would not fit at a readable size.
            ui->ingredientIcon = UiImage("Icon", t, Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.0f},
                                         Vec2{70.0f, 50.0f}, "fish", Color::White());
            ui->amountText = UiText("Amount", t, Vec2{0.0f, 0.5f}, Vec2{80.0f, 0.0f},
                                    Vec2{140.0f, 50.0f}, "", 40.0f, kInk);
            // Left alignment keeps the figure beside the fish icon however many digits it has.
            ui->amountText->alignment = engine::TextAlignment::kMiddleLeft;
        }};
    out.ingredientLine = Register(std::move(line));

    // Copied into a local so the builder captures the pointer itself; a reference to out might no
    // longer be valid when an entry is built later.
    const engine::Template* ingredientLine = out.ingredientLine;
    auto entryAnimation = EntryAnimation();
    engine::Template entry{
        "RecipeEntry", [ingredientLine, entryAnimation](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{470.0f, 190.0f});
            auto* bg = root.AddComponent<engine::Image>();
            bg->SetSprite(SpriteNamed("rounded_box"));
            bg->type = engine::ImageType::kSliced;  // a card with round corners, not an oval
            bg->SetColor(kCard);
            auto* ui = root.AddComponent<Recipe_UI>();
            root.AddComponent<engine::Animator>()->SetController(entryAnimation);
            Transform* t = &root.transform();
            // The entry does not create its ingredient lines here; it is given the template and,
            // further down, the holder they belong in.
            ui->ingredient_Info_Prefab = ingredientLine;

            // Two views of the card's full size lie over each other. Everything about a known
            // recipe hangs under this one, so switching a single object shows or hides it all.
            engine::RectTransform* view =
                Ui("Discoverable", t, Vec2{0.5f}, Vec2{0.0f}, Vec2{470.0f, 190.0f});
            Transform* v = &view->transform();
            ui->discoverableView = &view->gameObject();
            engine::RectTransform* locked =
                Ui("Undiscovered", t, Vec2{0.5f}, Vec2{0.0f}, Vec2{470.0f, 190.0f});
            UiImage("Lock", &locked->transform(), Vec2{0.5f}, Vec2{0.0f}, Vec2{90.0f, 90.0f},
                    "lock", kGrey);
            // Entries start out as discoverable, with the lock view off.
            locked->gameObject().SetActive(false);
            ui->nonDiscoverableView = &locked->gameObject();

            ui->recipeNameText = UiText("RecipeName", v, Vec2{0.5f, 1.0f}, Vec2{0.0f, -6.0f},
                                        Vec2{450.0f, 48.0f}, "", kMinText, kInk, false);
            ui->recipeNameText->wrap = false;
            ui->sushi_Icon = UiImage("Sushi", v, Vec2{0.0f, 0.5f}, Vec2{24.0f, 16.0f},
                                     Vec2{96.0f, 96.0f}, "dish", Color::White());
            // The grey twin has the same place and size as the coloured picture, so swapping them
            // moves nothing. It starts hidden, as does the grey fish below.
            ui->gray_sushi_Icon = UiImage("GraySushi", v, Vec2{0.0f, 0.5f}, Vec2{24.0f, 16.0f},
                                          Vec2{96.0f, 96.0f}, "dish", kGrey);
            ui->gray_sushi_Icon->gameObject().SetActive(false);
            ui->gray_Fish = UiImage("GrayFish", v, Vec2{0.0f, 0.5f}, Vec2{24.0f, 16.0f},
                                    Vec2{60.0f, 42.0f}, "fish", kGrey);
            ui->gray_Fish->gameObject().SetActive(false);
            ui->sushiPriceText = UiText("Price", v, Vec2{0.0f, 0.0f}, Vec2{12.0f, 8.0f},
                                        Vec2{120.0f, 44.0f}, "", 38.0f, Color{0.6f, 0.38f, 0.0f});
            // The holder has the size of one IngredientLine, 305 by 50. If that template changes
            // its size, this has to follow.
            ui->indredientInfoHolder =
                &Ui("Ingredients", v, Vec2{0.0f, 1.0f}, Vec2{150.0f, -58.0f}, Vec2{305.0f, 50.0f})
                     ->transform();

            // Green and grey are plain pictures in the same place. The button that takes the press
            // is a third object over the same rectangle, so pressing works the same way whichever
            // picture is showing.
            ui->colorAddButton = &UiImage("AddColor", v, Vec2{1.0f, 0.0f}, Vec2{-16.0f, 14.0f},
                                          Vec2{180.0f, 66.0f}, "rounded_box", kGreen)
                                      ->gameObject();
            ui->grayAddButton = &UiImage("AddGray", v, Vec2{1.0f, 0.0f}, Vec2{-16.0f, 14.0f},
                                         Vec2{180.0f, 66.0f}, "rounded_box", kDisabled)
                                     ->gameObject();
            engine::RectTransform* press =
                Ui("AddButton", v, Vec2{1.0f, 0.0f}, Vec2{-16.0f, 14.0f}, Vec2{180.0f, 66.0f});
            // The button needs a graphic to be pressed on, so it gets one with a clear colour that
            // does not cover the pictures.
            auto* hit = press->gameObject().AddComponent<engine::Image>();
            hit->SetColor(Color::Clear());
            ui->addButton = press->gameObject().AddComponent<engine::Button>();
            ui->addButton->targetGraphic = hit;
            ui->addButton_Text = UiText("Label", &press->transform(), Vec2{0.5f}, Vec2{0.0f},
                                        Vec2{180.0f, 66.0f}, "", 40.0f, kPaper);
            ui->addButton_Text->outline = kOutline;
        }};
    out.recipeEntry = Register(std::move(entry));

    engine::Template row{
        "UpgradeRow", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{960.0f, 210.0f});
            auto* bg = root.AddComponent<engine::Image>();
            bg->SetSprite(SpriteNamed("rounded_box"));
            bg->type = engine::ImageType::kSliced;  // a card with round corners, not an oval
            bg->SetColor(kCard);
            auto* button = root.AddComponent<engine::Button>();
            // The whole card is the button, so a tap beside the price counts as well. The green
            // and grey boxes further down only show whether the row can be bought.
            button->targetGraphic = bg;
            // A row that cannot be bought keeps its card as it is: the grey button says so,
            // and the names stay as readable as on the others.
            button->disabledTint = Color::White();
            auto* ui = root.AddComponent<Upgrade_UI>();
            Transform* t = &root.transform();
            ui->sushiImage = UiImage("Sushi", t, Vec2{0.0f, 0.5f}, Vec2{20.0f, -10.0f},
                                     Vec2{150.0f, 150.0f}, "dish", Color::White());
            // The level on a badge over the dish.
            engine::Image* badge = UiImage("LevelBadge", t, Vec2{0.0f, 1.0f}, Vec2{14.0f, -10.0f},
                                           Vec2{150.0f, 52.0f}, "rounded_box", kLevel);
            // The badge covers part of the card, so it lets taps through to the row's button.
            badge->raycastTarget = false;
            ui->sushiCurrentLevel = UiText("Level", &badge->transform(), Vec2{0.5f}, Vec2{0.0f},
                                           Vec2{140.0f, 48.0f}, "", kMinText, kPaper);
            ui->sushiName = UiText("Name", t, Vec2{0.0f, 1.0f}, Vec2{190.0f, -22.0f},
                                   Vec2{510.0f, 60.0f}, "", 40.0f, kInk, false);
            ui->sushiName->alignment = engine::TextAlignment::kMiddleLeft;
            // Long names stay on one line; a second line would run down into the strip below.
            ui->sushiName->wrap = false;
            // The prices in their pure red read only on near-black: the line has a dark strip.
            engine::Image* strip = UiImage("InfoStrip", t, Vec2{0.0f, 0.0f}, Vec2{180.0f, 24.0f},
                                           Vec2{530.0f, 64.0f}, "rounded_box", kNight);
            strip->raycastTarget = false;
            // The text is 510 wide in a strip of 530, which leaves 10 free on each side for the
            // round corners.
            ui->sushiUpgradeInfo = UiText("Info", &strip->transform(), Vec2{0.5f}, Vec2{0.0f},
                                          Vec2{510.0f, 56.0f}, "", kMinText, kPaper, false);
            ui->sushiUpgradeInfo->wrap = false;
            ui->buttonImage = UiImage("Buy", t, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                      Vec2{230.0f, 120.0f}, "rounded_box", kGreen);
            // Same place and size as the green box, so one can replace the other with the price
            // staying where it is.
            ui->sushiGrayButtonImage = UiImage("BuyGray", t, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                               Vec2{230.0f, 120.0f}, "rounded_box", kDisabled);
            ui->sushiPrice = UiText("Price", t, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                    Vec2{230.0f, 120.0f}, "", 48.0f, kPaper);
            ui->sushiPrice->outline = kOutline;
            ui->buySound = Sound(root, engine::sounds::Coin());
        }};
    out.upgradeRow = Register(std::move(row));
}

// Lets callers check an icon name from their data before DishSprite, which needs a known one, gets
// to use it.
bool IsDishIcon(const std::string& name) {
    return FindDishIcon(name) != nullptr;
}

}  // namespace game::floor_parts

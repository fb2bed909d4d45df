/*
 * Builds the people and furniture that serve guests, and places the service's managers and props
 * in the level. The tuning is read from one asset file and copied into template builders, which
 * run later, whenever a customer, waiter, table or station is made; BuildRestaurantService reads
 * its positions from the same file. The templates must be registered first, as the scene loads
 * them by name, and the kitchen's template must exist before it can be given a pick-up point. A
 * dish then travels from a kitchen's output storage through a waiter's hands to the plate that a
 * seat and its drop zone share.
 */
#include "game/content/restaurant_service_content.h"

#include "game/content/interface_style.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/model_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/asset_file.h"
#include "game/content/content_kit.h"
#include "game/content/models.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/parabola_move.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/restaurant_tutorial.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/floor/trash.h"
#include "game/restaurant/service/cashier.h"
#include "game/restaurant/service/chair_table_controller.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_manager.h"
#include "game/restaurant/service/customer_service.h"
#include "game/restaurant/service/initila_cash.h"
#include "game/restaurant/service/interactable_plate.h"
#include "game/restaurant/service/service_counters.h"
#include "game/restaurant/service/waiter_controller.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"
#include "game/restaurant/service/waiter_unlocker.h"

namespace game {

namespace {

using content::AssetNode;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Serves as the upper limit when the asset's numbers are read, so in practice only the lower
// limits restrict them.
constexpr float kBig = 1e6f;  // seconds and distances: far above any tuning

// Read both when the templates are registered and when the level is built, so the two take their
// values from the same data.
constexpr const char* kAssetFile = "restaurant_service.json";
// This is both the template's name and its pool tag; registration passes the constant for both.
constexpr const char* kCustomerTemplate = "Customer";
// The customers' builds, one per look in turn.
constexpr const char* kCustomerBuilds[] = {"customer_slim", "customer_round", "customer_tall"};
constexpr const char* kWaiterTemplate = "Waiter";
constexpr const char* kWaiterMarkerTemplate = "Waiter_PlaceHolder";
constexpr const char* kTableTemplate = "Customer_Table";
constexpr const char* kWaiterStationTemplate = "Waiter_Station";
// Has to match the name under which the floor's content registers its kitchen, or no kitchen gets
// a pick-up station.
constexpr const char* kKitchenTemplate = "Kitchen";
// Every dish waiters carry is of one kind: kitchens' outputs pair with the tables' seats.
constexpr Waiter_Service_Resouce_Type kDishKind = Waiter_Service_Resouce_Type::GREEN_DRINK;
// The height of a table's top, where the guests' places are laid.
constexpr float kTableTop = 0.855f;
// The follow camera looks down at this angle; overhead displays lean back to face it.
constexpr float kDisplayPitch = 52.0f;

// --- Small builders of the look of things. ---

Color Shade(const Color& c, float factor) {
    // Scales red, green and blue and leaves alpha alone: 0.7 on a colour of 1.0, 0.5, 0.2 gives
    // 0.7, 0.35, 0.14. Nothing is clamped, so a factor above 1 can push a channel past 1.
    return Color{c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Overhead displays lay their elements out from their centre.
const engine::Vec2 kCentre{0.5f, 0.5f};

// An overhead display's pictures only show: a tap goes through them to the floor.
engine::Image* Decor(engine::Image* image) {
    // Returns the image it was given, so it can be wrapped around the call that creates it.
    image->raycastTarget = false;
    return image;
}

// A speech bubble on an overhead display; returns the panel.
GameObject* Bubble(Transform& display, const std::string& name, const Color& color) {
    // The panel is a parent to both the box and whatever the caller adds, so switching the panel
    // off hides the whole bubble. All bubbles share one centre and one size, so two that are on
    // together overlap.
    engine::RectTransform* panel =
        content::Ui(name, &display, kCentre, engine::Vec2{0.0f}, engine::Vec2{120.0f});
    Decor(content::UiImage("Bubble", &panel->transform(), kCentre, engine::Vec2{0.0f},
                           engine::Vec2{120.0f}, "rounded_box", color));
    return &panel->gameObject();
}

// The world canvas that floats over a character's head.
Transform& OverheadDisplay(Transform& root, float height) {
    GameObject* go = content::Child("HUD", &root, Vec3{0.0f, height, 0.0f});
    // Brings interface units down to world size: the 160 wide canvas becomes 1.6 metres and a 120
    // wide bubble 1.2.
    go->transform().SetLocalScale(Vec3{0.01f});
    // The display hangs under the character's root and not its model, so this tilt towards the
    // camera holds while the model turns about.
    go->transform().SetLocalEulerAngles(Vec3{kDisplayPitch, 0.0f, 0.0f});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasMode::kWorld;
    go->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2{160.0f});
    return go->transform();
}

// A walking character: kinematic body with a trigger capsule (so zones and the greeter notice
// it) and a navigation agent.
void MakeWalker(GameObject& root, float speed) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    // The navigation agent moves the character, so physics must neither push it nor let it fall.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    // Half the height, so the capsule stands on the floor at the character's feet.
    capsule->SetCenter(Vec3{0.0f, 0.9f, 0.0f});
    // As a trigger the capsule is noticed by zones but blocks nobody; the agents keep out of walls
    // and tables by way of the navigation mesh.
    capsule->SetIsTrigger(true);
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(speed);
    // Quick to start and to stop: arrival is judged within 0.1, and a character that runs
    // past its seat or place in line has to turn round.
    agent->SetAcceleration(40.0f);
    agent->SetRadius(0.35f);
    agent->SetUpdateRotation(false);  // the model turns itself, the display stays upright
}

// --- Animator controllers: each state reads at a glance. ---

std::shared_ptr<const engine::AnimatorController> CustomerAnimator() {
    // Built on the first call and shared by all customers from then on; each customer's own
    // Animator holds its current state.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("customer");
        c->AddFloat("Velocity").AddFloat("DanceID").AddFloat("SingingID").AddFloat("Activity");
        c->AddTrigger("Refresh_Activity");
        // Every build shares the same animations; the slim one's clips drive them all.
        const engine::Model& body = content::ModelNamed(kCustomerBuilds[0]);
        // The state takes the name of the procedural clip, so the model's "Idle" is known as
        // "Stand" in the transitions below.
        c->AddState(content::ModelState(body, "Idle", engine::clips::Still("Stand")));
        // Walking, and both ways of walking out, swing with the walker's speed.
        const auto walking = [&](const char* animation, engine::AnimationClip procedural,
                                 bool loop = true) {
            // The clip is passed on as a copy, so its name can still be used on the next line to
            // bind Velocity to the state just added.
            c->AddState(content::ModelState(body, animation, procedural, loop), 0.35f);
            c->SetSpeedParameter(procedural.name, "Velocity");
        };
        walking("Walk", engine::clips::Bob("Walk", 0.04f, 0.3f));
        // Sinks by 0.35 onto the stool and does not loop, so the guest sits down once and stays
        // down.
        c->AddState(content::ModelState(
            body, "Sit", engine::clips::Slide("Sit", Vec3{0.0f}, Vec3{0.0f, -0.35f, 0.0f}, 0.25f),
            false));
        // Starts and ends at the same lowered height. Without that offset the guest would rise to
        // standing height as soon as it began to eat.
        c->AddState(content::ModelState(body, "Eat",
                                        engine::clips::Slide("Eat", Vec3{0.0f, -0.35f, 0.0f},
                                                             Vec3{0.0f, -0.35f, 0.0f}, 0.25f)));
        // Served: the money goes over on the first stride out, then the guest cheers. Not
        // served: stomping off with the arms crossed.
        walking("Pay", engine::clips::Still("Pay"), false);
        walking("Cheer", engine::clips::Bob("Cheer", 0.06f, 0.3f));
        walking("Frown", engine::clips::Bob("Frown", 0.02f, 0.3f));
        const auto blend = [&](const char* from, const char* to) -> engine::AnimatorTransition& {
            return c->AddTransition(from, to).Duration(0.2f);
        };
        // Above 0.2 the guest walks and below 0.2 it stands; at exactly 0.2 neither applies and
        // the state stays as it is.
        blend("Stand", "Walk").Greater("Velocity", 0.2f);
        blend("Walk", "Stand").Less("Velocity", 0.2f);
        // Activity is a number read in bands: 1 falls between 0.5 and 1.5 and means sitting, 2
        // lies above 1.5 and means eating, 0 lies below 0.5 and means getting up. A new value has
        // no effect until Refresh_Activity fires, so set the number first and the trigger after
        // it.
        c->AddAnyStateTransition("Sit")
            .If("Refresh_Activity")
            .Greater("Activity", 0.5f)
            .Less("Activity", 1.5f)
            .Duration(0.2f);
        c->AddAnyStateTransition("Eat")
            .If("Refresh_Activity")
            .Greater("Activity", 1.5f)
            .Duration(0.2f);
        // Standing up again: after eating the guest has been served, from the seat it gave up.
        blend("Eat", "Pay").If("Refresh_Activity").Less("Activity", 0.5f);
        // Getting up uses the same trigger and number as after a meal; the state it starts from
        // makes the difference. A guest still in Sit has not been served, so it leaves frowning
        // and does not pay.
        blend("Sit", "Frown").If("Refresh_Activity").Less("Activity", 0.5f);
        // Waits until Pay has played to its end. Neither Cheer nor Frown leads back to Stand, so
        // the guest keeps that walk until the next Sit or Eat.
        blend("Pay", "Cheer").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> WaiterAnimator() {
    // One controller for all waiters, built when the first of them is.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("waiter");
        c->AddFloat("Velocity").AddBool("Carry").AddBool("Rest_Mode_On").AddFloat("Mode_ID");
        c->AddTrigger("Active_Rest_Mode");
        const engine::Model& body = content::ModelNamed("waiter");
        // Adds a state whose speed defaults to 1. Walk and Carry pass 0.3 because their playback
        // is also tied to Velocity below.
        const auto state = [&](const char* animation, engine::AnimationClip procedural,
                               float speed = 1.0f) {
            c->AddState(content::ModelState(body, animation, procedural), speed);
        };
        state("Idle", engine::clips::Still("Idle"));
        state("Walk", engine::clips::Bob("Walk", 0.05f, 0.3f), 0.3f);
        state("Hold", engine::clips::Still("Hold"));
        state("Carry", engine::clips::Bob("Carry", 0.04f, 0.3f), 0.3f);
        state("Sit", engine::clips::Squash("Rest_Sit", 0.1f, 2.0f));
        state("Stretch", engine::clips::Tilt("Rest_Stretch", 6.0f, 1.5f));
        c->SetSpeedParameter("Walk", "Velocity").SetSpeedParameter("Carry", "Velocity");
        // The four states Idle, Walk, Hold and Carry are added before this call, since the blends
        // between them are made by name.
        content::AddWalkAndCarryBlends(*c, "Velocity", "Carry", 0.2f);
        // Mode_ID picks the way of resting: 0 sits and 1 stretches, while exactly 0.5 would match
        // neither. It has to be set before Active_Rest_Mode fires.
        c->AddAnyStateTransition("Rest_Sit").If("Active_Rest_Mode").Less("Mode_ID", 0.5f);
        c->AddAnyStateTransition("Rest_Stretch").If("Active_Rest_Mode").Greater("Mode_ID", 0.5f);
        // Rest ends when the flag is down, so Rest_Mode_On must already be true when the trigger
        // fires; otherwise the waiter drops straight back to Idle.
        c->AddTransition("Rest_Sit", "Idle").IfNot("Rest_Mode_On");
        c->AddTransition("Rest_Stretch", "Idle").IfNot("Rest_Mode_On");
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> GreeterAnimator() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("greeter");
        c->AddTrigger("Recive_Payment");
        const engine::Model& body = content::ModelNamed("waiter");
        c->AddState(content::ModelState(body, "Idle", engine::clips::Still("Idle")));
        // The model's "Stretch" clip stands in for a bow. It does not loop, so the bow ends and
        // the exit below returns the greeter to Idle.
        c->AddState(
            content::ModelState(body, "Stretch", engine::clips::Pulse("Bow", 0.1f, 0.4f), false));
        // Allowed to lead to itself, so a payment that comes during a bow starts the bow again and
        // is not lost.
        c->AddAnyStateTransition("Bow").If("Recive_Payment").ToSelf();
        c->AddTransition("Bow", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// --- Templates. ---

void BuildCustomer(GameObject& root, const CustomerTuning& tuning) {
    // Triggers choose whom they serve by layer, so the layer belongs to the root, where the
    // walker's collider is.
    root.SetLayer(ConstantManager::LAYER_CUSTOMER);
    MakeWalker(root, tuning.speed);
    // Look and animation live under this child. The root carries the movement and the display,
    // which therefore stay free of the model's turning and bobbing.
    GameObject* model = content::Child("Model", &root.transform());
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(CustomerAnimator());
    GameObject* skins = content::Child("Skins", &model->transform());
    // Each look is one of the builds, its shirt in one of the service data's colours.
    std::vector<engine::ModelCopy> looks;
    // Builds a complete body for each colour, and the controller later gets their holder. With
    // three builds and four colours the bodies run slim, round, tall, slim.
    for (std::size_t i = 0; i < tuning.skins.size(); ++i) {
        GameObject* skin = content::Child("Skin_" + std::to_string(i), &skins->transform());
        const char* build = kCustomerBuilds[i % std::size(kCustomerBuilds)];
        const engine::Model& m = content::ModelNamed(build);
        // Keeps the model beside its copy, as the binding below needs both to match clips to the
        // right body.
        looks.push_back(
            {&m, &m.Instantiate(&skin->transform(), {{"Shirt", tuning.skins[i]}})->transform()});
    }
    // One animator poses all the looks together, so whichever is shown is already in the right
    // pose. It comes after the loop because it needs the full list.
    engine::BindModelPose(*anim, looks);
    // Holds a single dish. It hangs under the model, so the dish turns and moves with the guest.
    Storage* hands =
        content::MakeStorage("Hands", &model->transform(), Vec3{0.0f, 1.0f, 0.45f}, 1, true, 0.5f);

    Transform& display = OverheadDisplay(root.transform(), 2.5f);
    // Dish, patience bar and count all hang under this bubble and come and go with it.
    GameObject* service = Bubble(display, "Service", Color::White());
    // The ordered dish's picture shows in its own colours.
    engine::Image* dish =
        Decor(content::UiImage("Dish", &service->transform(), kCentre, engine::Vec2{0.0f, 10.0f},
                               engine::Vec2{80.0f}, "dish", Color::White()));
    engine::Image* patience = Decor(
        content::UiImage("Patience", &service->transform(), kCentre, engine::Vec2{0.0f, -48.0f},
                         engine::Vec2{100.0f, 12.0f}, "white", Color{0.25f, 0.7f, 0.45f}));
    // A filled image can be drawn in part, which lets the bar show how much of the waiting time is
    // gone without changing its size.
    patience->type = engine::ImageType::kFilled;
    // Dishes brought out of dishes ordered, on a dark badge at the bubble's corner.
    engine::Image* badge = Decor(
        content::UiImage("CountBadge", &service->transform(), kCentre, engine::Vec2{54.0f, 58.0f},
                         engine::Vec2{108.0f, 58.0f}, "rounded_box", content::style::kPanel));
    engine::Text* count =
        content::UiText("Count", &badge->transform(), kCentre, engine::Vec2{0.0f},
                        engine::Vec2{102.0f, 54.0f}, "0/1", 46.0f, content::style::kPaper);
    GameObject* payment = Bubble(display, "Payment", Color{1.0f, 0.95f, 0.7f});
    Decor(content::UiImage("Coin", &payment->transform(), kCentre, engine::Vec2{0.0f},
                           engine::Vec2{80.0f}, "coin", Color{1.0f, 0.8f, 0.2f}));
    // Moods and waiting as pictures, each well inside its bubble.
    GameObject* thinking = Bubble(display, "Thinking", Color::White());
    Decor(content::UiImage("Clock", &thinking->transform(), kCentre, engine::Vec2{0.0f},
                           engine::Vec2{84.0f}, "clock", Color{0.25f, 0.3f, 0.4f}));
    GameObject* happy = Bubble(display, "Happy", Color{0.7f, 0.95f, 0.6f});
    GameObject* faces = content::Child("Faces", &happy->transform());
    // The holder needs a rect of its own, because the faces under it are interface elements placed
    // relative to their parent's.
    faces->AddComponent<engine::RectTransform>();
    const std::pair<const char*, Color> moods[] = {{"smile", Color{0.1f, 0.42f, 0.15f}},
                                                   {"grin", Color{0.1f, 0.42f, 0.15f}},
                                                   {"heart", Color{0.86f, 0.16f, 0.3f}}};
    for (const auto& [sprite, color] : moods) {
        Decor(content::UiImage(sprite, &faces->transform(), kCentre, engine::Vec2{0.0f},
                               engine::Vec2{84.0f}, sprite, color));
    }
    // Added once the three faces exist beneath it, so it finds them in place.
    faces->AddComponent<CustomerEmojiController>();
    GameObject* angry = Bubble(display, "Angry", Color{0.95f, 0.45f, 0.4f});
    Decor(content::UiImage("Face", &angry->transform(), kCentre, engine::Vec2{0.0f},
                           engine::Vec2{84.0f}, "frown", Color::White()));

    // The controller comes last, when all the objects it is wired to below have been made.
    auto* customer = root.AddComponent<CustomerController>();
    customer->vfx = &model->transform();
    customer->allSkinsHolder = &skins->transform();
    // The whole canvas is handed over as well, so all bubbles can be switched with one object.
    customer->canvas = &display.gameObject();
    customer->queryImage = dish;
    customer->queryText = count;
    customer->serviceUIHolder = service;
    customer->paymentUIHolder = payment;
    customer->busyUI = thinking;
    customer->happyUI = happy;
    customer->angryUI = angry;
    customer->waitingProgressImage = patience;
    customer->storage = hands;
    customer->maximumWaitingTimeForService = tuning.maximumWaitingTimeForService;
    customer->thinkingTimeForOrder = tuning.thinkingTimeForOrder;
    customer->timeForTakingService = tuning.timeForTakingService;
    customer->maximumQueueWaitingTime = tuning.maximumQueueWaitingTime;
    // Loaded when the customer is built and not at registration, so the floor's templates may be
    // registered later, as long as they are there before the first guest.
    customer->dollarPrefab = engine::Resources::Load("Dollar");
    angry->SetActive(false);
}

void BuildWaiter(GameObject& root, const WaiterTuning& tuning) {
    root.SetLayer(ConstantManager::LAYER_WAITER);
    MakeWalker(root, tuning.speed);
    // As with customers, the body hangs under a child, which lets it turn while the root moves
    // along its path.
    GameObject* model = content::Child("Model", &root.transform());
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(WaiterAnimator());
    content::Character("waiter", &model->transform(), *anim, {{"Shirt", tuning.color}});
    // An empty point at the same place as the hands' storage, so what is held there sits where the
    // dishes stack.
    GameObject* holder =
        content::Child("StorageHolder", &model->transform(), Vec3{0.0f, 1.05f, 0.5f});
    Storage* hands = content::MakeStorage("Hands", &model->transform(), Vec3{0.0f, 1.05f, 0.5f},
                                          tuning.handCapacity, false, 1.0f);
    // Waiters carry every dish of the menu; the menu is the level's, known once it is built.
    if (auto* manager = GameObject::FindObjectOfType<GameManager>()) {
        for (const Recipe_Data& recipe : manager->recipe_Datas) {
            // A recipe without a cooked output has no dish to carry and is passed over.
            if (recipe.cookdedOutputType) hands->Set_Storage_Type(recipe.cookdedOutputType, false);
        }
    }
    auto* waiter = root.AddComponent<WaiterController>();
    waiter->vfx = &model->transform();
    waiter->storageHolder = &holder->transform();
    // The marker's template has to be registered by the time a waiter is built;
    // RegisterServiceTemplates does so before anything else.
    waiter->placeHolderPrefab = engine::Resources::Load(kWaiterMarkerTemplate);
    waiter->animationCurve = ParabolaMove::DefaultCurve();
    waiter->storage = hands;
    waiter->maximumRestingTime = tuning.maximumRestingTime;
    waiter->maximumWaitingTime = tuning.maximumWaitingTime;
}

void BuildSeat(GameObject& table, CustomerService& service, ChairTable_Controller& chairs,
               const TableLayout& layout, std::size_t index) {
    // Index 0 is the left seat and any other index the right, which is why FromAsset insists on
    // exactly two.
    const SeatLayout& seat = layout.seats[index];
    const std::string side = index == 0 ? "_L" : "_R";
    // The plate lies on the table; served dishes stack on it.
    Storage* plate =
        content::MakeStorage("Plate" + side, &table.transform(), seat.plate, 1, false, 0.6f);
    // The guest's place: a mat with chopsticks on the table top, and a meal on it while eating.
    const Vec3 tableTop{seat.plate.x, kTableTop, seat.plate.z};
    content::Prop("place_setting", &table.transform(), tableTop);
    GameObject* eating = content::Child("Eating" + side, &table.transform(), tableTop);
    content::Prop("meal", &eating->transform());
    // The meal starts hidden and goes into the service point's activeOns below, for the service to
    // switch.
    eating->SetActive(false);

    // Where the customer sits and which way it faces.
    GameObject* stand = content::Child("Seat" + side, &table.transform(), seat.stand);
    stand->transform().SetLocalEulerAngles(Vec3{0.0f, seat.facing, 0.0f});
    auto* standZone = stand->AddComponent<StorageController>();
    standZone->storage = plate;
    GameObject* chair = content::ModelNamed("stool").Instantiate(
        &stand->transform(), {{"Seat", Shade(layout.color, 0.8f)}});
    // A quarter of a metre behind the guest's spot, measured in the seat's own direction.
    chair->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -0.25f});

    // The drop zone the server fills, shown from the order to the delivery.
    GameObject* drop = content::Child("DropZone" + side, &table.transform(), seat.dropZone);
    drop->SetLayer(ConstantManager::LAYER_INPUT_SENSOR);
    // A pad of one metre a side: the plate scales it to its size, and grows it when stood on.
    static const std::shared_ptr<engine::Mesh> unitPad = engine::Mesh::CreatePlane(1.0f, 1);
    // Three centimetres above the floor, so the two surfaces do not flicker through each other.
    GameObject* padLook = content::Child("Pad", &drop->transform(), Vec3{0.0f, 0.03f, 0.0f});
    // Each pad has its own material, so a change of colour on one does not show on the others.
    auto padMaterial = std::make_shared<engine::Material>("Pad");
    // Amber: a customer's drop zone, never mistaken for a kitchen's blue in or green out.
    const Color amber{1.0f, 0.62f, 0.18f};
    padMaterial->SetColor(amber);
    padLook->AddComponent<engine::MeshRenderer>(unitPad, padMaterial);
    auto* pad = drop->AddComponent<InteractablePlate>();
    // The pad's mesh is one metre square, so this size in metres is also the scale it needs.
    pad->size = layout.dropZoneSize;
    pad->plateColor = amber;
    auto* dropZone = drop->AddComponent<StorageController>();
    dropZone->storage = plate;
    // Two bits joined: if the layers were 3 and 5 the mask would be 8 + 32 = 40. Both the player
    // and the waiters may deliver here, unlike at a kitchen's zones, which admit the player alone.
    dropZone->usersLayer =
        (1u << ConstantManager::LAYER_PLAYER) | (1u << ConstantManager::LAYER_WAITER);
    auto* station = drop->AddComponent<WaiterService>();
    station->Waiter_Job_Type = Waiter_Job_Type::SERVING_JOB;
    // The same kind as on the kitchens' pick-up stations; with different kinds, dishes fetched
    // there would not be paired with this seat.
    station->waiter_Service_Resouce_Type = kDishKind;
    // The drop zone is where the waiter walks to, and the plate is where its dish ends up.
    station->servicePoint = Waiter_ServicePoint{&drop->transform(), plate};

    // Gathers the two sides of the seat: the guest's zone is the output and the drop zone the
    // input, both over the same plate.
    Customer_ServicePoint point;
    point.outputController = standZone;
    point.inputController = dropZone;
    point.activeOns.emplace_back(eating);
    service.servicePoints.push_back(std::move(point));
    (index == 0 ? chairs.left_Storage_Controller : chairs.right_Storage_Controller) = dropZone;
}

void BuildTable(GameObject& root, const TableLayout& layout) {
    root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::CUSTOMER_TABLE;
    // The legs take the top's colour at 0.7 of its brightness, so one colour in the data paints
    // the whole table.
    content::ModelNamed("table").Instantiate(
        &root.transform(), {{"Top", layout.color}, {"Leg", Shade(layout.color, 0.7f)}});
    // The table top keeps walkers off (the chairs do not: customers stand at them).
    GameObject* block = content::Child("Obstacle", &root.transform(), Vec3{0.0f, 0.5f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->SetSize(Vec3{1.4f, 1.0f, 1.0f});
    // The collider stops what physics moves and the obstacle keeps the agents' paths away; walkers
    // are moved by agents, so the collider alone would not hold them back.
    block->AddComponent<engine::NavMeshObstacle>();
    GameObject* waiting = content::Child("WaitingPoint", &root.transform(), layout.waitingPoint);
    // Turned half round, so a guest waiting here looks along -z.
    waiting->transform().SetLocalEulerAngles(Vec3{0.0f, 180.0f, 0.0f});

    auto* service = root.AddComponent<CustomerService>();
    service->serviceType = ServiceType::GREEN_DRINK;
    service->service_Idle_Animation = Customer_Activity::SITTING_IDLE;
    service->service_Activity_Animation = Customer_Activity::SITTING_DRINKING;
    service->waitingPoint = &waiting->transform();
    service->serviceIcon = engine::SpriteLibrary::Get("dish");
    service->serviceTimeGap = layout.serviceTimeGap;
    // Both components have to exist before the seats, because each BuildSeat call adds a service
    // point to one and sets a side of the other.
    auto* chairs = root.AddComponent<ChairTable_Controller>();
    for (std::size_t i = 0; i < layout.seats.size(); ++i)
        BuildSeat(root, *service, *chairs, layout, i);
}

void BuildWaiterStation(GameObject& root, const WaiterTuning& tuning) {
    root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::JUICE_STATION;
    // Its front in the waiters' colour.
    content::Prop("waiter_station", &root.transform(), Vec3{0.0f}, {{"Accent", tuning.color}});
    // The body sits on a child, half its height above the floor, in the same way as the table's.
    GameObject* block = content::Child("Obstacle", &root.transform(), Vec3{0.0f, 0.5f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->SetSize(Vec3{0.9f, 1.0f, 0.9f});
    block->AddComponent<engine::NavMeshObstacle>();
    root.AddComponent<Waiter_Unlocker>();
}

// Waiters take dishes from a kitchen's output: every kitchen built carries a pick-up station.
void AddPickUpStationToKitchens() {
    const engine::Template* kitchen = engine::Resources::Load(kKitchenTemplate);
    // Without a kitchen template there is nothing to extend, and the service goes on without
    // pick-up stations.
    if (!kitchen) return;
    // Builder and tag are copied out first, because registering the same name below replaces the
    // template that this pointer refers to.
    auto buildKitchen = kitchen->build;
    const std::string tag = kitchen->tag;
    // Only kitchens made after this point get a station. Each call wraps whatever is registered at
    // that moment, so two calls over the same registration would give a kitchen two stations.
    engine::Resources::Register(engine::Template{
        kKitchenTemplate,
        [buildKitchen](GameObject& root) {
            // The earlier builder goes first, as the station is attached to the converter and
            // storage that it creates.
            buildKitchen(root);
            auto* converter = root.GetComponent<ResourceConverter>();
            // A kitchen lacking any of these is left as its own builder made it, just without a
            // station.
            if (!converter || !converter->outputStorage || !converter->outputStorageController)
                return;
            GameObject* pickUp = GameObject::Create("Waiter_PickUp", &root.transform());
            // Set in world space, so the station lands on the output zone wherever the kitchen
            // stands and however it is turned.
            pickUp->transform().SetPosition(
                converter->outputStorageController->transform().position());
            auto* station = pickUp->AddComponent<WaiterService>();
            // Carrying marks the place where dishes are picked up; the tables' drop zones use the
            // serving job for the other end of the trip.
            station->Waiter_Job_Type = Waiter_Job_Type::CARRYING_JOB;
            station->waiter_Service_Resouce_Type = kDishKind;
            station->servicePoint =
                Waiter_ServicePoint{&pickUp->transform(), converter->outputStorage};
        },
        tag});
}

// Waiters with nowhere to put what they carry empty their hands into the trash.
void AddTrashStations(WaiterManager& manager) {
    // Searches hidden cans too. The search runs once, so a can has to be in the scene before this
    // call to get a station.
    for (Trash* trash : GameObject::FindObjectsOfType<Trash>(true)) {
        StorageController* zone = trash->StorageController;
        // A can without a zone or a storage has nowhere to put a dish, so it is neither given a
        // station nor listed.
        if (!zone || !zone->storage) continue;
        auto* station = trash->gameObject().AddComponent<WaiterService>();
        // To a waiter a can is one more place to deliver to, which is why it has the same job type
        // as a seat's drop zone.
        station->Waiter_Job_Type = Waiter_Job_Type::SERVING_JOB;
        station->servicePoint = Waiter_ServicePoint{&zone->transform(), zone->storage};
        manager.trashCans.emplace_back(&trash->gameObject());
    }
}

void BuildFirstCashPile(Transform& parent, const AssetNode& pile) {
    GameObject* go = content::Child("InitilaCash", &parent, pile["position"].Vec3());
    // At least one note, so there is a top bundle for the coins to lie on.
    const int notes = pile["notes"].Int(1, 1000);
    // Bundles of notes crossing each other, a little larger than the ones that fly; the pile
    // pays a dollar for each of its children, so the coins ride on the top bundle.
    for (int i = 0; i < notes; ++i) {
        // Each bundle lies 0.06 above the last and is turned 37 degrees further: note 3 sits at
        // 0.18 and is turned by 111 degrees.
        GameObject* bundle = content::Child("Note_" + std::to_string(i), &go->transform(),
                                            Vec3{0.0f, 0.06f * static_cast<float>(i), 0.0f});
        bundle->transform().SetLocalEulerAngles(Vec3{0.0f, static_cast<float>(i) * 37.0f, 0.0f});
        // The scale goes on the note and not on the bundle, so the coins added to the top bundle
        // keep their own shape.
        content::Prop("dollar_note", &bundle->transform())
            ->transform()
            .SetLocalScale(Vec3{1.45f, 0.85f, 1.35f});
        // All but the last bundle end here; the coins go on the top one.
        if (i + 1 < notes) continue;
        // Three stacks stand at 0, 120 and 240 degrees on a circle of radius 0.2 and hold one, two
        // and three coins, six in all. The third coin of the tallest lies at 0.07 + 2 * 0.035 =
        // 0.14. They are children of the bundle and not of the pile, so they add nothing to its
        // value.
        for (int stack = 0; stack < 3; ++stack) {
            const float angle = glm::radians(120.0f * static_cast<float>(stack));
            for (int k = 0; k <= stack; ++k) {
                content::Prop("coin", &bundle->transform(),
                              Vec3{0.2f * std::cos(angle), 0.07f + 0.035f * static_cast<float>(k),
                                   0.2f * std::sin(angle)});
            }
        }
    }
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(Vec3{1.4f, 2.0f, 1.4f});
    // The player walks into the pile to take it, so it must not block the way.
    trigger->SetIsTrigger(true);
    auto* outline = go->AddComponent<engine::Outline>();
    auto* cash = go->AddComponent<InitilaCash>();
    cash->outline = outline;
    cash->rotateSpeed = pile["rotateSpeed"].Float(0.0f, kBig);
    cash->updownSpeed = pile["updownSpeed"].Float(0.0f, kBig);
    cash->upDownLimit = pile["upDownLimit"].Float(0.0f, kBig);
}

void BuildGreeter(Transform& parent, const AssetNode& greeter) {
    GameObject* go = content::Child("Cashier", &parent, greeter["position"].Vec3());
    GameObject* model = content::Child("Model", &go->transform());
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(GreeterAnimator());
    // Staff in the waiters' cut, in the greeter's gold.
    content::Character("waiter", &model->transform(), *anim,
                       {{"Shirt", Color{0.95f, 0.8f, 0.25f}}});
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(Vec3{3.0f, 2.0f, 3.0f});
    // Raised by half its height of 2, so the area reaches from the floor to above a walker's head.
    trigger->SetCenter(Vec3{0.0f, 1.0f, 0.0f});
    trigger->SetIsTrigger(true);
    go->AddComponent<Cashier>()->anim = anim;
}

// Building sites are made by the floor; the tutorial finds its two by name (they may still be
// hidden, waiting for their turn in the unlock order).
ObjectBuilder* SiteNamed(const AssetNode& name) {
    // Compares whole object names and takes the first match, so the names of the sites the
    // tutorial uses should be unique.
    const std::string wanted = name.String();
    for (ObjectBuilder* site : GameObject::FindObjectsOfType<ObjectBuilder>(true)) {
        if (site->gameObject().name() == wanted) return site;
    }
    // Reported on the asset node that holds the name. The function has no return after this line,
    // so it relies on Fail not coming back.
    name.Fail("no building site named \"" + wanted + "\"");
}

void BuildTutorial(Transform& parent, const AssetNode& node) {
    GameObject* go = content::Child("Restaurant_Tutorial", &parent);
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = node["lineWidth"].Float(0.01f, 10.0f);
    line->startColor = line->endColor = node["color"].Color();
    // One straight stretch, with a point at each end.
    line->SetPositionCount(2);
    GameObject* sail = content::Child("Tutorial_SailPoint", &parent, node["sailPoint"].Vec3());
    auto* tutorial = go->AddComponent<Restaurant_Tutorial>();
    tutorial->tutorialRenderer = line;
    tutorial->sailPoint = &sail->transform();
    tutorial->kitchenMarkerOffset = node["kitchenMarkerOffset"].Vec3();
    tutorial->tableMarkerOffset = node["tableMarkerOffset"].Vec3();
    // Both sites are searched for right here, so the floor must have made its building sites
    // before the tutorial is built.
    tutorial->firstKitchenBuilder = SiteNamed(node["firstKitchenSite"]);
    tutorial->firstTableBuilder = SiteNamed(node["firstTableSite"]);
}

GameObject* Marker(Transform& parent, const std::string& name, const Vec3& at) {
    return content::Child(name, &parent, at);
}

}  // namespace

// Reads the tuning once into plain values, so that the template builders do not need the file.
// Each number is read with the range it may have, and the two lists are checked for length.
ServiceTuning ServiceTuning::FromAsset(const AssetNode& root) {
    ServiceTuning t;
    const AssetNode customers = root["customers"];
    // The lower limit keeps walkers from standing still for good, which a speed of zero would
    // cause.
    t.customers.speed = customers["speed"].Float(0.1f, 100.0f);
    t.customers.maximumWaitingTimeForService =
        customers["maximumWaitingTimeForService"].Float(0.0f, kBig);
    t.customers.thinkingTimeForOrder = customers["thinkingTimeForOrder"].Float(0.0f, kBig);
    t.customers.timeForTakingService = customers["timeForTakingService"].Float(0.0f, kBig);
    t.customers.maximumQueueWaitingTime = customers["maximumQueueWaitingTime"].Float(0.0f, kBig);
    const AssetNode skins = customers["skins"];
    // A customer's bodies are made from this list, one per colour, so an empty list would leave it
    // with nothing to show.
    if (skins.Size() == 0) skins.Fail("expected at least one colour");
    for (std::size_t i = 0; i < skins.Size(); ++i) t.customers.skins.push_back(skins[i].Color());

    const AssetNode table = root["table"];
    t.table.serviceTimeGap = table["serviceTimeGap"].Float(0.0f, kBig);
    t.table.dropZoneSize = table["dropZoneSize"].Vec2();
    t.table.waitingPoint = table["waitingPoint"].Vec3();
    t.table.color = table["color"].Color();
    const AssetNode seats = table["seats"];
    // The table has one left and one right drop zone to fill, and BuildSeat treats every index
    // after 0 as the right one; a third seat would overwrite the second.
    if (seats.Size() != 2) seats.Fail("expected the two seats, left and right");
    for (std::size_t i = 0; i < seats.Size(); ++i) {
        const AssetNode seat = seats[i];
        // The order follows SeatLayout's fields: where the guest stands, its facing in degrees,
        // the plate and the drop zone.
        t.table.seats.push_back(SeatLayout{seat["stand"].Vec3(),
                                           seat["facing"].Float(-360.0f, 360.0f),
                                           seat["plate"].Vec3(), seat["dropZone"].Vec3()});
    }

    const AssetNode waiters = root["waiters"];
    t.waiters.speed = waiters["speed"].Float(0.1f, 100.0f);
    // At least one, as a waiter that can hold nothing could never deliver.
    t.waiters.handCapacity = waiters["handCapacity"].Int(1, 100);
    t.waiters.maximumRestingTime = waiters["maximumRestingTime"].Float(0.0f, kBig);
    t.waiters.maximumWaitingTime = waiters["maximumWaitingTime"].Float(0.0f, kBig);
    t.waiters.color = waiters["color"].Color();
    return t;
}

void RegisterServiceTemplates(const ServiceTuning& tuning) {
    // Pooled templates carry their own tag: the pool shares stored objects by it.
    engine::Resources::Register({kWaiterMarkerTemplate, [](GameObject&) {}, kWaiterMarkerTemplate});
    // The builder keeps its own copy of the customers' part, because it runs long after the tuning
    // passed in here may be gone.
    engine::Resources::Register({kCustomerTemplate,
                                 [c = tuning.customers](GameObject& go) { BuildCustomer(go, c); },
                                 kCustomerTemplate});
    engine::Resources::Register({kWaiterTemplate,
                                 [w = tuning.waiters](GameObject& go) { BuildWaiter(go, w); },
                                 kWaiterTemplate});
    // Tables and waiter stations are given no tag of their own, unlike the pooled templates above.
    engine::Resources::Register(
        {kTableTemplate, [t = tuning.table](GameObject& go) { BuildTable(go, t); }});
    engine::Resources::Register({kWaiterStationTemplate, [w = tuning.waiters](GameObject& go) {
                                     BuildWaiterStation(go, w);
                                 }});
}

// The usual way in: takes the tuning from the service's asset file, while the overload above
// accepts one made elsewhere.
void RegisterServiceTemplates() {
    RegisterServiceTemplates(ServiceTuning::FromAsset(content::AssetFile::Load(kAssetFile).root()));
}

// Sets up the service in a level whose floor is already there: trash cans and building sites are
// searched for while this runs. Both Register steps, the floor's and the service's, have to come
// before it.
void BuildRestaurantService(content::LevelScene& level) {
    const content::AssetFile file = content::AssetFile::Load(kAssetFile);
    const AssetNode root = file.root();
    const AssetNode customersNode = root["customers"];
    const AssetNode waitersNode = root["waiters"];
    // Done first, so that kitchens built from here on come with their pick-up station.
    AddPickUpStationToKitchens();
    Transform& service = content::Child("Service", level.world)->transform();

    // The managers outlive the scene, so they stand at the top of it.
    auto* customerManager = GameObject::Create("CustomerManager")->AddComponent<CustomerManager>();
    // Loaded by name, so RegisterServiceTemplates must already have run; the same goes for the
    // waiters' template below.
    customerManager->customerPrefab = engine::Resources::Load(kCustomerTemplate);
    customerManager->timeLimit_For_Customer_Balance_On_Club =
        customersNode["timeLimit_For_Customer_Balance_On_Club"].Float(0.0f, kBig);
    GameObject* spawnPoints = content::Child("Customer_SpawnPoints", &service);
    const AssetNode points = customersNode["spawnPoints"];
    // New guests need a place to appear, so an empty list is refused here and not discovered in
    // play.
    if (points.Size() == 0) points.Fail("expected at least one point");
    for (std::size_t i = 0; i < points.Size(); ++i) {
        Marker(spawnPoints->transform(), "SpawnPoint_" + std::to_string(i), points[i].Vec3());
    }
    // The manager gets the holder, and the points are its children; a new point in the data needs
    // no change in the code.
    customerManager->spawnPointsHolder = spawnPoints;
    customerManager->exitPoint =
        Marker(service, "Customer_Exit", customersNode["exitPoint"].Vec3());

    auto* waiterManager = GameObject::Create("WaiterManager")->AddComponent<WaiterManager>();
    waiterManager->waiterPrefab = engine::Resources::Load(kWaiterTemplate);
    waiterManager->spawnPointHolder =
        Marker(service, "Waiter_SpawnPoint", waitersNode["spawnPoint"].Vec3());
    GameObject* rest = Marker(service, "Waiter_RestSpot", waitersNode["restSpot"].Vec3());
    // The bench stands 0.9 beyond the rest spot along z, so a resting waiter is beside it and not
    // inside it.
    content::Prop("bench", &rest->transform(), Vec3{0.0f, 0.0f, 0.9f});
    waiterManager->restInPeacePoint = rest;
    // Needs the manager made above, because each can that gets a station is also entered in its
    // list.
    AddTrashStations(*waiterManager);

    BuildFirstCashPile(service, root["firstCashPile"]);
    BuildGreeter(service, root["greeter"]);
    // Stops with an error if a site named in the data is not in the scene, so a renamed building
    // site shows up when the level is built.
    BuildTutorial(service, root["tutorial"]);
    content::Child("ServiceCounters", &service)->AddComponent<ServiceCounters>();
}

}  // namespace game

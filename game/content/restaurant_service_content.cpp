#include "game/content/restaurant_service_content.h"

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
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
#include "game/content/restaurant_floor_content.h"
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
#include "game/restaurant/service/game_manager.h"
#include "game/restaurant/service/initila_cash.h"
#include "game/restaurant/service/interactable_plate.h"
#include "game/restaurant/service/service_counters.h"
#include "game/restaurant/service/waiter_controller.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"
#include "game/restaurant/service/waiter_unlocker.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using nlohmann::json;

constexpr const char* kAssetFile = "restaurant_service.json";
constexpr const char* kCustomerTemplate = "Customer";
constexpr const char* kWaiterTemplate = "Waiter";
constexpr const char* kWaiterMarkerTemplate = "Waiter_PlaceHolder";
constexpr const char* kTableTemplate = "Customer_Table";
constexpr const char* kWaiterStationTemplate = "Waiter_Station";
constexpr const char* kKitchenTemplate = "Kitchen";
// Every dish waiters carry is of one kind: kitchens' outputs pair with the tables' seats.
constexpr Waiter_Service_Resouce_Type kDishKind = Waiter_Service_Resouce_Type::GREEN_DRINK;
// The follow camera looks down at this angle; overhead displays lean back to face it.
constexpr float kDisplayPitch = 52.0f;

// Reads the asset, naming the file and the JSON path of anything wrong.
class Asset {
public:
    explicit Asset(const std::string& path) : path_(path) {
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path + ": cannot be read");
        try {
            root_ = json::parse(in);
        } catch (const json::parse_error& e) {
            throw std::runtime_error(path + ": not valid JSON: " + e.what());
        }
    }

    const json& At(const json& node, const std::string& key, const std::string& where) const {
        if (!node.is_object() || !node.contains(key)) Fail(where + "/" + key, "is missing");
        return node.at(key);
    }
    float Number(const json& node, const std::string& key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_number()) Fail(where + "/" + key, "must be a number");
        return v.get<float>();
    }
    int Whole(const json& node, const std::string& key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_number_integer() || v.get<int>() < 0) Fail(where + "/" + key, "must be a whole number of 0 or more");
        return v.get<int>();
    }
    std::string Name(const json& node, const std::string& key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_string() || v.get<std::string>().empty()) Fail(where + "/" + key, "must be a name");
        return v.get<std::string>();
    }
    Vec3 Point(const json& node, const std::string& key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            Fail(where + "/" + key, "must be three numbers [x, y, z]");
        }
        return Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    engine::Vec2 Size(const json& node, const std::string& key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(where + "/" + key, "must be two numbers [x, z]");
        }
        return engine::Vec2{v[0].get<float>(), v[1].get<float>()};
    }
    Color Colour(const json& node, const std::string& key, const std::string& where) const {
        const Vec3 c = Point(node, key, where);
        return Color{c.x, c.y, c.z};
    }
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& what) const {
        throw std::runtime_error(path_ + ": " + jsonPath + " " + what);
    }
    const json& root() const { return root_; }

private:
    std::string path_;
    json root_;
};

// --- Small builders of the look of things. ---

Color Shade(const Color& c, float factor) { return Color{c.r * factor, c.g * factor, c.b * factor, c.a}; }

GameObject* Child(Transform& parent, const std::string& name, const Vec3& localPosition = Vec3{0.0f}) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

GameObject* Shape(Transform& parent, const std::string& name, engine::PrimitiveType type,
                  const Vec3& localPosition, const Vec3& scale, const Color& color) {
    GameObject* go = Child(parent, name, localPosition);
    go->transform().SetLocalScale(scale);
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(type), material);
    return go;
}

engine::RectTransform* UiBox(Transform& parent, const std::string& name, const engine::Vec2& position,
                             const engine::Vec2& size) {
    engine::RectTransform* rect = engine::CreateUiObject(name, &parent);
    rect->Place(engine::Vec2{0.5f, 0.5f}, position, size);
    return rect;
}

engine::Image* UiImage(Transform& parent, const std::string& name, const std::string& sprite,
                       const engine::Vec2& position, const engine::Vec2& size, const Color& color) {
    engine::RectTransform* rect = UiBox(parent, name, position, size);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Get(sprite));
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

engine::Text* UiText(Transform& parent, const std::string& name, const std::string& text,
                     const engine::Vec2& position, const engine::Vec2& size, float fontSize,
                     const Color& color) {
    engine::RectTransform* rect = UiBox(parent, name, position, size);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->SetColor(color);
    return label;
}

// A speech bubble on an overhead display; returns the panel.
GameObject* Bubble(Transform& display, const std::string& name, const Color& color) {
    engine::RectTransform* panel = UiBox(display, name, engine::Vec2{0.0f}, engine::Vec2{120.0f});
    UiImage(panel->transform(), "Bubble", "rounded_box", engine::Vec2{0.0f}, engine::Vec2{120.0f}, color);
    return &panel->gameObject();
}

// The world canvas that floats over a character's head.
Transform& OverheadDisplay(Transform& root, float height) {
    GameObject* go = Child(root, "HUD", Vec3{0.0f, height, 0.0f});
    go->transform().SetLocalScale(Vec3{0.01f});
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
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vec3{0.0f, 0.9f, 0.0f});
    capsule->SetIsTrigger(true);
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(speed);
    agent->SetRadius(0.35f);
    agent->SetUpdateRotation(false);  // the model turns itself, the display stays upright
}

// A storage with its flight helper; stack points are the storage object's children, so what it
// looks like is built beside it, not under it.
Storage* MakeStorage(Transform& parent, const std::string& name, const Vec3& at, int capacity,
                     bool vanish, float jumpPower) {
    GameObject* go = Child(parent, name, at);
    go->AddComponent<TransitResource>()->jumpPower = jumpPower;
    auto* storage = go->AddComponent<Storage>();
    storage->capacity = capacity;
    storage->vanishAfterCollect = vanish;
    return storage;
}

// --- Animator controllers: each state reads at a glance. ---

std::shared_ptr<const engine::AnimatorController> CustomerAnimator() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("customer");
        c->AddFloat("Velocity").AddFloat("DanceID").AddFloat("SingingID").AddFloat("Activity");
        c->AddTrigger("Refresh_Activity");
        c->AddState(engine::clips::Still("Stand"));
        c->AddState(engine::clips::Bob("Walk", 0.08f, 0.4f));
        c->AddState(engine::clips::Slide("Sit", Vec3{0.0f}, Vec3{0.0f, -0.35f, 0.0f}, 0.25f));
        c->AddState(engine::clips::Tilt("Eat", 8.0f, 0.6f));
        c->AddTransition("Stand", "Walk").Greater("Velocity", 0.2f);
        c->AddTransition("Walk", "Stand").Less("Velocity", 0.2f);
        c->AddAnyStateTransition("Stand").If("Refresh_Activity").Less("Activity", 0.5f);
        c->AddAnyStateTransition("Sit").If("Refresh_Activity").Greater("Activity", 0.5f).Less("Activity", 1.5f);
        c->AddAnyStateTransition("Eat").If("Refresh_Activity").Greater("Activity", 1.5f);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> WaiterAnimator() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("waiter");
        c->AddFloat("Velocity").AddBool("Carry").AddBool("Rest_Mode_On").AddFloat("Mode_ID");
        c->AddTrigger("Active_Rest_Mode");
        c->AddState(engine::clips::Still("Idle"));
        c->AddState(engine::clips::Bob("Walk", 0.1f, 0.35f));
        c->AddState(engine::clips::Squash("Rest_Sit", 0.25f, 2.0f));
        c->AddState(engine::clips::Tilt("Rest_Stretch", 12.0f, 1.5f));
        c->AddTransition("Idle", "Walk").Greater("Velocity", 0.2f);
        c->AddTransition("Walk", "Idle").Less("Velocity", 0.2f);
        c->AddAnyStateTransition("Rest_Sit").If("Active_Rest_Mode").Less("Mode_ID", 0.5f);
        c->AddAnyStateTransition("Rest_Stretch").If("Active_Rest_Mode").Greater("Mode_ID", 0.5f);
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
        c->AddState(engine::clips::Still("Idle"));
        c->AddState(engine::clips::Pulse("Bow", 0.15f, 0.4f));
        c->AddAnyStateTransition("Bow").If("Recive_Payment").ToSelf();
        c->AddTransition("Bow", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// --- Templates. ---

void BuildCustomer(GameObject& root, const CustomerTuning& tuning) {
    root.SetLayer(ConstantManager::LAYER_CUSTOMER);
    MakeWalker(root, tuning.speed);
    GameObject* model = Child(root.transform(), "Model");
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(CustomerAnimator());
    GameObject* skins = Child(model->transform(), "Skins");
    for (std::size_t i = 0; i < tuning.skins.size(); ++i) {
        GameObject* skin = Child(skins->transform(), "Skin_" + std::to_string(i));
        Shape(skin->transform(), "Body", engine::PrimitiveType::kCapsule, Vec3{0.0f, 0.75f, 0.0f},
              Vec3{0.6f, 0.75f, 0.5f}, tuning.skins[i]);
        Shape(skin->transform(), "Head", engine::PrimitiveType::kSphere, Vec3{0.0f, 1.6f, 0.0f},
              Vec3{0.45f}, Color{0.98f, 0.82f, 0.68f});
        Shape(skin->transform(), "Nose", engine::PrimitiveType::kSphere, Vec3{0.0f, 1.6f, 0.22f},
              Vec3{0.1f}, Color{0.95f, 0.70f, 0.55f});
    }
    Storage* hands = MakeStorage(model->transform(), "Hands", Vec3{0.0f, 1.0f, 0.45f}, 1, true, 0.5f);

    Transform& display = OverheadDisplay(root.transform(), 2.5f);
    GameObject* service = Bubble(display, "Service", Color::White());
    engine::Image* dish = UiImage(service->transform(), "Dish", "dish", engine::Vec2{0.0f, 10.0f},
                                  engine::Vec2{80.0f}, Color::White());
    engine::Image* patience = UiImage(service->transform(), "Patience", "white", engine::Vec2{0.0f, -48.0f},
                                      engine::Vec2{100.0f, 12.0f}, Color{0.95f, 0.45f, 0.2f});
    patience->type = engine::ImageType::kFilled;
    engine::Text* count = UiText(service->transform(), "Count", "0/1", engine::Vec2{44.0f, 44.0f},
                                 engine::Vec2{60.0f, 30.0f}, 22.0f, Color{0.3f, 0.3f, 0.3f});
    GameObject* payment = Bubble(display, "Payment", Color{1.0f, 0.95f, 0.7f});
    UiImage(payment->transform(), "Coin", "coin", engine::Vec2{0.0f}, engine::Vec2{80.0f},
            Color{1.0f, 0.8f, 0.2f});
    GameObject* thinking = Bubble(display, "Thinking", Color::White());
    UiText(thinking->transform(), "Dots", "...", engine::Vec2{0.0f}, engine::Vec2{110.0f, 60.0f}, 56.0f,
           Color{0.3f, 0.3f, 0.35f});
    GameObject* happy = Bubble(display, "Happy", Color{0.7f, 0.95f, 0.6f});
    GameObject* faces = Child(happy->transform(), "Faces");
    faces->AddComponent<engine::RectTransform>();
    for (const char* face : {":)", ":D", "<3"}) {
        UiText(faces->transform(), face, face, engine::Vec2{0.0f}, engine::Vec2{110.0f, 80.0f}, 60.0f,
               Color{0.15f, 0.45f, 0.15f});
    }
    faces->AddComponent<CustomerEmojiController>();
    GameObject* angry = Bubble(display, "Angry", Color{0.95f, 0.45f, 0.4f});
    UiText(angry->transform(), "Face", ":(", engine::Vec2{0.0f}, engine::Vec2{110.0f, 80.0f}, 60.0f,
           Color::White());

    auto* customer = root.AddComponent<CustomerController>();
    customer->vfx = &model->transform();
    customer->allSkinsHolder = &skins->transform();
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
    customer->dollarPrefab = engine::Resources::Load("Dollar");
    angry->SetActive(false);
}

void BuildWaiter(GameObject& root, const WaiterTuning& tuning, const std::vector<Recipe_Data>& recipes) {
    root.SetLayer(ConstantManager::LAYER_WAITER);
    MakeWalker(root, tuning.speed);
    GameObject* model = Child(root.transform(), "Model");
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(WaiterAnimator());
    Shape(model->transform(), "Body", engine::PrimitiveType::kCapsule, Vec3{0.0f, 0.8f, 0.0f},
          Vec3{0.6f, 0.8f, 0.5f}, tuning.color);
    Shape(model->transform(), "Apron", engine::PrimitiveType::kBox, Vec3{0.0f, 0.6f, 0.24f},
          Vec3{0.5f, 0.7f, 0.05f}, Color::White());
    Shape(model->transform(), "Head", engine::PrimitiveType::kSphere, Vec3{0.0f, 1.7f, 0.0f},
          Vec3{0.45f}, Color{0.90f, 0.72f, 0.55f});
    Shape(model->transform(), "Bow", engine::PrimitiveType::kBox, Vec3{0.0f, 1.38f, 0.26f},
          Vec3{0.22f, 0.08f, 0.05f}, Color{0.85f, 0.15f, 0.2f});
    GameObject* holder = Child(model->transform(), "StorageHolder", Vec3{0.0f, 1.05f, 0.5f});
    Storage* hands = MakeStorage(model->transform(), "Hands", Vec3{0.0f, 1.05f, 0.5f}, tuning.handCapacity,
                                 false, 1.0f);
    for (const Recipe_Data& recipe : recipes) {
        if (recipe.cookdedOutputType) hands->Set_Storage_Type(recipe.cookdedOutputType, false);
    }
    auto* waiter = root.AddComponent<WaiterController>();
    waiter->vfx = &model->transform();
    waiter->storageHolder = &holder->transform();
    waiter->placeHolderPrefab = engine::Resources::Load(kWaiterMarkerTemplate);
    waiter->animationCurve = ParabolaMove::DefaultCurve();
    waiter->storage = hands;
    waiter->maximumRestingTime = tuning.maximumRestingTime;
    waiter->maximumWaitingTime = tuning.maximumWaitingTime;
}

void BuildSeat(GameObject& table, CustomerService& service, ChairTable_Controller& chairs,
               const TableLayout& layout, std::size_t index) {
    const SeatLayout& seat = layout.seats[index];
    const std::string side = index == 0 ? "_L" : "_R";
    // The plate lies on the table; served dishes stack on it.
    Storage* plate = MakeStorage(table.transform(), "Plate" + side, seat.plate, 1, false, 0.6f);
    Shape(table.transform(), "PlateLook" + side, engine::PrimitiveType::kCylinder,
          seat.plate - Vec3{0.0f, 0.02f, 0.0f}, Vec3{0.45f, 0.02f, 0.45f}, Color::White());
    GameObject* eating = Shape(table.transform(), "Eating" + side, engine::PrimitiveType::kSphere,
                               seat.plate + Vec3{0.0f, 0.08f, 0.0f}, Vec3{0.25f, 0.12f, 0.25f},
                               Color{1.0f, 0.6f, 0.3f});
    eating->SetActive(false);

    // Where the customer sits and which way it faces.
    GameObject* stand = Child(table.transform(), "Seat" + side, seat.stand);
    stand->transform().SetLocalEulerAngles(Vec3{0.0f, seat.facing, 0.0f});
    auto* standZone = stand->AddComponent<StorageController>();
    standZone->storage = plate;
    Shape(stand->transform(), "Chair", engine::PrimitiveType::kBox, Vec3{0.0f, 0.25f, -0.25f},
          Vec3{0.6f, 0.5f, 0.6f}, Shade(layout.color, 0.8f));

    // The drop zone the server fills, shown from the order to the delivery.
    GameObject* drop = Child(table.transform(), "DropZone" + side, seat.dropZone);
    drop->SetLayer(ConstantManager::LAYER_INPUT_SENSOR);
    Shape(drop->transform(), "Pad", engine::PrimitiveType::kPlane, Vec3{0.0f, 0.03f, 0.0f}, Vec3{1.0f},
          Color{0.3f, 0.85f, 0.45f});
    auto* pad = drop->AddComponent<InteractablePlate>();
    pad->size = layout.dropZoneSize;
    pad->plateColor = Color{0.3f, 0.85f, 0.45f};
    auto* dropZone = drop->AddComponent<StorageController>();
    dropZone->storage = plate;
    dropZone->usersLayer = (1u << ConstantManager::LAYER_PLAYER) | (1u << ConstantManager::LAYER_WAITER);
    auto* station = drop->AddComponent<WaiterService>();
    station->Waiter_Job_Type = Waiter_Job_Type::SERVING_JOB;
    station->waiter_Service_Resouce_Type = kDishKind;
    station->servicePoint = Waiter_ServicePoint{&drop->transform(), plate};

    Customer_ServicePoint point;
    point.outputController = standZone;
    point.inputController = dropZone;
    point.activeOns.emplace_back(eating);
    service.servicePoints.push_back(std::move(point));
    (index == 0 ? chairs.left_Storage_Controller : chairs.right_Storage_Controller) = dropZone;
}

void BuildTable(GameObject& root, const TableLayout& layout) {
    root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::CUSTOMER_TABLE;
    Shape(root.transform(), "Top", engine::PrimitiveType::kCylinder, Vec3{0.0f, 0.75f, 0.0f},
          Vec3{1.5f, 0.08f, 1.1f}, layout.color);
    Shape(root.transform(), "Leg", engine::PrimitiveType::kCylinder, Vec3{0.0f, 0.37f, 0.0f},
          Vec3{0.2f, 0.37f, 0.2f}, Shade(layout.color, 0.7f));
    // The table top keeps walkers off (the chairs do not: customers stand at them).
    GameObject* block = Child(root.transform(), "Obstacle", Vec3{0.0f, 0.5f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->SetSize(Vec3{1.4f, 1.0f, 1.0f});
    block->AddComponent<engine::NavMeshObstacle>();
    GameObject* waiting = Child(root.transform(), "WaitingPoint", layout.waitingPoint);
    waiting->transform().SetLocalEulerAngles(Vec3{0.0f, 180.0f, 0.0f});

    auto* service = root.AddComponent<CustomerService>();
    service->serviceType = ServiceType::GREEN_DRINK;
    service->service_Idle_Animation = Customer_Activity::SITTING_IDLE;
    service->service_Activity_Animation = Customer_Activity::SITTING_DRINKING;
    service->waitingPoint = &waiting->transform();
    service->serviceIcon = engine::SpriteLibrary::Get("dish");
    service->serviceTimeGap = layout.serviceTimeGap;
    auto* chairs = root.AddComponent<ChairTable_Controller>();
    for (std::size_t i = 0; i < layout.seats.size(); ++i) BuildSeat(root, *service, *chairs, layout, i);
}

void BuildWaiterStation(GameObject& root, const WaiterTuning& tuning) {
    root.AddComponent<RestaurantObject>()->type = Restaurant_Object_Type::JUICE_STATION;
    Shape(root.transform(), "Podium", engine::PrimitiveType::kCylinder, Vec3{0.0f, 0.5f, 0.0f},
          Vec3{0.9f, 0.5f, 0.9f}, tuning.color);
    Shape(root.transform(), "Bell", engine::PrimitiveType::kSphere, Vec3{0.0f, 1.1f, 0.0f},
          Vec3{0.4f, 0.25f, 0.4f}, Color{1.0f, 0.8f, 0.2f});
    GameObject* block = Child(root.transform(), "Obstacle", Vec3{0.0f, 0.5f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->SetSize(Vec3{0.9f, 1.0f, 0.9f});
    block->AddComponent<engine::NavMeshObstacle>();
    root.AddComponent<Waiter_Unlocker>();
}

// Waiters take dishes from a kitchen's output: every kitchen built carries a pick-up station.
void AddPickUpStationToKitchens() {
    const engine::Template* kitchen = engine::Resources::Load(kKitchenTemplate);
    if (!kitchen) return;
    auto buildKitchen = kitchen->build;
    const std::string tag = kitchen->tag;
    engine::Resources::Register(engine::Template{kKitchenTemplate, [buildKitchen](GameObject& root) {
        buildKitchen(root);
        auto* converter = root.GetComponent<ResourceConverter>();
        if (!converter || !converter->outputStorage || !converter->outputStorageController) return;
        GameObject* pickUp = GameObject::Create("Waiter_PickUp", &root.transform());
        pickUp->transform().SetPosition(converter->outputStorageController->transform().position());
        auto* station = pickUp->AddComponent<WaiterService>();
        station->Waiter_Job_Type = Waiter_Job_Type::CARRYING_JOB;
        station->waiter_Service_Resouce_Type = kDishKind;
        station->servicePoint = Waiter_ServicePoint{&pickUp->transform(), converter->outputStorage};
    }, tag});
}

// Waiters with nowhere to put what they carry empty their hands into the trash.
void AddTrashStations(WaiterManager& manager) {
    for (Trash* trash : GameObject::FindObjectsOfType<Trash>(true)) {
        StorageController* zone = trash->StorageController;
        if (!zone || !zone->storage) continue;
        auto* station = trash->gameObject().AddComponent<WaiterService>();
        station->Waiter_Job_Type = Waiter_Job_Type::SERVING_JOB;
        station->servicePoint = Waiter_ServicePoint{&zone->transform(), zone->storage};
        manager.trashCans.emplace_back(&trash->gameObject());
    }
}

void BuildFirstCashPile(const Asset& asset) {
    const json& pile = asset.At(asset.root(), "firstCashPile", "");
    const std::string where = "/firstCashPile";
    GameObject* go = GameObject::Create("InitilaCash");
    go->transform().SetPosition(asset.Point(pile, "position", where));
    const int notes = asset.Whole(pile, "notes", where);
    for (int i = 0; i < notes; ++i) {
        const float angle = static_cast<float>(i) * 37.0f;
        GameObject* note = Shape(go->transform(), "Note_" + std::to_string(i), engine::PrimitiveType::kBox,
                                 Vec3{0.0f, 0.06f * static_cast<float>(i), 0.0f}, Vec3{0.8f, 0.05f, 0.4f},
                                 Color{0.35f, 0.75f, 0.35f});
        note->transform().SetLocalEulerAngles(Vec3{0.0f, angle, 0.0f});
    }
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(Vec3{1.4f, 2.0f, 1.4f});
    trigger->SetIsTrigger(true);
    auto* outline = go->AddComponent<engine::Outline>();
    auto* cash = go->AddComponent<InitilaCash>();
    cash->outline = outline;
    cash->rotateSpeed = asset.Number(pile, "rotateSpeed", where);
    cash->updownSpeed = asset.Number(pile, "updownSpeed", where);
    cash->upDownLimit = asset.Number(pile, "upDownLimit", where);
}

void BuildGreeter(const Asset& asset) {
    const json& greeter = asset.At(asset.root(), "greeter", "");
    GameObject* go = GameObject::Create("Cashier");
    go->transform().SetPosition(asset.Point(greeter, "position", "/greeter"));
    GameObject* model = Child(go->transform(), "Model");
    Shape(model->transform(), "Body", engine::PrimitiveType::kCapsule, Vec3{0.0f, 0.8f, 0.0f},
          Vec3{0.6f, 0.8f, 0.5f}, Color{0.95f, 0.85f, 0.3f});
    Shape(model->transform(), "Head", engine::PrimitiveType::kSphere, Vec3{0.0f, 1.7f, 0.0f}, Vec3{0.45f},
          Color{0.98f, 0.82f, 0.68f});
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetController(GreeterAnimator());
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(Vec3{3.0f, 2.0f, 3.0f});
    trigger->SetCenter(Vec3{0.0f, 1.0f, 0.0f});
    trigger->SetIsTrigger(true);
    go->AddComponent<Cashier>()->anim = anim;
}

void BuildTutorial(const Asset& asset) {
    const json& node = asset.At(asset.root(), "tutorial", "");
    const std::string where = "/tutorial";
    GameObject* go = GameObject::Create("Restaurant_Tutorial");
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = asset.Number(node, "lineWidth", where);
    line->startColor = line->endColor = asset.Colour(node, "color", where);
    line->SetPositionCount(2);
    GameObject* sail = GameObject::Create("Tutorial_SailPoint");
    sail->transform().SetPosition(asset.Point(node, "sailPoint", where));
    auto* tutorial = go->AddComponent<Restaurant_Tutorial>();
    tutorial->tutorialRenderer = line;
    tutorial->sailPoint = &sail->transform();
    auto site = [&](const char* key) -> ObjectBuilder* {
        const std::string name = asset.Name(node, key, where);
        GameObject* found = GameObject::Find(name);
        ObjectBuilder* builder = found ? found->GetComponent<ObjectBuilder>() : nullptr;
        if (!builder) {
            for (ObjectBuilder* b : GameObject::FindObjectsOfType<ObjectBuilder>(true)) {
                if (b->gameObject().name() == name) builder = b;
            }
        }
        if (!builder) asset.Fail(where + "/" + key, "names no building site: " + name);
        return builder;
    };
    tutorial->firstKitchenBuilder = site("firstKitchenSite");
    tutorial->firstTableBuilder = site("firstTableSite");
}

CustomerTuning ReadCustomers(const Asset& asset, const json& node) {
    const std::string where = "/customers";
    CustomerTuning t;
    t.speed = asset.Number(node, "speed", where);
    t.maximumWaitingTimeForService = asset.Number(node, "maximumWaitingTimeForService", where);
    t.thinkingTimeForOrder = asset.Number(node, "thinkingTimeForOrder", where);
    t.timeForTakingService = asset.Number(node, "timeForTakingService", where);
    t.maximumQueueWaitingTime = asset.Number(node, "maximumQueueWaitingTime", where);
    const json& skins = asset.At(node, "skins", where);
    if (!skins.is_array() || skins.empty()) asset.Fail(where + "/skins", "must list at least one colour");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        json wrapper = {{"c", skins[i]}};
        t.skins.push_back(asset.Colour(wrapper, "c", where + "/skins/" + std::to_string(i)));
    }
    return t;
}

TableLayout ReadTable(const Asset& asset) {
    const std::string where = "/table";
    const json& node = asset.At(asset.root(), "table", "");
    TableLayout t;
    t.serviceTimeGap = asset.Number(node, "serviceTimeGap", where);
    t.dropZoneSize = asset.Size(node, "dropZoneSize", where);
    t.waitingPoint = asset.Point(node, "waitingPoint", where);
    t.color = asset.Colour(node, "color", where);
    const json& seats = asset.At(node, "seats", where);
    if (!seats.is_array() || seats.size() != 2) asset.Fail(where + "/seats", "must list the two seats");
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const std::string at = where + "/seats/" + std::to_string(i);
        t.seats.push_back(SeatLayout{asset.Point(seats[i], "stand", at), asset.Number(seats[i], "facing", at),
                                     asset.Point(seats[i], "plate", at), asset.Point(seats[i], "dropZone", at)});
    }
    return t;
}

WaiterTuning ReadWaiters(const Asset& asset, const json& node) {
    const std::string where = "/waiters";
    WaiterTuning t;
    t.speed = asset.Number(node, "speed", where);
    t.handCapacity = asset.Whole(node, "handCapacity", where);
    if (t.handCapacity < 1) asset.Fail(where + "/handCapacity", "must be at least 1");
    t.maximumRestingTime = asset.Number(node, "maximumRestingTime", where);
    t.maximumWaitingTime = asset.Number(node, "maximumWaitingTime", where);
    t.color = asset.Colour(node, "color", where);
    return t;
}

GameObject* Marker(const std::string& name, const Vec3& at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    return go;
}

}  // namespace

ServiceTuning ReadServiceTuning(const std::string& path) {
    const Asset asset(path);
    return ServiceTuning{ReadCustomers(asset, asset.At(asset.root(), "customers", "")), ReadTable(asset),
                         ReadWaiters(asset, asset.At(asset.root(), "waiters", ""))};
}

void RegisterServiceTemplates(const ServiceTuning& tuning, const std::vector<Recipe_Data>& recipes) {
    // Pooled templates carry their own tag: the pool shares stored objects by it.
    engine::Resources::Register({kWaiterMarkerTemplate, [](GameObject&) {}, kWaiterMarkerTemplate});
    engine::Resources::Register(
        {kCustomerTemplate, [c = tuning.customers](GameObject& go) { BuildCustomer(go, c); }, kCustomerTemplate});
    engine::Resources::Register({kWaiterTemplate,
                                 [w = tuning.waiters, recipes](GameObject& go) { BuildWaiter(go, w, recipes); },
                                 kWaiterTemplate});
    engine::Resources::Register({kTableTemplate, [t = tuning.table](GameObject& go) { BuildTable(go, t); }});
    engine::Resources::Register(
        {kWaiterStationTemplate, [w = tuning.waiters](GameObject& go) { BuildWaiterStation(go, w); }});
}

void BuildRestaurantService(const RestaurantFloorShell& shell) {
    const std::string path = AssetPath(kAssetFile);
    const Asset asset(path);
    const json& root = asset.root();
    const json& customersNode = asset.At(root, "customers", "");
    const json& waitersNode = asset.At(root, "waiters", "");
    RegisterServiceTemplates(ReadServiceTuning(path),
                             shell.gameManager ? shell.gameManager->recipe_Datas : std::vector<Recipe_Data>{});
    AddPickUpStationToKitchens();

    GameObject* customerManagerObject = GameObject::Create("CustomerManager");
    auto* customerManager = customerManagerObject->AddComponent<CustomerManager>();
    customerManager->customerPrefab = engine::Resources::Load(kCustomerTemplate);
    customerManager->timeLimit_For_Customer_Balance_On_Club =
        asset.Number(customersNode, "timeLimit_For_Customer_Balance_On_Club", "/customers");
    GameObject* spawnPoints = GameObject::Create("Customer_SpawnPoints");
    const json& points = asset.At(customersNode, "spawnPoints", "/customers");
    if (!points.is_array() || points.empty()) asset.Fail("/customers/spawnPoints", "must list at least one point");
    for (std::size_t i = 0; i < points.size(); ++i) {
        json wrapper = {{"p", points[i]}};
        Marker("SpawnPoint_" + std::to_string(i),
               asset.Point(wrapper, "p", "/customers/spawnPoints/" + std::to_string(i)), &spawnPoints->transform());
    }
    customerManager->spawnPointsHolder = spawnPoints;
    customerManager->exitPoint = Marker("Customer_Exit", asset.Point(customersNode, "exitPoint", "/customers"));

    GameObject* waiterManagerObject = GameObject::Create("WaiterManager");
    auto* waiterManager = waiterManagerObject->AddComponent<WaiterManager>();
    waiterManager->waiterPrefab = engine::Resources::Load(kWaiterTemplate);
    waiterManager->spawnPointHolder = Marker("Waiter_SpawnPoint", asset.Point(waitersNode, "spawnPoint", "/waiters"));
    GameObject* rest = Marker("Waiter_RestSpot", asset.Point(waitersNode, "restSpot", "/waiters"));
    Shape(rest->transform(), "Bench", engine::PrimitiveType::kBox, Vec3{0.0f, 0.25f, 0.9f}, Vec3{1.8f, 0.5f, 0.5f},
          Color{0.55f, 0.35f, 0.2f});
    waiterManager->restInPeacePoint = rest;
    AddTrashStations(*waiterManager);

    BuildFirstCashPile(asset);
    BuildGreeter(asset);
    BuildTutorial(asset);
    GameObject::Create("ServiceCounters")->AddComponent<ServiceCounters>();
}

}  // namespace game

#pragma once
// Kitchen_Controller: a station that cooks one recipe at a time. Stepping onto a free, empty
// kitchen opens the menu; an assignment sets the kinds its converter takes and makes; the
// converter has it released when every ordered dish is out.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/recipe_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

namespace game {

class ResourceConverter;

class Kitchen_Controller : public ZorvikBehaviour {
public:
    Kitchen_Data kitchenData;
    engine::Image* cookingImage = nullptr;
    engine::GameObject* arrow3D = nullptr;
    ResourceConverter* converter = nullptr;
    engine::Ref<engine::GameObject> currentUser;
    bool firstTimeUnlock = true;
    bool checkingPlayerToExit = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnGameInitializing() override;
    void OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) override;
    void OnKitchenRelease(Kitchen_Controller* kitchenController) override;

    void Update_Status();
    // Fish of the current order not yet handed over; 0 while the kitchen is free.
    int Fish_To_Hand_Over() const;
    // Puts a fish handed over for the order into the input storage. False, with nothing
    // changed, when the order needs no more fish or the storage cannot take it.
    bool Hand_Over_Fish(engine::Transform& fish);
    engine::Routine Make_Kitchen_Ready_For_Taking_Order();

private:
    void InputStorageChanged(engine::GameObject* item);
    void OutputStorageChanged(engine::GameObject* item);
    void ShowZone(bool input, bool shown);

    engine::EventToken inputToken_ = 0;
    engine::EventToken outputToken_ = 0;
};

// The station records carry no fields yet.
struct Juice_Station_Data {};
struct Olive_Station_Data {};

// Stations that sit on the floor with their data and no behaviour of their own.
class Juice_Station_Controller : public ZorvikBehaviour {
public:
    Juice_Station_Data data;
};

class Olive_Station_Controller : public ZorvikBehaviour {
public:
    Olive_Station_Data data;
};

}  // namespace game

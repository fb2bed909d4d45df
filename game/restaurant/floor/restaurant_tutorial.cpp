#include "game/restaurant/floor/restaurant_tutorial.h"

#include "engine/render/line_renderer.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/restaurant_player.h"

namespace game {

namespace {

constexpr float kLineHeight = 0.1f;

bool Done(const char* key) {
    return StoredSettings::GetBool(key, false);
}

engine::Transform* TransformOf(const engine::Ref<ObjectBuilder>& site) {
    return site ? &site->transform() : nullptr;
}

}  // namespace

void Restaurant_Tutorial::Awake() {
    ZorvikBehaviour::Awake();
    firstKitchen = engine::GameObject::Create("Frist_Kitchen");
    firstTable = engine::GameObject::Create("Frist_Table");
}

engine::Transform* Restaurant_Tutorial::ChooseTarget() const {
    if (!Done(ConstantManager::UNLOCK_kITCHEN_DONE)) return TransformOf(firstKitchenBuilder);
    if (!Done(ConstantManager::UNLOCK_TABLE_DONE)) return TransformOf(firstTableBuilder);
    if (!Done(ConstantManager::SET_KITCHEN_MENU) || !Done(ConstantManager::TAKE_SUSHI_DONE)) {
        return firstKitchen ? &firstKitchen->transform() : nullptr;
    }
    if (!Done(ConstantManager::SERVE_CUSTOMER))
        return firstTable ? &firstTable->transform() : nullptr;
    if (!Done(ConstantManager::GO_FOR_FISHING_AGAIN)) return sailPoint;
    return tutorialTarget;
}

void Restaurant_Tutorial::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED || !tutorialRenderer) return;
    tutorialTarget = ChooseTarget();
    GameManager* manager = gm.Get();
    if (!tutorialTarget || !manager || !manager->restaurantPlayer) return;
    const engine::Vec3 from = manager->restaurantPlayer->transform().position();
    const engine::Vec3 to = tutorialTarget->position();
    tutorialRenderer->SetPositionCount(2);
    tutorialRenderer->SetPosition(0, engine::Vec3{from.x, kLineHeight, from.z});
    tutorialRenderer->SetPosition(1, engine::Vec3{to.x, kLineHeight, to.z});
}

void Restaurant_Tutorial::OnRestaurantObjectBuild(RestaurantObject* restaurantObject) {
    ZorvikBehaviour::OnRestaurantObjectBuild(restaurantObject);
    const engine::Vec3 at = restaurantObject->transform().position();
    if (restaurantObject->type == Restaurant_Object_Type::KITCHEN && firstKitchen) {
        firstKitchen->transform().SetPosition(at + kitchenMarkerOffset);
    } else if (restaurantObject->type == Restaurant_Object_Type::CUSTOMER_TABLE && firstTable) {
        firstTable->transform().SetPosition(at + tableMarkerOffset);
    }
}

void Restaurant_Tutorial::OnCompleteABuilder(ObjectBuilder* objectBuilder) {
    ZorvikBehaviour::OnCompleteABuilder(objectBuilder);
    if (objectBuilder == firstKitchenBuilder.Get()) {
        StoredSettings::SetBool(ConstantManager::UNLOCK_kITCHEN_DONE, true);
    } else if (objectBuilder == firstTableBuilder.Get()) {
        StoredSettings::SetBool(ConstantManager::UNLOCK_TABLE_DONE, true);
    }
}

void Restaurant_Tutorial::OnKitchenAssign(Kitchen_Controller* kitchenController,
                                          Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    StoredSettings::SetBool(ConstantManager::SET_KITCHEN_MENU, true);
}

void Restaurant_Tutorial::OnKitchenRelease(Kitchen_Controller* kitchenController) {
    ZorvikBehaviour::OnKitchenRelease(kitchenController);
    StoredSettings::SetBool(ConstantManager::TAKE_SUSHI_DONE, true);
}

void Restaurant_Tutorial::OnTakenCustomerService(CustomerController* customerController,
                                                 CustomerService* customerService) {
    ZorvikBehaviour::OnTakenCustomerService(customerController, customerService);
    StoredSettings::SetBool(ConstantManager::SERVE_CUSTOMER, true);
}

}  // namespace game

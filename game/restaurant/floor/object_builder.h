#pragma once
// ObjectBuilder: a building site. The player pays it dollar notes one by one; when the last note
// lands the site creates its restaurant object, flattens away and opens the sites that follow.
// Its progress is kept per site in the save record, so a half-paid site keeps what was paid and
// a finished site rebuilds its object on every load.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/gameplay_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class AudioSource;
class Collider;
class Text;
}  // namespace engine

namespace game {

class RestaurantObject;
class Storage;

class ObjectBuilder : public ZorvikBehaviour {
public:
    // Designer-set.
    bool focusCamera_OnSelf = false;
    bool focusCamera_OnOutput = false;
    std::vector<engine::Ref<ObjectBuilder>> nextObjectBuilder;  // a site may be gone by then
    std::string title;  // what it builds, as its label names it ("Kitchen")
    engine::Text* dollarText = nullptr;
    Storage* storage = nullptr;
    const engine::Template* outputPrefab = nullptr;
    engine::GameObject* blockageArea = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::Transform* outputPoint = nullptr;
    int total3DMoneyNeeded = 10;
    int per3DMoneyValue = 10;
    engine::AudioSource* buildSound = nullptr;  // played when the site completes

    // Run-time.
    engine::Ref<engine::GameObject> interactingObject;
    Object_Builder_Data object_Builder_Data;
    std::vector<engine::Collider*> colliders;

    void OnEnable() override;
    void OnDisable() override;
    void OnGameDataLoad() override;
    void OnCompleteABuilder(ObjectBuilder* objectBuilder) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void ProccessInput(engine::GameObject* obj);
    engine::GameObject* Produce_Restaurant_Output();
    void Unlock_This_Item();

    // The money still to pay, as the label shows it.
    long long RemainingPrice() const;

private:
    void ResourceUpdate(engine::GameObject* item);
    void ShowRemainingPrice();
    void SaveProgress();

    engine::EventToken resourceToken_ = 0;
};

}  // namespace game

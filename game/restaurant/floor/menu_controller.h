#pragma once
// Menu_Controller: the recipe menu of a kitchen. It lists every recipe of the catalogue with the
// stock of its fish, those with fish first, and opens and closes with a scale animation. The
// entries are built once for the catalogue and filled in anew at each opening.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

class Menu_Controller : public ZorvikBehaviour {
public:
    engine::GameObject* menuUIView = nullptr;
    engine::GameObject* inputBlocker = nullptr;
    engine::Transform* recipeUIHolder = nullptr;
    const engine::Template* receipeUIPrefab = nullptr;
    int hasFishCount = 0;
    engine::AudioSource* openSound = nullptr;

    void OnRestaurantMenuOpen(Kitchen_Controller* kitchen_Controller) override;
    void OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) override;
    void CloseMenu();

    bool IsOpen() const { return menuUIView && menuUIView->activeSelf(); }

private:
    // One entry per catalogue recipe, built at the first opening (again if the count changes).
    void BuildEntries(std::size_t count);

    std::vector<engine::Ref<engine::GameObject>> entries_;
};

}  // namespace game

#pragma once
// LoadingBar: a bar that fills as the scene being loaded is built, for the loading screen.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class LoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;  // a filled image: its fill amount shows the share built

    void Update() override;
};

}  // namespace game

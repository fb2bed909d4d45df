#pragma once
// StackLayout: places the active children of an interface element in rows of `columns`, in
// sibling order, each `cellSize` big with `spacing` between them, from the top-left corner.
// With `fit` set, that element (a panel around the items) takes the rows' height plus
// `fitExtra`, at least `fitMin`.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace game {

class StackLayout : public engine::Behaviour {
public:
    int columns = 1;
    engine::Vec2 cellSize{400.0f, 100.0f};
    engine::Vec2 spacing{10.0f, 10.0f};
    engine::Vec2 padding{10.0f, 10.0f};
    engine::Ref<engine::RectTransform> fit;
    float fitExtra = 0.0f;
    float fitMin = 0.0f;

    void LateUpdate() override;
    // Places the children now (the layout also runs after every frame).
    void Arrange();
};

}  // namespace game

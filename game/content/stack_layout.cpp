/*
 * Lays out child elements in a grid from scratch on every late update, so children that were
 * added, hidden or reordered fall into place without any notification.
 */
#include "game/content/stack_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void StackLayout::LateUpdate() {
    Arrange();
}

void StackLayout::Arrange() {
    int index = 0;
    // Guards the division and remainder below against a column count of zero or less.
    const int perRow = columns < 1 ? 1 : columns;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& go = child->gameObject();
        auto* rt = go.GetComponent<engine::RectTransform>();
        // Skipped children don't advance the index, so they leave no gap.
        if (!rt || !go.activeSelf() || go.IsDestroying()) continue;
        const int column = index % perRow;
        const int row = index / perRow;
        rt->SetAnchors(engine::Vec2{0.0f, 1.0f}, engine::Vec2{0.0f, 1.0f});
        rt->SetPivot(engine::Vec2{0.0f, 1.0f});
        rt->SetSizeDelta(cellSize);
        // With the default sizes and two columns, index 3 is column 1, row 1: x = 10 + 410 = 420,
        // y = -10 - 110 = -120.
        rt->SetAnchoredPosition(engine::Vec2{padding.x + column * (cellSize.x + spacing.x),
                                             -padding.y - row * (cellSize.y + spacing.y)});
        ++index;
    }
    if (fit) {
        // Rounds up: five items in two columns make three rows.
        const int rows = (index + perRow - 1) / perRow;
        const float height = 2.0f * padding.y + static_cast<float>(rows) * cellSize.y +
                             static_cast<float>(rows > 0 ? rows - 1 : 0) * spacing.y;
        fit->SetSizeDelta(engine::Vec2{fit->sizeDelta().x, std::max(fitMin, height + fitExtra)});
    }
}

}  // namespace game

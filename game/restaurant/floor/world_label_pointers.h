#pragma once
// WorldLabelPointers: arrows at the edge of the safe area that point at world labels that are
// away (a building site the camera does not show), nearest to the cook first, each with the
// label's caption beside it. They show only while the cook is on the screen and no panel is
// open. Runs after the labels are laid out.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class WorldLabel;

class WorldLabelPointers : public ZorvikBehaviour {
public:
    static constexpr int ExecutionOrder() { return 10001; }

    // Designer-set: one entry per pointer that may show at once.
    struct Pointer {
        engine::Ref<engine::RectTransform> root;   // a pill holding the caption
        engine::Ref<engine::RectTransform> arrow;  // a child that points up as built
        engine::Ref<engine::Text> caption;
    };
    std::vector<Pointer> pointers;

    void LateUpdate() override;

    // The label each pointer points at this frame (empty for a hidden pointer).
    const std::vector<engine::Ref<WorldLabel>>& Targets() const { return targets_; }

private:
    bool Showing() const;

    std::vector<engine::Ref<WorldLabel>> targets_;
    // Each frame's working lists and caption, kept so a frame allocates nothing.
    std::vector<WorldLabel*> away_;
    std::vector<engine::Rect> taken_;
    std::string caption_;
};

}  // namespace game

#pragma once
// Outline: a highlight drawn around the mesh renderers of its object and its children.
// Switching the behaviour off removes the highlight.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/active_set.h"

namespace engine {

class Outline : public Behaviour {
public:
    Color color{1.0f, 0.85f, 0.2f, 1.0f};
    float width = 4.0f;  // screen pixels of the reference frame

    static const std::vector<Outline*>& Visible() { return Registry().items(); }
    void OnEnable() override { Registry().Add(this); }
    void OnDisable() override { Registry().Remove(this); }

private:
    friend class ActiveSet<Outline>;
    static ActiveSet<Outline>& Registry();
    std::size_t active_slot_ = ActiveSet<Outline>::kNone;
};

}  // namespace engine

#pragma once
// Pointer events of the interface. A component that also derives from PointerHandler receives
// the events of the top-most element under the pointer that lies on its object or below it
// (the nearest such handler up the hierarchy wins).
//
// Down: the press began over it. Drag: the pointer moved while the press it got goes on. Up:
// that press ended (wherever the pointer is). Click: the press ended over the same handler.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
    Vec2 position{0.0f};       // reference frame
    Vec2 pressPosition{0.0f};  // where the press began
    Vec2 delta{0.0f};          // movement since the last event of this press
    int button = 0;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
    virtual void OnDrag(const PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
    virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
};

// Pointer events as engine events, for wiring without a class of one's own.
class PointerEvents : public Behaviour, public PointerHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onClick;

    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Publish(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Publish(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Publish(e); }
    void OnPointerClick(const PointerEventData& e) override { onClick.Publish(e); }
};

}  // namespace engine

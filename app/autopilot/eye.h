#pragma once
// Eye: fills a Sight from the scene as it is drawn. It looks only at what is on the screen:
// objects that are active and drawn, projected through the main camera into the frame, their
// names, tags and labels, and the interface elements that are shown (faded-out panels are not
// seen, covered buttons cannot be pressed). It reads no game component and calls no game code.
#include "app/autopilot/sight.h"

namespace app {

class Eye {
public:
    Sight Look(double time) const;
};

}  // namespace app

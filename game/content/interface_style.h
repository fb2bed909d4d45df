#pragma once
// The interface's one look, shared by the floor's and the dive's screens: the palette they
// draw with. Text colours are picked to read on the surfaces they sit on (dark ink on the light
// cards, paper and gold on the dark panels) with a contrast of at least 4.5:1.
#include "engine/core/math.h"

namespace game::content::style {

using engine::Color;

// Surfaces.
inline const Color kPanel{0.16f, 0.2f, 0.3f, 0.96f};  // dark panels and pills
inline const Color kCard{0.98f, 0.95f, 0.88f, 1.0f};  // light cards on the panels
// Text.
inline const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};   // on light cards
inline const Color kPaper{1.0f, 0.98f, 0.94f, 1.0f};  // on dark panels and buttons
inline const Color kGold{1.0f, 0.85f, 0.3f, 1.0f};    // titles and names on dark panels
// Buttons.
inline const Color kGreen{0.3f, 0.78f, 0.36f, 1.0f};
inline const Color kGrey{0.62f, 0.62f, 0.64f, 1.0f};

}  // namespace game::content::style

#pragma once
// The interface's one look, shared by the floor's and the dive's screens: the palette they
// draw with. Text colours are picked to read on the surfaces they sit on (dark ink on the light
// cards, paper and gold on the dark panels) with a contrast of at least 4.5:1; a label on a
// bright button or over the 3D scene gets the dark outline, which it then stands out from.
// Text is never smaller than kMinText, 12 points on a 360-point-wide phone.
#include "engine/core/math.h"

namespace game::content::style {

using engine::Color;

// Surfaces.
inline const Color kPanel{0.16f, 0.2f, 0.3f, 0.96f};  // dark panels and pills
inline const Color kSheet{0.07f, 0.2f, 0.3f, 0.92f};  // the dive's panels, a sea-blue dark
inline const Color kCard{0.98f, 0.95f, 0.88f, 1.0f};  // light cards on the panels
// Text.
inline const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};     // on light cards
inline const Color kPaper{1.0f, 0.98f, 0.94f, 1.0f};    // on dark panels and buttons
inline const Color kGold{1.0f, 0.85f, 0.3f, 1.0f};      // titles and names on dark panels
inline const Color kCoin{1.0f, 0.82f, 0.2f, 1.0f};      // the coin beside money
inline const Color kOutline{0.08f, 0.1f, 0.14f, 1.0f};  // round labels on bright colours
// On the light cards: a level's badge, and a strip for the pure red prices of a recipe level.
inline const Color kLevel{0.36f, 0.16f, 0.62f, 1.0f};
inline const Color kNight{0.02f, 0.02f, 0.03f, 1.0f};
// Buttons: bright while they can be pressed, a darker slate grey (paper labels still read on
// it) while they cannot.
inline const Color kGreen{0.3f, 0.78f, 0.36f, 1.0f};
inline const Color kDisabled{0.42f, 0.44f, 0.48f, 1.0f};
inline const Color kSurface{0.95f, 0.55f, 0.2f, 1.0f};
// Warnings.
inline const Color kDanger{0.8f, 0.15f, 0.12f, 1.0f};
inline const Color kWarn{0.78f, 0.35f, 0.05f, 1.0f};
inline const Color kCaution{0.6f, 0.42f, 0.02f, 1.0f};
// Pictures of things that are not there yet (a locked recipe, a fish not in stock).
inline const Color kGrey{0.62f, 0.62f, 0.64f, 1.0f};

inline constexpr float kMinText = 36.0f;  // reference pixels

}  // namespace game::content::style

#pragma once
// How the menu and upgrade panels open and close: a quick scale, with a blocker inside the panel
// swallowing presses while it moves. Each call first stops the other's animation, so a quick
// step in and out never lets a closing animation hide a panel that was just opened.
namespace engine {
class GameObject;
}

namespace game {

inline constexpr float kPanelSeconds = 0.25f;

// Shows the panel from scale zero and grows it; the blocker goes when it is fully open.
void OpenPanel(engine::GameObject& view, engine::GameObject& blocker);
// Shrinks the panel to nothing and hides it.
void ClosePanel(engine::GameObject& view, engine::GameObject& blocker);

}  // namespace game

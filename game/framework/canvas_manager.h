#pragma once
// CanvasManager: a modal message box that pauses play, and an animated pointing hand for
// tutorials. It lives on the locator.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CanvasManager : public ZorvikBehaviour {
public:
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::GameObject> tutorialHand;

    bool isTutorialShowing = false;
    float handSpeed = 0.0f;
    engine::Vec3 handStartPoint{0.0f};
    engine::Vec3 handEndPoint{0.0f};
    std::vector<engine::Vec3> path;
    int nextEndPointIndex = 0;
    std::function<void()> action;  // called at the end of each pass of the hand

    // Hides the message panel and the hand.
    void Awake() override;
    // Moves the hand along its path.
    void FixedUpdate() override;

    // Pauses play and shows the box; ignored while the cached state is already paused.
    void ShowMessage(const std::string& title, const std::string& body);
    // Bound to the OK button: hides the box and unpauses.
    void OnMessageOkPress();

    // A request while the hand is showing is ignored unless overrideValues is true.
    void Show_TutorialHand(engine::Vec3 screenStartPoint, engine::Vec3 screenEndPoint,
                           float handSpeed, bool overrideValues, std::function<void()> action = {});
    void Show_TutorialHand(std::vector<engine::Vec3> path, float handSpeed, bool overrideValues,
                           std::function<void()> action = {});
    void TutorialHide();

private:
    // The hand's place: its screen position when it is an interface element (the points are
    // then screen points), else its world position.
    engine::Vec3 HandPosition() const;
    void PlaceHand(engine::Vec3 point);
};

}  // namespace game

/*
 * Drives the message box and the tutorial hand. The box asks the game manager to pause when shown
 * and to unpause on OK. Show_TutorialHand stores a path and its first target, and FixedUpdate then
 * walks the hand from point to point, calls the action after the last one and starts again from
 * the first, until TutorialHide clears isTutorialShowing.
 */
#include "game/framework/canvas_manager.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/zorvik_manager.h"

namespace game {

void CanvasManager::Awake() {
    ZorvikBehaviour::Awake();
    if (messagePanel) messagePanel->SetActive(false);
    if (tutorialHand) tutorialHand->SetActive(false);
}

void CanvasManager::ShowMessage(const std::string& titleText, const std::string& bodyText) {
    if (gameState == GameState::GAME_PLAY_PAUSED) return;
    // Set at once, so a second box in the same frame is ignored too.
    gameState = GameState::GAME_PLAY_PAUSED;
    if (gameManager) gameManager->ChangeGameState(GameState::GAME_PLAY_PAUSED);
    if (title) title->SetText(titleText);
    if (body) body->SetText(bodyText);
    if (messagePanel) messagePanel->SetActive(true);
}

void CanvasManager::OnMessageOkPress() {
    if (messagePanel) messagePanel->SetActive(false);
    if (gameManager) gameManager->ChangeGameState(GameState::GAME_PLAY_UNPAUSED);
}

void CanvasManager::Show_TutorialHand(engine::Vec3 screenStartPoint, engine::Vec3 screenEndPoint,
                                      float speed, bool overrideValues,
                                      std::function<void()> onPass) {
    Show_TutorialHand(std::vector<engine::Vec3>{screenStartPoint, screenEndPoint}, speed,
                      overrideValues, std::move(onPass));
}

void CanvasManager::Show_TutorialHand(std::vector<engine::Vec3> points, float speed,
                                      bool overrideValues, std::function<void()> onPass) {
    if (isTutorialShowing && !overrideValues) return;
    // Both checks come before any member changes, so a rejected request leaves the running path as
    // it was.
    if (points.size() < 2) return;  // a hand needs somewhere to go
    path = std::move(points);
    handSpeed = speed;
    action = std::move(onPass);
    nextEndPointIndex = 1;
    handStartPoint = path[0];
    handEndPoint = path[1];
    if (tutorialHand) {
        PlaceHand(handStartPoint);
        tutorialHand->SetActive(true);
    }
    isTutorialShowing = true;
}

engine::Vec3 CanvasManager::HandPosition() const {
    if (auto* rect = tutorialHand->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 p = rect->ScreenPosition();
        return {p.x, p.y, 0.0f};
    }
    return tutorialHand->transform().position();
}

// Needs tutorialHand to be set, and must pick the same space as HandPosition, since FixedUpdate
// reads a place from one and writes the next through the other.
void CanvasManager::PlaceHand(engine::Vec3 point) {
    if (auto* rect = tutorialHand->GetComponent<engine::RectTransform>()) {
        rect->SetScreenPosition({point.x, point.y});
    } else {
        tutorialHand->transform().SetPosition(point);
    }
}

void CanvasManager::TutorialHide() {
    isTutorialShowing = false;
    if (tutorialHand) tutorialHand->SetActive(false);
}

void CanvasManager::FixedUpdate() {
    if (!isTutorialShowing || !tutorialHand) return;
    const engine::Vec3 at = HandPosition();
    const engine::Vec3 toEnd = handEndPoint - at;
    const float distance = glm::length(toEnd);
    // A hand already on its target gets a zero direction instead of a division by zero, and then
    // counts as arrived below.
    const engine::Vec3 d = distance < 1e-5f ? engine::Vec3{0.0f} : toEnd / distance;
    const engine::Vec3 step = d * (handSpeed * engine::Time::FixedDeltaTime());
    // Arrival is judged on the place after the step, within 10 units. At 6 units a step, a hand 17
    // away moves to 11; the next step would leave 5, so it turns to the next point from where it
    // is.
    if (glm::length(at + step - handEndPoint) > 10.0f) {
        PlaceHand(at + step);
        return;
    }
    ++nextEndPointIndex;
    // With two points the index goes from 1 to 2, the path's size, which ends the pass; the hand
    // jumps to path[0] and aims at path[1] again.
    if (nextEndPointIndex >= static_cast<int>(path.size())) {
        if (action) action();
        if (!isTutorialShowing) return;  // the action hid the hand
        PlaceHand(path[0]);
        nextEndPointIndex = 1;
    }
    handEndPoint = path[static_cast<std::size_t>(nextEndPointIndex)];
}

}  // namespace game

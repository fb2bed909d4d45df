#pragma once
// ListPager: shows the children of `items` a page of `perPage` at a time, in sibling order, so a
// list longer than the screen stays within it. The buttons to the page before and after show
// only while there is a page that way, and the page label ("1 / 2") only while there are pages.
#include "engine/core/behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ListPager : public engine::Behaviour {
public:
    engine::Transform* items = nullptr;
    int perPage = 5;

    // The buttons that turn to the page before and after.
    void SetButtons(engine::Button* previous, engine::Button* next);
    // The label that says which page shows, shown on an object of its own (`holder`).
    void SetPageLabel(engine::Text* label, engine::GameObject* holder);
    // Shows page `page` (0 first), kept within the pages there are.
    void ShowPage(int page);
    int page() const { return page_; }
    int pages() const;

    engine::Button* previousButton() const { return previous_; }
    engine::Button* nextButton() const { return next_; }
    engine::Text* pageLabel() const { return pageLabel_; }

private:
    engine::Button* previous_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Text* pageLabel_ = nullptr;
    engine::GameObject* pageLabelHolder_ = nullptr;
    int page_ = 0;
};

}  // namespace game

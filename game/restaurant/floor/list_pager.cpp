/*
 * Splits the live child rows into pages and switches each row on or off by its position. Only the
 * current page number is remembered; rows are recounted on each call, so ShowPage must be called
 * again after rows are added or removed.
 */
#include "game/restaurant/floor/list_pager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// The children that are the list: rows being removed are no longer part of it.
template <class F>
void ForEachRow(engine::Transform& items, F f) {
    int index = 0;
    for (engine::Transform* child : items.children()) {
        // The index advances only for live rows, so a row being removed leaves no gap on a page.
        if (!child->gameObject().IsDestroying()) f(child->gameObject(), index++);
    }
}

}  // namespace

void ListPager::SetButtons(engine::Button* previous, engine::Button* next) {
    previous_ = previous;
    next_ = next;
    // The buttons are the pager's children: they go with it.
    if (previous_) previous_->onClick.Subscribe([this]() { ShowPage(page_ - 1); });
    if (next_) next_->onClick.Subscribe([this]() { ShowPage(page_ + 1); });
}

void ListPager::SetPageLabel(engine::Text* label, engine::GameObject* holder) {
    pageLabel_ = label;
    pageLabelHolder_ = holder;
}

int ListPager::pages() const {
    if (!items) return 1;
    int rows = 0;
    ForEachRow(*items, [&rows](engine::GameObject&, int) { ++rows; });
    const int per = std::max(perPage, 1);
    // Rounds up: 11 rows at 5 a page give (11 + 4) / 5 = 3 pages. An empty list still counts as
    // one page.
    return std::max(1, (rows + per - 1) / per);
}

void ListPager::ShowPage(int page) {
    // Clamping also covers a list that has shrunk: page 2 of a list now one page long becomes 0.
    page_ = std::clamp(page, 0, pages() - 1);
    const int per = std::max(perPage, 1);
    if (items) {
        ForEachRow(*items, [this, per](engine::GameObject& row, int index) {
            row.SetActive(index / per == page_);
        });
    }
    if (previous_) previous_->gameObject().SetActive(page_ > 0);
    const int count = pages();
    if (next_) next_->gameObject().SetActive(page_ + 1 < count);
    if (pageLabel_) pageLabel_->SetText(std::to_string(page_ + 1) + " / " + std::to_string(count));
    if (pageLabelHolder_) pageLabelHolder_->SetActive(count > 1);
}

}  // namespace game

/*
 * Picks one goal for the player and shows it as a line of text. Start gathers the tutorial and the
 * building sites; CurrentGoal turns their present state into a small value of step, subject and
 * price; Describe turns that value into words. Update joins the two and rewrites the text only
 * when the value differs from the one last shown. The boat and restaurant callbacks flip a flag
 * that, together with the game state, decides whether the holder is visible.
 */
#include "game/restaurant/floor/next_goal.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/label_text.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_tutorial.h"

namespace game {

void NextGoal::Start() {
    ZorvikBehaviour::Start();
    tutorial_ = engine::GameObject::FindObjectOfType<Restaurant_Tutorial>();
    // Every site of the level exists from the start, most of them hidden until their turn.
    for (ObjectBuilder* site : engine::GameObject::FindObjectsOfType<ObjectBuilder>(true)) {
        // Held as a Ref because a site destroys itself on completion, long before this list goes
        // away.
        sites_.emplace_back(site);
    }
}

NextGoal::Goal NextGoal::CurrentGoal() const {
    // The tutorial's steps while they last, as the guide line follows them.
    using Tutorial = Restaurant_Tutorial::Step;
    // With no tutorial in the scene the step counts as done, and the choice falls through to what
    // is on sale.
    switch (tutorial_ ? tutorial_->CurrentStep() : Tutorial::kDone) {
        case Tutorial::kBuildKitchen:
            return Priced(Step::kBuildKitchen, tutorial_->firstKitchenBuilder.Get());
        case Tutorial::kBuildTable:
            return Priced(Step::kBuildTable, tutorial_->firstTableBuilder.Get());
        case Tutorial::kSail:
            return {Step::kSail};
        case Tutorial::kCook:
            return {Step::kCook};
        case Tutorial::kPickUp:
            return {Step::kPickUp};
        case Tutorial::kServe:
            return {Step::kServe};
        case Tutorial::kSailAgain:
        case Tutorial::kDone:
            break;
    }
    // Then the cheapest of what is on sale: a site open in the unlock order, or a gear level.
    const ObjectBuilder* site = nullptr;
    for (const engine::Ref<ObjectBuilder>& s : sites_) {
        // Passes over a site that has been destroyed, is still hidden, or has nothing left to pay.
        if (!s || !s->gameObject().activeInHierarchy() || s->RemainingPrice() <= 0) continue;
        if (!site || s->RemainingPrice() < site->RemainingPrice()) site = s.Get();
    }
    const Gear* piece = nullptr;
    float piecePrice = 0.0f;
    for (const Gear& g : gear) {
        if (!gameplayData || !g.savedLevel || g.upgradePrices.empty()) continue;
        // A new game saves level 0: the table's first level.
        const int level =
            std::clamp(g.savedLevel(*gameplayData), 1, static_cast<int>(g.upgradePrices.size()));
        // Level 1 reads entry 0. With prices {100, 250, 0}, a saved level of 0 or 1 gives 100,
        // level 2 gives 250, and level 3 or above is held at the last entry, 0, which is skipped
        // below.
        const float price = g.upgradePrices[static_cast<std::size_t>(level - 1)];
        if (price <= 0.0f) continue;  // the top level
        if (!piece || price < piecePrice) {
            piece = &g;
            piecePrice = price;
        }
    }
    // On equal prices the site wins over the gear.
    if (site && (!piece || site->RemainingPrice() <= piecePrice)) {
        return {Step::kSite, site, site->RemainingPrice()};
    }
    if (piece) return {Step::kGear, piece, static_cast<long long>(piecePrice)};
    return {Step::kDive};
}

// Without a site the goal has no subject, which tells Describe to leave the price out.
NextGoal::Goal NextGoal::Priced(Step step, const ObjectBuilder* site) {
    return site ? Goal{step, site, site->RemainingPrice()} : Goal{step};
}

std::string NextGoal::Describe(const Goal& goal) {
    const std::string price = goal.subject ? LabelText("$", goal.price) : std::string();
    switch (goal.step) {
        case Step::kBuildKitchen:
            return goal.subject ? "Build a kitchen: " + price : "Build a kitchen";
        case Step::kBuildTable:
            return goal.subject ? "Build a table: " + price : "Build a table";
        case Step::kSail:
            return "Sail from the jetty to catch fish";
        case Step::kCook:
            return "Step on the kitchen to cook";
        case Step::kPickUp:
            return "Pick up the dishes at the kitchen";
        case Step::kServe:
            return "Serve the dishes to a customer";
        case Step::kSite:
            // The subject is an untyped pointer, so the step decides the cast: kSite must carry an
            // ObjectBuilder and kGear a Gear, as CurrentGoal pairs them.
            return "Next: " + static_cast<const ObjectBuilder*>(goal.subject)->title + " " + price;
        case Step::kGear:
            return "Upgrade the " + static_cast<const Gear*>(goal.subject)->name + ": " + price;
        case Step::kDive:
            break;
    }
    return "Dive for dearer fish, buy recipe levels";
}

std::string NextGoal::GoalText() const {
    return Describe(CurrentGoal());
}

void NextGoal::Update() {
    const bool shown = gameState == GameState::GAME_PLAY_STARTED && !atSea_;
    if (holder && holder->activeSelf() != shown) holder->SetActive(shown);
    if (!shown || !goalText) return;
    // The line is written again only when what it says changes.
    const Goal goal = CurrentGoal();
    // A part payment changes the price and so the goal: a site going from 50 to 40 gets a new
    // line.
    if (shown_ && goal == *shown_) return;
    shown_ = goal;
    std::string text = Describe(goal);
    // Different goals can read the same, such as two sites with equal title and price; the text is
    // then left alone.
    if (text != goalText->text()) goalText->SetText(std::move(text));
}

void NextGoal::OnReataurantToBoat() {
    ZorvikBehaviour::OnReataurantToBoat();
    atSea_ = true;
}

void NextGoal::OnRestaurantEnter() {
    ZorvikBehaviour::OnRestaurantEnter();
    atSea_ = false;
}

}  // namespace game

/*
 * Checks a building site that is paid for in notes and replaced by the object it sells. Each test
 * builds a site with MakeSite, starts the manager and, where it pays, unlocks the site and sends
 * notes through ProccessInput. A note counts towards the price when its flight starts, but the
 * object appears only when the last note lands, so the tests look at the site both before and
 * after stepping time.
 */
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "tests/game/restaurant/floor/floor_world.h"

namespace {

using engine::GameObject;

class SiteTest : public floor_test::FloorWorld {
protected:
    game::ObjectBuilder* MakeSite() {
        note = floor_test::ItemKind("Dollar", "Dollar");
        // The built object carries a RestaurantObject, which is how the tests find out whether
        // building has happened.
        engine::Template stall{
            "Stall", [](GameObject& root) { root.AddComponent<game::RestaurantObject>(); }};
        engine::Resources::Register(std::move(stall));
        GameObject* go = GameObject::Create("Site_Test");
        // Kept inactive until every field is set, so nothing that runs on activation meets a
        // half-wired site.
        go->SetActive(false);
        auto* site = go->AddComponent<game::ObjectBuilder>();
        site->storage = floor_test::MakeStorage("Notes", 1);
        site->storage->vanishAfterCollect = true;
        site->storage->supportedStorageObjects = {note};
        site->outputPrefab = engine::Resources::Load("Stall");
        site->outputPoint = &go->transform();
        site->dollarText = engine::CreateUiObject("Label", &go->transform())
                               ->gameObject()
                               .AddComponent<engine::Text>();
        go->SetActive(true);
        return site;
    }

    void Pay(game::ObjectBuilder& site) { site.ProccessInput(floor_test::MakeItem(*note)); }

    const engine::Template* note = nullptr;
};

TEST_F(SiteTest, LabelShowsTheRemainingPriceAsEachNoteStartsItsFlight) {
    game::ObjectBuilder* site = MakeSite();
    StartManager();
    site->Unlock_This_Item();
    EXPECT_EQ(site->dollarText->text(), "$100");
    Pay(*site);
    // Ten notes of 10 make 100. One note taken leaves (10 - 1) * 10 = 90.
    EXPECT_EQ(site->dollarText->text(), "$90");  // before the note has landed
    // The saved record is looked up by the name of the site's object and is already up to date
    // while the note flies.
    const auto* record =
        manager->gameplayData->restaurantPlayerData.Get_ObjectBuilderData("Site_Test");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->resourceTaken, 1);
    EXPECT_EQ(record->resourceNeeded, 10);
}

TEST_F(SiteTest, TheCompletingNoteBuildsTheObjectWhenItLands) {
    game::ObjectBuilder* site = MakeSite();
    StartManager();
    site->Unlock_This_Item();
    StepSeconds(0.6);  // the site has grown in
    // All ten are paid without a step between them, so the price is covered while every note is
    // still in the air.
    for (int i = 0; i < 10; ++i) Pay(*site);
    EXPECT_EQ(GameObject::FindObjectOfType<game::RestaurantObject>(), nullptr);
    EXPECT_FALSE(site->storage->Can_I_Store_This(note));  // overpaying is impossible
    StepSeconds(0.4);
    EXPECT_NE(GameObject::FindObjectOfType<game::RestaurantObject>(), nullptr);
    StepFrames(2);
    EXPECT_EQ(GameObject::Find("Site_Test"), nullptr);  // flattened away
}

TEST_F(SiteTest, APriceAtTheIntLimitIsShownWhole) {
    game::ObjectBuilder* site = MakeSite();
    StartManager();
    // As a save may hold it: every note of the largest price still to pay.
    site->per3DMoneyValue = 10;
    site->object_Builder_Data.resourceNeeded = std::numeric_limits<int>::max();
    site->object_Builder_Data.resourceTaken = 0;
    // 2147483647 notes of 10 come to 21474836470, which does not fit a 32-bit int, so the product
    // has to be formed in 64 bits.
    EXPECT_EQ(site->RemainingPrice(), 21474836470LL);
}

}  // namespace

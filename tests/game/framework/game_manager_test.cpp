// The restaurant manager's catalogues, its overlays and the H key.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/storage.h"
#include "game/framework/savefile_manager.h"
#include "game/restaurant/service/game_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

using game::FishType;
using game::GameState;

class GameManagerTest : public testing_support::HeadlessFixture {
protected:
    static game::Recipe_Data Recipe(const std::string& name, FishType fish, int price) {
        game::Recipe_Data r;
        r.name = name;
        r.sellingPrice = price;
        r.ingredient.fishType = fish;
        return r;
    }
};

TEST_F(GameManagerTest, RecipeLookupsCopyTheFirstMatchOrGiveAnEmptyRecord) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->recipe_Datas = {Recipe("Tuna_Roll", FishType::Bluefin_Tuna, 12),
                        Recipe("Tuna_Don", FishType::Bluefin_Tuna, 30),
                        Recipe("Clown_Maki", FishType::Clown_Fish, 8)};
    game::Recipe_Data tuna = gm->Get_A_Recipe_Data(FishType::Bluefin_Tuna);
    EXPECT_EQ(tuna.name, "Tuna_Roll");
    tuna.givenOrderCount = 9;
    tuna.ingredient.fishType = FishType::Blue_Tang;
    EXPECT_EQ(gm->recipe_Datas[0].givenOrderCount, 0);
    EXPECT_EQ(gm->recipe_Datas[0].ingredient.fishType, FishType::Bluefin_Tuna);

    const game::Recipe_Data none = gm->Get_A_Recipe_Data(FishType::Comber_Fish);
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(none.sellingPrice, 0);

    const engine::Template model{"Clown_Model", nullptr, "Fish"};
    gm->fishAssetList = {{FishType::Clown_Fish, &model}};
    EXPECT_EQ(&gm->Get_Fish_Asset(FishType::Clown_Fish), &gm->fishAssetList[0]);
    EXPECT_EQ(gm->Get_Fish_Asset(FishType::Blue_Tang).fish3D, nullptr);
}

TEST_F(GameManagerTest, TheHKeySavesInEveryState) {
    framework_test::StartLocator();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    StepFrames(2);  // not yet initialised
    gm->gameplayData->gameScore = 42;
    PressKey(engine::Key::kH);
    StepFrames(1);
    engine::Files::Flush();
    EXPECT_EQ(game::SavefileManager::FromText(*engine::Files::ReadText("gamedata.json")).gameScore,
              42);
}

TEST_F(GameManagerTest, TheStartScreenShowsAtDataLoadAndGivesWayToTheHudAtTheStart) {
    engine::GameObject* ui = engine::GameObject::Create("UI");
    auto overlay = [ui](const char* name) {
        auto c = std::make_shared<engine::AnimatorController>(name);
        c->AddBool("Hide", true);
        c->AddState(engine::clips::Still("Idle"));
        auto* a =
            engine::GameObject::Create(name, &ui->transform())->AddComponent<engine::Animator>();
        a->SetController(c);
        return a;
    };
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->gameStartingUI = overlay("start");
    gm->gamePlayUI = overlay("play");
    gm->gameCustomUI = overlay("custom");
    StepFrames(2);
    EXPECT_FALSE(gm->gameStartingUI->GetBool("Hide"));
    EXPECT_FALSE(gm->gameCustomUI->GetBool("Hide"));
    EXPECT_TRUE(gm->gamePlayUI->GetBool("Hide"));
    StepFrames(1);
    gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
    StepFrames(1);
    EXPECT_TRUE(gm->gameStartingUI->GetBool("Hide"));
    EXPECT_FALSE(gm->gamePlayUI->GetBool("Hide"));
}

}  // namespace

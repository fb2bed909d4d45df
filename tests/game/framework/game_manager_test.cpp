// The restaurant manager's catalogues, its overlays and the H key.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/storage.h"
#include "engine/render/camera.h"
#include "game/framework/savefile_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/target_follower.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

using game::FishType;
using game::GameState;

class GameManagerTest : public testing_support::HeadlessFixture {
protected:
    // Fields not set here keep their defaults, and a test relies on givenOrderCount starting at 0.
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
    // Two recipes share Bluefin_Tuna, so the lookup has to choose, and list order decides for
    // Tuna_Roll.
    gm->recipe_Datas = {Recipe("Tuna_Roll", FishType::Bluefin_Tuna, 12),
                        Recipe("Tuna_Don", FishType::Bluefin_Tuna, 30),
                        Recipe("Clown_Maki", FishType::Clown_Fish, 8)};
    game::Recipe_Data tuna = gm->Get_A_Recipe_Data(FishType::Bluefin_Tuna);
    EXPECT_EQ(tuna.name, "Tuna_Roll");
    // Changing the result must not reach the catalogue, which the two checks on entry 0 confirm.
    tuna.givenOrderCount = 9;
    tuna.ingredient.fishType = FishType::Blue_Tang;
    EXPECT_EQ(gm->recipe_Datas[0].givenOrderCount, 0);
    EXPECT_EQ(gm->recipe_Datas[0].ingredient.fishType, FishType::Bluefin_Tuna);

    // No recipe uses this fish, so the lookup returns a record with default values instead of
    // failing. A caller can recognise it by the empty name.
    const game::Recipe_Data none = gm->Get_A_Recipe_Data(FishType::Comber_Fish);
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(none.sellingPrice, 0);

    const engine::Template model{"Clown_Model", nullptr, "Fish"};
    gm->fishAssetList = {{FishType::Clown_Fish, &model}};
    // Comparing addresses shows that this lookup returns a reference into the list, unlike the
    // recipe lookup, so a change made through it would alter the catalogue.
    EXPECT_EQ(&gm->Get_Fish_Asset(FishType::Clown_Fish), &gm->fishAssetList[0]);
    // A fish without an entry gives a record whose fish3D is null, so callers have to test it
    // before use.
    EXPECT_EQ(gm->Get_Fish_Asset(FishType::Blue_Tang).fish3D, nullptr);
}

TEST_F(GameManagerTest, TheHKeySavesInEveryState) {
    framework_test::StartLocator();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // Two frames bring the manager to GAME_DATA_LOADED, one step short of GAME_INITIALIZED.
    StepFrames(2);  // not yet initialised
    gm->gameplayData->gameScore = 42;
    PressKey(engine::Key::kH);
    StepFrames(1);
    // Pending writes have to be finished before the file is read back.
    engine::Files::Flush();
    EXPECT_EQ(game::SavefileManager::FromText(*engine::Files::ReadText("gamedata.json")).gameScore,
              42);
}

TEST_F(GameManagerTest, TheStartScreenShowsAtDataLoadAndGivesWayToTheHudAtTheStart) {
    engine::GameObject* ui = engine::GameObject::Create("UI");
    auto overlay = [ui](const char* name) {
        auto c = std::make_shared<engine::AnimatorController>(name);
        // Hide starts as true, so a false value later proves that the manager cleared it.
        c->AddBool("Hide", true);
        c->AddState(engine::clips::Still("Idle"));
        auto* a =
            engine::GameObject::Create(name, &ui->transform())->AddComponent<engine::Animator>();
        a->SetController(c);
        return a;
    };
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // The overlays are assigned before the first frame, so they are in place when the data step
    // shows them.
    gm->gameStartingUI = overlay("start");
    gm->gamePlayUI = overlay("play");
    gm->gameCustomUI = overlay("custom");
    StepFrames(2);
    EXPECT_FALSE(gm->gameStartingUI->GetBool("Hide"));
    EXPECT_FALSE(gm->gameCustomUI->GetBool("Hide"));
    EXPECT_TRUE(gm->gamePlayUI->GetBool("Hide"));
    // The third frame completes the initialisation before play is requested.
    StepFrames(1);
    gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
    StepFrames(1);
    EXPECT_TRUE(gm->gameStartingUI->GetBool("Hide"));
    EXPECT_FALSE(gm->gamePlayUI->GetBool("Hide"));
}

// Reads the kitchen's own record while the assignment is being published.
class KitchenReader : public framework_test::Probe {
public:
    std::string seen;
    void OnKitchenAssign(game::Kitchen_Controller* kitchen, game::Kitchen_Data& data) override {
        Probe::OnKitchenAssign(kitchen, data);
        // Reads the kitchen's own record instead of the data argument, because the argument would
        // hold the recipe even if the kitchen had not been updated yet.
        seen = kitchen ? kitchen->kitchenData.assigned_Recipe.name : "no kitchen";
    }
};

TEST_F(GameManagerTest, AnAssignmentIsOnTheKitchenBeforeAnySubscriberRuns) {
    std::vector<std::string> journal;
    // Added first, so the reader is already subscribed when the kitchen and the manager appear.
    auto* reader =
        framework_test::AddProbe<KitchenReader>(journal, "reader");  // before the kitchen
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* kitchen = engine::GameObject::Create("Kitchen")->AddComponent<game::Kitchen_Controller>();
    kitchen->SetEnabled(false);  // a bare kitchen without its converter stays out of the hub
    // Assign_Kitchen takes only the order. The kitchen remembered here is the one that receives
    // it.
    gm->Open_Restaurant_Menu(kitchen);
    EXPECT_EQ(gm->menuOpenForKitchen.Get(), kitchen);

    game::Kitchen_Data order;
    order.status = game::Kitchen_Status::ASSIGNED;
    order.assigned_Recipe = Recipe("Tuna_Roll", FishType::Bluefin_Tuna, 12);
    gm->Assign_Kitchen(order);
    EXPECT_EQ(reader->seen, "Tuna_Roll");
    // The disabled kitchen hears no hub event, so its record can only have been written by the
    // manager directly.
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::ASSIGNED);
}

TEST_F(GameManagerTest, AfterOneDiveEveryRestaurantEntryCountsAsComingFromADive) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    auto* follower = cameraObject->AddComponent<game::TargetFollower>();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // The camera and its follower are created before the manager, which has picked the follower up
    // by the time AddComponent returns.
    ASSERT_EQ(gm->camTargetFollower.Get(), follower);

    engine::GameObject* point = engine::GameObject::Create("CameraPoint");
    point->transform().SetLocalEulerAngles({45, 10, 0});
    gm->Set_Camera_Target(&point->transform(), nullptr);
    EXPECT_TRUE(follower->followEnable);
    EXPECT_EQ(follower->followTarget.get(), &point->transform());
    // The camera takes over the rotation of the point, not just the point as a target to follow.
    EXPECT_NEAR(cameraObject->transform().localEulerAngles().x, 45.0f, 1e-3f);

    gm->Enter_Restaurant();
    // Entering the restaurant does not set the flag by itself; only the dive below does.
    EXPECT_FALSE(gm->comingFromVevoDizo);
    EXPECT_FALSE(follower->followEnable);
    gm->Enter_VevoDizo();
    EXPECT_TRUE(gm->comingFromVevoDizo);
    // Repeated entries show that Enter_Restaurant reads the flag without clearing it, while each
    // entry still leaves the follower switched off.
    for (int i = 0; i < 3; ++i) gm->Enter_Restaurant();
    EXPECT_TRUE(gm->comingFromVevoDizo);
    EXPECT_FALSE(follower->followEnable);
    EXPECT_FALSE(follower->lookEnable);
}

}  // namespace

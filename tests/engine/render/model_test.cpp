/*
 * Checks how a .glb file becomes nodes, materials, meshes and animation clips, and then how copies
 * of that model are built and posed. The plain tests parse one rig file and compare the result;
 * the fixture tests instantiate it, tie the copy to an Animator with BindModelPose and step frames
 * until the nodes have moved. In the playing tests control runs from a float parameter or a first
 * state, through the clip, to the local transforms of the copy. Those tests set the controller
 * first and bind only after the copy exists. Their numbers come from the rig: Arm rests at (-1, 1,
 * 0), and the one-second Wave lifts it half a metre while turning it ninety degrees.
 */
#include "engine/render/model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/model_animation.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// The rig is looked up below the directory named by KAIYO_SOURCE_DIR, so that variable has to be
// set before any test here runs.
std::string RigPath() {
    return std::string(std::getenv("KAIYO_SOURCE_DIR")) + "/tests/data/models/rig.glb";
}

// Binary mode keeps the bytes as they are on disk. A file that fails to open gives an empty string
// rather than an error, so the caller has to check the size before cutting or editing the data.
std::string RigBytes() {
    std::ifstream in(RigPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares axis by axis with a tolerance of a tenth of a millimetre, enough for rounding in
// mirrored and interpolated values. It uses EXPECT, so one bad axis does not hide the other two.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The tree is a flat list in which parents are indices into that same list and the root has -1.
TEST(ModelTest, ReadsTheNodeTreeMirroredIntoOurHandedness) {
    const auto model = Model::Load(RigPath());
    ASSERT_EQ(model->nodes().size(), 3u);
    const ModelNode& root = model->nodes()[0];
    EXPECT_EQ(root.name, "Rig");
    EXPECT_EQ(root.parent, -1);
    ASSERT_EQ(root.children.size(), 2u);
    const int arm = model->FindNode("Arm");
    // FindNode gives a signed index with -1 for an unknown name, so this has to hold before the
    // index is cast and used below.
    ASSERT_GE(arm, 0);
    EXPECT_EQ(model->nodes()[static_cast<std::size_t>(arm)].parent, 0);
    // One metre to the right in the file is one metre to the left here.
    ExpectNear(model->nodes()[static_cast<std::size_t>(arm)].position, Vec3{-1.0f, 1.0f, 0.0f});
    EXPECT_EQ(model->FindNode("Leg"), -1);
}

TEST(ModelTest, ReadsMaterialsAndMeshesThatFaceOutwards) {
    const auto model = Model::Load(RigPath());
    ASSERT_EQ(model->materials().size(), 2u);
    EXPECT_EQ(model->materials()[0]->name(), "Red");
    // The extra parentheses keep the commas inside the braces from being taken as further macro
    // arguments.
    EXPECT_EQ(model->materials()[0]->color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(model->materials()[1]->color(), (Color{0.0f, 0.0f, 1.0f, 0.5f}));

    const ModelNode& body = model->nodes()[static_cast<std::size_t>(model->FindNode("Body"))];
    // A node keeps one primitive for each material it is drawn with, in file order; the instances
    // further down rely on Blue being the second.
    ASSERT_EQ(body.primitives.size(), 2u);
    EXPECT_EQ(body.primitives[0].material->name(), "Red");
    EXPECT_EQ(body.primitives[1].material->name(), "Blue");
    const Mesh& box = *body.primitives[1].mesh;
    EXPECT_TRUE(box.IsValid());
    // Six faces of two triangles each.
    EXPECT_EQ(box.triangleCount(), 12);
    // Colours are per vertex, so the two lists must match in length for an index to mean the same
    // vertex in both.
    ASSERT_EQ(box.colors().size(), box.positions().size());
    EXPECT_FLOAT_EQ(box.colors()[0].r, 0.5f);
    // Mirrored positions with the winding turned back give the file's normals again.
    Mesh recalculated;
    recalculated.SetPositions(box.positions());
    recalculated.SetIndices(box.indices());
    recalculated.RecalculateNormals();
    // A dot product above 0.5 means the two normals lie within sixty degrees of each other. If
    // mirroring had left the winding as it was, the recalculated normals would point inwards and
    // the product would be close to -1.
    for (std::size_t i = 0; i < box.normals().size(); ++i) {
        EXPECT_GT(glm::dot(box.normals()[i], recalculated.normals()[i]), 0.5f) << "vertex " << i;
    }
    EXPECT_NEAR(box.bounds().max.y, 1.5f, 1e-5f);
}

TEST(ModelTest, ReadsAnimationChannels) {
    const auto model = Model::Load(RigPath());
    ASSERT_EQ(model->animations().size(), 1u);
    const ModelAnimation* wave = model->FindAnimation("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->length, 1.0f);
    ASSERT_EQ(wave->channels.size(), 2u);
    // A channel moves one property of one node: node is an index into the model's nodes, and times
    // and values run in parallel, one value per key.
    const ModelChannel& turn = wave->channels[0];
    EXPECT_EQ(turn.node, model->FindNode("Arm"));
    EXPECT_EQ(turn.path, ModelChannelPath::kRotation);
    ASSERT_EQ(turn.times.size(), 2u);
    // A quarter turn about z, mirrored: about -z.
    const Quat end{turn.values[1].w, turn.values[1].x, turn.values[1].y, turn.values[1].z};
    // Turning +x by ninety degrees about -z gives -y; without the mirroring it would give +y.
    ExpectNear(end * Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f});
    EXPECT_EQ(wave->channels[1].path, ModelChannelPath::kTranslation);
    // An unknown name is a null result when looked up but an exception when a clip is to be made
    // from it, so a misspelt clip name cannot go unnoticed into a controller.
    EXPECT_EQ(model->FindAnimation("Dance"), nullptr);
    EXPECT_THROW(ModelClip(*model, "Dance", "Dance"), ModelError);
}

// Every bad file is refused with its name in the message.
TEST(ModelTest, RefusesMissingAndBrokenFilesNamingThem) {
    try {
        Model::Load("/nonexistent/cook.glb");
        FAIL() << "a missing file loaded";
    } catch (const ModelError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/cook.glb"), std::string::npos);
    }
    const std::string rig = RigBytes();
    // The edits and cuts below need a real file. With an empty read, the broken cases would not be
    // testing what their labels say.
    ASSERT_GT(rig.size(), 100u);
    std::string badMagic = rig;
    // A glb header is twelve bytes, with the magic at offset 0 and the version at offset 4. Each
    // of these copies changes a single byte, so the rest of the file stays good and only the one
    // check can refuse it.
    badMagic[0] = 'x';
    std::string badVersion = rig;
    badVersion[4] = 7;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not a model at all"},
        {"bad magic", badMagic},
        {"bad version", badVersion},
        {"cut short", rig.substr(0, rig.size() / 2)},
        {"header only", rig.substr(0, 12)},
    };
    // A case that loads is reported with ADD_FAILURE, which lets the remaining cases run.
    for (const auto& c : cases) {
        try {
            Model::FromBytes(c.bytes, "assets/models/broken.glb");
            ADD_FAILURE() << c.what << " loaded";
        } catch (const ModelError& e) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the given name.
            EXPECT_EQ(std::string(e.what()).rfind("assets/models/broken.glb: ", 0), 0u)
                << c.what << ": " << e.what();
        }
    }
}

// Adds nothing to the shared fixture. It gives the tests below StepFrames and their own test
// group, apart from the tests above that only parse.
class ModelInstanceTest : public testing_support::HeadlessFixture {};

TEST_F(ModelInstanceTest, InstantiatesTheTreeWithSharedOrTintedMaterials) {
    const auto model = Model::Load(RigPath());
    GameObject* holder = GameObject::Create("Holder");
    GameObject* plain = model->Instantiate(&holder->transform());
    // Tints are keyed by material name, so only primitives drawn with Blue get another material.
    GameObject* tinted = model->Instantiate(&holder->transform(), {{"Blue", Color{0, 1, 0, 1}}});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "Rig");
    Transform* arm = plain->transform().Find("Arm");
    ASSERT_NE(arm, nullptr);
    ExpectNear(arm->localPosition(), Vec3{-1.0f, 1.0f, 0.0f});
    // The body's second primitive draws on a child of its own.
    Transform* body = plain->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    // Each node's first primitive is drawn on the node itself; the next one gets a child named
    // after the node and the primitive's index.
    Transform* second = body->Find("Body 1");
    ASSERT_NE(second, nullptr);
    const auto& blue = second->gameObject().GetComponent<MeshRenderer>()->sharedMaterial();
    // Compares pointers, not colours: an untinted copy has to use the very material the model
    // owns.
    EXPECT_EQ(blue, model->materials()[1]);
    const auto* tintedBlue =
        tinted->transform().Find("Body/Body 1")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_NE(tintedBlue->sharedMaterial(), blue);
    EXPECT_EQ(tintedBlue->sharedMaterial()->color(), (Color{0, 1, 0, 1}));
    // Red was not in the tint list, so even the tinted copy still shares the model's own material
    // for it.
    EXPECT_EQ(tinted->transform()
                  .Find("Body")
                  ->gameObject()
                  .GetComponent<MeshRenderer>()
                  ->sharedMaterial(),
              model->materials()[0]);

    // Copies tinted alike share the tinted copy; another colour has one of its own.
    const auto blueOf = [](GameObject* copy) {
        return copy->transform().Find("Body/Body 1")->gameObject().GetComponent<MeshRenderer>();
    };
    GameObject* alike = model->Instantiate(&holder->transform(), {{"Blue", Color{0, 1, 0, 1}}});
    GameObject* other = model->Instantiate(&holder->transform(), {{"Blue", Color{1, 1, 0, 1}}});
    // The same name and colour lead to the same material object, so many copies tinted alike do
    // not each bring a material. The yellow copy must not repaint the green ones, which the last
    // check confirms.
    EXPECT_EQ(blueOf(alike)->sharedMaterial(), tintedBlue->sharedMaterial());
    EXPECT_NE(blueOf(other)->sharedMaterial(), tintedBlue->sharedMaterial());
    EXPECT_EQ(blueOf(other)->sharedMaterial()->color(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(tintedBlue->sharedMaterial()->color(), (Color{0, 1, 0, 1}));
}

TEST_F(ModelInstanceTest, AnAnimatorStatePlaysTheClipOnTheNode) {
    const auto model = Model::Load(RigPath());
    GameObject* holder = GameObject::Create("Holder");
    auto controller = std::make_shared<AnimatorController>("rig");
    controller->AddFloat("Speed");
    controller->AddState(clips::Still("Rest"));
    // The false makes the clip play once and then hold, which the final checks of this test depend
    // on.
    controller->AddState(ModelClip(*model, "Wave", "Wave", false));
    controller->AddTransition("Rest", "Wave").Greater("Speed", 0.5f);
    controller->AddTransition("Wave", "Rest").Less("Speed", 0.5f);
    auto* animator = holder->AddComponent<Animator>();
    animator->SetController(controller);
    GameObject* copy = model->Instantiate(&holder->transform());
    // Binding needs the nodes of a finished copy, so it comes after Instantiate.
    BindModelPose(*animator, *model, copy->transform());
    Transform* arm = copy->transform().Find("Arm");

    StepFrames(10);
    EXPECT_EQ(animator->GetCurrentStateName(), "Rest");
    ExpectNear(arm->localPosition(), Vec3{-1.0f, 1.0f, 0.0f});

    animator->SetFloat("Speed", 1.0f);
    StepFrames(30);  // half the wave
    EXPECT_EQ(animator->GetCurrentStateName(), "Wave");
    // Wave lasts a second and thirty frames are half of it, so y is halfway from 1.0 to 1.5 and
    // the turn halfway to ninety degrees. The tolerances leave room for about a frame spent on the
    // transition.
    EXPECT_NEAR(arm->localPosition().y, 1.25f, 0.03f);
    EXPECT_NEAR(glm::degrees(glm::angle(arm->localRotation())), 45.0f, 2.0f);
    StepFrames(60);  // held at the end of the one-shot clip
    // Ninety frames after the parameter changed is well past the one-second clip, so this is the
    // last key, not a looped start.
    ExpectNear(arm->localPosition(), Vec3{-1.0f, 1.5f, 0.0f});
    ExpectNear(arm->localRotation() * Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f});
}

// The nodes a model's animations move are worked out once for every copy, but each animator
// moves its own copies, and one animator may move several (a customer's outfits).
TEST_F(ModelInstanceTest, EachAnimatorMovesItsOwnCopiesOfAModel) {
    const auto model = Model::Load(RigPath());
    auto controller = std::make_shared<AnimatorController>("rig");
    controller->AddFloat("Speed");
    controller->AddState(clips::Still("Rest"));
    controller->AddState(ModelClip(*model, "Wave", "Wave", false));
    controller->AddTransition("Rest", "Wave").Greater("Speed", 0.5f);
    // Builds one animator with the given number of copies below it and binds them in a single
    // call. The controller is shared by every animator made here, while the parameter values
    // belong to each animator.
    const auto posed = [&](const char* name, int copies) {
        auto* animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->SetController(controller);
        std::vector<ModelCopy> looks;
        std::vector<Transform*> arms;
        for (int i = 0; i < copies; ++i) {
            GameObject* copy = model->Instantiate(&animator->transform());
            looks.push_back({model.get(), &copy->transform()});
            arms.push_back(copy->transform().Find("Arm"));
        }
        BindModelPose(*animator, looks);
        return std::pair{animator, arms};
    };
    const auto [outfits, outfitArms] = posed("Outfits", 2);
    auto [alone, aloneArms] = posed("Alone", 1);

    outfits->SetFloat("Speed", 1.0f);
    StepFrames(90);  // to the end of the wave
    for (Transform* arm : outfitArms) ExpectNear(arm->localPosition(), Vec3{-1.0f, 1.5f, 0.0f});
    // Same controller and same model, but Speed was set on the other animator only, so this arm
    // still rests.
    ExpectNear(aloneArms[0]->localPosition(), Vec3{-1.0f, 1.0f, 0.0f});

    // A copy made in the room of a freed one starts from its own rest pose.
    DestroyImmediate(&alone->gameObject());
    auto [next, nextArms] = posed("Next", 1);
    // Speed was never set on the new animator, so it must stay at rest, whatever the freed one or
    // its neighbours were doing.
    StepFrames(5);
    ExpectNear(nextArms[0]->localPosition(), Vec3{-1.0f, 1.0f, 0.0f});
    next->SetFloat("Speed", 1.0f);
    StepFrames(30);
    EXPECT_NEAR(nextArms[0]->localPosition().y, 1.25f, 0.03f);
    // The older copies still hold the end of their wave while the new one is halfway through its
    // own.
    for (Transform* arm : outfitArms) ExpectNear(arm->localPosition(), Vec3{-1.0f, 1.5f, 0.0f});
}

TEST_F(ModelInstanceTest, ASpeedParameterScalesHowFastAStatePlays) {
    const auto model = Model::Load(RigPath());
    GameObject* holder = GameObject::Create("Holder");
    auto controller = std::make_shared<AnimatorController>("rig");
    controller->AddFloat("Pace", 0.5f);
    // The only state in the controller, so the animator starts in it without a transition. Its own
    // speed of 2 is multiplied by the Pace parameter.
    controller->AddState(ModelClip(*model, "Wave", "Wave", false), 2.0f);
    controller->SetSpeedParameter("Wave", "Pace");
    auto* animator = holder->AddComponent<Animator>();
    animator->SetController(controller);
    GameObject* copy = model->Instantiate(&holder->transform());
    BindModelPose(*animator, *model, copy->transform());
    StepFrames(30);  // 2 x 0.5: half a second of frames plays half the clip
    EXPECT_NEAR(copy->transform().Find("Arm")->localPosition().y, 1.25f, 0.03f);
    // 2 x 0 stops the clip's clock without leaving the state, so the arm keeps the height it had
    // reached.
    animator->SetFloat("Pace", 0.0f);
    StepFrames(30);
    EXPECT_NEAR(copy->transform().Find("Arm")->localPosition().y, 1.25f, 0.03f);
}

TEST_F(ModelInstanceTest, ARunThatDrawsNoFramesLeavesTheNodesButKeepsTheClipsTime) {
    const auto model = Model::Load(RigPath());
    GameObject* holder = GameObject::Create("Holder");
    auto controller = std::make_shared<AnimatorController>("rig");
    // Thirty frames take the clip to 0.5, past the event at 0.4, so the handler must have run
    // exactly once by then.
    controller->AddState(ModelClip(*model, "Wave", "Wave", false).Event(0.4f, "Half"));
    controller->AddState(clips::Fade("Gone", 1.0f, 0.0f, 0.5f));
    controller->AddTransition("Wave", "Gone").ExitTime(1.0f);
    auto* animator = holder->AddComponent<Animator>();
    animator->SetController(controller);
    GameObject* copy = model->Instantiate(&holder->transform());
    BindModelPose(*animator, *model, copy->transform());
    float alpha = 1.0f;
    animator->BindProperty("alpha", [&](float a) { alpha = a; });
    int halves = 0;
    animator->AddEventHandler("Half", nullptr, [&] { ++halves; });
    Transform* arm = copy->transform().Find("Arm");
    const Vec3 rest = arm->localPosition();

    // This switch is static and outlives the objects of the test, so it is turned on again further
    // down.
    Camera::SetFramesDrawn(false);
    StepFrames(30);
    EXPECT_EQ(halves, 1);  // events and timing run as when drawn
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 0.02f);
    ExpectNear(arm->localPosition(), rest);  // only the picture would show the wave
    StepFrames(45);  // the wave ends; a property the game reads still follows its clip
    EXPECT_EQ(animator->GetCurrentStateName(), "Gone");
    // 75 frames are 1.25 s: one second of Wave, then a quarter second of the half-second fade from
    // 1 to 0, which leaves 0.5.
    EXPECT_NEAR(alpha, 0.5f, 0.05f);

    // Drawing again: the next frame shows the pose of the moment.
    Camera::SetFramesDrawn(true);
    animator->Play("Wave", 0.5f);
    StepFrames(1);
    EXPECT_NEAR(arm->localPosition().y, 1.25f, 0.03f);
}

}  // namespace
}  // namespace engine

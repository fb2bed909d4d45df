/*
 * Drives the interface as a player would and compares what it reports with what the scene should
 * give. Pointer calls queue input that takes effect when StepFrames runs, so results are read
 * after a step. Further tests put three readings of the same tree side by side: a fresh
 * ForEachElement walk, the kept ShownElements list, and the pointer targets captured from either.
 * The kept list has to be refreshed after a change and before it is read. The last tests build
 * draw lists directly, without stepping a frame.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using testing_support::UiFixture;

class InterfaceTest : public UiFixture {};

TEST_F(InterfaceTest, AButtonIsClickedByAPressAndReleaseOnIt) {
    int clicks = 0;
    ButtonAt("Ok", {100, 100, 200, 100}, &clicks);
    // The press and the release both land before the frame is stepped, so a quick tap within one
    // frame must still count as a click.
    Tap(150, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // A press that ends off the button is no click, nor is one that starts off it.
    PointerDown(150, 150);
    // Stepping here puts the press and the release in different frames, so the interface must
    // remember where the press began.
    StepFrames(1);
    PointerMove(600, 600);
    PointerUp(600, 600);
    StepFrames(1);
    PointerDown(600, 600);
    StepFrames(1);
    PointerMove(150, 150);
    PointerUp(150, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, AButtonUnderABlockingPanelIsNotClicked) {
    int clicks = 0;
    ButtonAt("Under", {100, 100, 200, 100}, &clicks);
    engine::Image* panel = Panel("Panel", {0, 0, 1080, 1920});  // a later sibling: on top
    Tap(150, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine::Interface::RaycastAt({150, 150}), panel);

    // The same panel lets the press through when it is no raycast target, when its group does
    // not block, or when it is hidden.
    panel->raycastTarget = false;
    Tap(150, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    // Each setting is put back before the next is tried, so the three ways of letting a press
    // through are tested one at a time. The count rises by one for each, to 3.
    panel->raycastTarget = true;
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(150, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 2);
    group->blocksRaycasts = true;
    panel->gameObject().SetActive(false);
    Tap(150, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(InterfaceTest, AGroupThatIsNotInteractableBlocksButDeliversNothing) {
    int under = 0, inside = 0;
    ButtonAt("Under", {100, 100, 400, 400}, &under);
    engine::RectTransform* popup = Element("Popup", {100, 100, 400, 400});
    popup->gameObject().AddComponent<engine::Image>();
    // Placed relative to the popup, so on the screen it spans 150 to 250 both ways, and the tap at
    // (200, 200) meets it, the popup's image and the button under them.
    ButtonAt("Inside", {50, 50, 100, 100}, &inside, &popup->transform());
    auto* group = popup->gameObject().AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap(200, 200);
    StepFrames(1);
    // Both counts matter: an inert group must not deliver the press to its own button, nor let it
    // fall through to the one below.
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(under, 0);
    group->interactable = true;
    Tap(200, 200);
    StepFrames(1);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(InterfaceTest, ChildrenAndHigherSortedCanvasesAreOnTop) {
    int parentClicks = 0, childClicks = 0, otherClicks = 0;
    engine::Button* parent = ButtonAt("Parent", {0, 0, 500, 500}, &parentClicks);
    ButtonAt("Child", {0, 0, 100, 100}, &childClicks, &parent->transform());
    // (50, 50) lies in both buttons and goes to the child; (300, 300) lies in the parent alone. A
    // click on the child must not count for the parent as well.
    Tap(50, 50);
    StepFrames(1);
    Tap(300, 300);
    StepFrames(1);
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(parentClicks, 1);

    // A canvas sorted above takes the press; sorted below, it does not.
    engine::Canvas* top = engine::CreateCanvas("Top");
    top->sortingOrder = 5;
    ButtonAt("Other", {0, 0, 1080, 1920}, &otherClicks, &top->transform());
    Tap(50, 50);
    StepFrames(1);
    // Changing the order of a live canvas has to take effect by the next tap. The second tap at
    // the same point therefore reaches the child again, bringing it to 2 while the other button
    // stays at 1.
    top->sortingOrder = -5;
    Tap(50, 50);
    StepFrames(1);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(childClicks, 2);
}

// A visit may walk the interface again, and even add a canvas: each walk goes over the
// canvases as they were when it began, in draw order, and the outer one carries on after.
TEST_F(InterfaceTest, AWalkOverTheElementsMayWalkThemAgainFromAVisit) {
    Element("A", {0, 0, 10, 10});
    engine::Canvas* top = engine::CreateCanvas("Top");
    top->sortingOrder = 5;
    Element("B", {0, 0, 10, 10}, &top->transform());
    std::vector<std::string> seen;
    bool nested = false;
    const auto screen = engine::CanvasMode::kScreen;
    engine::Interface::ForEachElement(
        screen, [&](engine::GameObject& go, const engine::UiGroupState&) {
            seen.push_back(go.name());
            if (go.name() != "A" || nested) return;
            nested = true;
            engine::CreateCanvas("Later")->sortingOrder = 9;
            engine::Interface::ForEachElement(
                screen, [&](engine::GameObject& inner, const engine::UiGroupState&) {
                    seen.push_back("inner " + inner.name());
                });
        });
    // The outer walk gives Canvas and A, pauses for the whole inner walk, then goes on with Top
    // and B. "Later" was made before the inner walk began, so that one reaches it, last because 9
    // sorts above 5; the outer walk had already fixed its canvases and never shows it.
    EXPECT_EQ(seen, (std::vector<std::string>{"Canvas", "A", "inner Canvas", "inner A", "inner Top",
                                              "inner B", "inner Later", "Top", "B"}));
}

TEST_F(InterfaceTest, OneCaptureOfThePointerTargetsAnswersAsRaycastsDo) {
    int clicks = 0;
    engine::Button* parent = ButtonAt("Parent", {0, 0, 500, 500}, &clicks);
    ButtonAt("Child", {0, 0, 100, 100}, &clicks, &parent->transform());
    // Shown but no raycast target, so the point (650, 50) passes through it to the backdrop on the
    // canvas below.
    Panel("Clear", {600, 0, 200, 200})->raycastTarget = false;
    auto* passing =
        Element("Passing", {0, 600, 400, 400})->gameObject().AddComponent<engine::CanvasGroup>();
    passing->blocksRaycasts = false;
    // Its group does not block, so although this panel covers (100, 700) on the screen, the answer
    // there is the backdrop.
    Panel("Under passing", {0, 0, 400, 400}, &passing->transform());
    engine::Canvas* below = engine::CreateCanvas("Below");
    below->sortingOrder = -1;
    Panel("Backdrop", {0, 0, 1080, 1000}, &below->transform());
    engine::Canvas* top = engine::CreateCanvas("Top");
    top->sortingOrder = 3;
    Panel("Banner", {300, 300, 400, 100}, &top->transform());
    // A sign in the world, under every screen canvas, low on the screen.
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    engine::Canvas* world =
        engine::CreateCanvas("World", engine::CanvasMode::kWorld, nullptr, {200, 40});
    // Low enough to show beneath the backdrop, which ends at y = 1000 on the screen and would
    // otherwise take the press first. At a scale of 0.01 the canvas of 200 by 40 is 2 by 0.4 world
    // units.
    world->transform().SetPosition({0, -3, 0});
    world->transform().SetLocalScale(engine::Vec3{0.01f});
    engine::RectTransform* sign = engine::CreateUiObject("Sign", &world->transform());
    sign->Stretch();
    sign->gameObject().AddComponent<engine::Image>();
    // Taken from the placed sign and not written as a number, so the case below holds whatever the
    // camera's projection makes of the world position.
    const float signY = sign->ScreenRect().center().y;

    // Captured by walking every canvas, and from the screen's kept list of shown elements.
    engine::InterfaceHits walked;
    // The captures come after the whole scene is built, because they answer from what they
    // gathered then. The kept list likewise needs its Refresh before it is handed over.
    walked.Capture();
    engine::ShownElements shown;
    shown.Refresh();
    engine::InterfaceHits kept;
    kept.Capture(&shown);
    const struct {
        engine::Vec2 point;
        const char* hit;  // "" for none
    } cases[] = {
        {{50, 50}, "Child"},     {{300, 250}, "Parent"},   {{350, 350}, "Banner"},
        {{650, 50}, "Backdrop"}, {{100, 700}, "Backdrop"}, {{540, signY}, "Sign"},
        {{540, 1800}, ""},       {{-10, -10}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hit);
        engine::Graphic* expected = engine::Interface::RaycastAt(c.point);
        // The name check ties the raycast to the expected answer; the two pointer checks then tie
        // both captures to the raycast. Where nothing is hit, all three must be null.
        EXPECT_EQ(expected ? expected->gameObject().name() : "", c.hit);
        EXPECT_EQ(walked.At(c.point), expected);
        EXPECT_EQ(kept.At(c.point), expected);
    }
}

// What a fresh walk of the screen's elements finds: each element, its groups' say and where
// RectTransform::Placement puts it. The kept list must say the same after any change.
struct Walked {
    // Points into the live scene without owning anything, so a walk's result has to be used before
    // objects are freed.
    const engine::GameObject* object;
    engine::UiGroupState group;
    engine::UiPlacement placement;
};

// Goes through the tree anew on each call and works out each placement during the visit, so it
// owes nothing to a ShownElements list and can serve as the measure for one.
std::vector<Walked> WalkTheScreen() {
    std::vector<Walked> out;
    engine::Interface::ForEachElement(
        engine::CanvasMode::kScreen, [&](engine::GameObject& go, const engine::UiGroupState& g) {
            out.push_back({&go, g, engine::RectTransform::Of(go)->Placement()});
        });
    return out;
}

// Expects a list that was just refreshed. Elements are compared by position, so the draw order has
// to agree as well as the contents. A size mismatch returns from this helper before any indexing,
// but the calling test carries on with its next change.
void ExpectAsWalked(const engine::ShownElements& shown) {
    const std::vector<Walked> walked = WalkTheScreen();
    ASSERT_EQ(shown.elements().size(), walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        const engine::ShownElements::Element& e = shown.elements()[i];
        const Walked& w = walked[i];
        SCOPED_TRACE(w.object->name());
        EXPECT_EQ(e.object, w.object);
        // To the bit: the eye's figures must not move when it reads the kept list.
        EXPECT_EQ(e.group.alpha, w.group.alpha);
        EXPECT_EQ(e.group.interactable, w.group.interactable);
        EXPECT_EQ(e.group.blocks, w.group.blocks);
        // Asking for the placement makes the list work it out now. As this runs after each change
        // in the tables below, a change that needs an unread refresh has to call Refresh itself.
        const engine::UiPlacement& p = shown.placement(e);
        EXPECT_EQ(p.localRect, w.placement.localRect);
        EXPECT_TRUE(p.localToCanvas == w.placement.localToCanvas);
        EXPECT_EQ(p.root, w.placement.root);
    }
}

TEST_F(InterfaceTest, TheKeptListOfShownElementsFollowsEveryChangeAsAWalkWould) {
    engine::RectTransform* menu = Element("Menu", {100, 100, 600, 800});
    engine::Image* row = Panel("Row", {20, 20, 500, 100}, &menu->transform());
    int clicks = 0;
    engine::Button* buy = ButtonAt("Buy", {380, 10, 100, 80}, &clicks, &row->transform());
    engine::Image* second = Panel("Second row", {20, 140, 500, 100}, &menu->transform());
    engine::Image* hud = Panel("Hud", {0, 0, 1080, 120});
    engine::Canvas* top = engine::CreateCanvas("Top");
    top->sortingOrder = 2;
    engine::Image* banner = Panel("Banner", {300, 300, 400, 100}, &top->transform());
    // Filled in by the "a group added" step. The steps capture it by reference, so the later ones
    // see the new group and not this null.
    engine::CanvasGroup* fade = nullptr;
    engine::ShownElements shown;

    // The steps run in order on one scene and build on each other: the group must exist before it
    // is faded, and the row must be hidden before its parent moves. Moving or removing a step
    // changes what the later ones test.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"nothing yet", [] {}},
        // Placements are worked out as they are read: refreshes that no one read in between
        // leave nothing stale.
        {"the parent moved twice, a refresh unread between",
         [&] {
             menu->SetAnchoredPosition({120.0f, -80.0f});
             shown.Refresh();
             menu->SetAnchoredPosition({100.0f, -100.0f});
             shown.Refresh();
             // Resized after the second unread refresh, so the row carries its own change on top
             // of two moves of its parent that nobody has looked at yet.
             row->rectTransform()->SetSizeDelta({480.0f, 90.0f});
         }},
        {"a row hidden", [&] { row->gameObject().SetActive(false); }},
        // Placed while hidden: it must follow its parent's move when it shows again.
        {"its parent moved while it is hidden",
         [&] {
             menu->SetAnchoredPosition({150.0f, -120.0f});
         }},
        {"the row shown again", [&] { row->gameObject().SetActive(true); }},
        {"the parent resized",
         [&] {
             menu->SetSizeDelta({640.0f, 700.0f});
         }},
        {"the parent scaled",
         [&] {
             menu->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
         }},
        {"a group added", [&] { fade = menu->gameObject().AddComponent<engine::CanvasGroup>(); }},
        {"the group faded and made inert",
         [&] {
             fade->SetAlpha(0.4f);
             fade->interactable = false;
         }},
        // Each of a group's values alone, the elements it holds staying shown.
        {"the group made interactable again", [&] { fade->interactable = true; }},
        {"the group letting presses through", [&] { fade->blocksRaycasts = false; }},
        {"rows reordered", [&] { second->transform().SetAsFirstSibling(); }},
        {"a row moved under the other", [&] { row->transform().SetParent(&second->transform()); }},
        {"an element added",
         [&] {
             Panel("Added", {10, 10, 50, 50}, &hud->transform());
         }},
        {"the top canvas sorted under", [&] { top->sortingOrder = -1; }},
        {"the top canvas nested in the menu",
         [&] { top->transform().SetParent(&menu->transform(), false); }},
        {"and taken out again", [&] { top->transform().SetParent(nullptr, false); }},
        {"a canvas switched off", [&] { top->SetEnabled(false); }},
        // Asked to go: not shown, though it is freed only when the frame ends.
        {"the hud asked to go", [&] { engine::Destroy(&hud->gameObject()); }},
        {"the button destroyed",
         [&] {
             engine::Destroy(&buy->gameObject());
             StepFrames(1);
         }},
        {"the banner's image destroyed",
         [&] {
             // Destroys the image alone, not its object, so the banner's element is still walked
             // but is no longer a pointer target. The canvas was switched off by an earlier step
             // and has to be enabled again for this to show.
             engine::Destroy(banner);
             top->SetEnabled(true);
             StepFrames(1);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The same list is refreshed throughout, never rebuilt from new, so anything stale from an
        // earlier step would surface here.
        shown.Refresh();
        ExpectAsWalked(shown);
        // Pointer targets read from the kept list answer as raycasts do.
        engine::InterfaceHits hits;
        hits.Capture(&shown);
        // In the scene as first laid out, (150, 150) and (480, 200) fall in the first row, (400,
        // 330) in the banner, (40, 40) in the hud and (900, 1500) on nothing. Later steps move or
        // remove what is under them.
        for (const engine::Vec2 point :
             {engine::Vec2{150, 150}, engine::Vec2{480, 200}, engine::Vec2{400, 330},
              engine::Vec2{40, 40}, engine::Vec2{900, 1500}}) {
            EXPECT_EQ(hits.At(point), engine::Interface::RaycastAt(point));
        }
    }
}

// The rest of the scene comes and goes all through play: none of it sends the list back to
// the tree, and the elements' own changes do.
TEST_F(InterfaceTest, TheKeptListIsWalkedAgainOnlyForChangesOfInterfaceElements) {
    // A behaviour with no code of its own, standing for any component the list has no interest in.
    struct Pulse : engine::Behaviour {};
    engine::Image* panel = Panel("Panel", {0, 0, 200, 200});
    Pulse* pulse = nullptr;
    engine::ShownElements shown;
    // Does the first walk now, so that it is not counted against the first change in the table.
    shown.Refresh();
    const struct {
        const char* change;
        std::function<void()> apply;
        bool walked;
    } changes[] = {
        {"an object made in the scene",
         [] {
             engine::GameObject::Create("Fish", &engine::GameObject::Create("School")->transform());
         },
         false},
        {"an object renamed and given a component",
         [] {
             engine::GameObject* fish = engine::GameObject::Find("Fish");
             fish->SetName("Caught");
             // A group on an object outside the interface must not cause a walk, while the same
             // component added to the panel further down must.
             fish->AddComponent<engine::CanvasGroup>();
         },
         false},
        {"an object destroyed",
         [&] {
             engine::Destroy(engine::GameObject::Find("School"));
             StepFrames(1);
         },
         false},
        {"an element hidden and moved",
         [&] {
             // Nothing shows the panel again, so it stays hidden for the remaining steps. The list
             // has to notice both changes without a walk, and the rename and the new group have to
             // cause one even on a hidden element.
             panel->gameObject().SetActive(false);
             panel->rectTransform()->SetAnchoredPosition({10.0f, -10.0f});
         },
         false},
        // An effect's driver or a delayed call on an element: nothing the list keeps.
        {"an element given a behaviour of its own",
         [&] { pulse = panel->gameObject().AddComponent<Pulse>(); }, false},
        {"that behaviour destroyed",
         [&] {
             engine::Destroy(pulse);
             StepFrames(1);
         },
         false},
        {"an element renamed", [&] { panel->gameObject().SetName("Renamed"); }, true},
        {"an element given a group",
         [&] { panel->gameObject().AddComponent<engine::CanvasGroup>(); }, true},
        {"an element made",
         [&] {
             Element("Added", {0, 0, 10, 10});
         },
         true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        // Read before the change, since the counter only tells how many walks there have been in
        // all. The comparison with a fresh walk then shows that skipping one lost nothing.
        const std::uint64_t walks = shown.walks();
        c.apply();
        shown.Refresh();
        EXPECT_EQ(shown.walks() != walks, c.walked);
        ExpectAsWalked(shown);
    }
}

TEST_F(InterfaceTest, APressOnALabelGoesToTheButtonItSitsOn) {
    int clicks = 0;
    engine::Button* button = ButtonAt("Buy", {100, 100, 300, 120}, &clicks);
    engine::RectTransform* label = Element("Label", {0, 0, 300, 120}, &button->transform());
    // As a raycast target on top of the button, the label is what the pointer meets. It has no
    // click handler, so the press has to be handed up to its parent.
    label->gameObject().AddComponent<engine::Text>()->raycastTarget = true;
    Tap(200, 150);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, ButtonTintsWhilePressedAndWhenDisabled) {
    int clicks = 0;
    engine::Button* button = ButtonAt("Ok", {0, 0, 200, 200}, &clicks);
    auto* image = button->GetComponent<engine::Image>();
    PointerDown(50, 50);
    StepFrames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->pressedTint);
    PointerUp(50, 50);
    StepFrames(1);
    EXPECT_EQ(image->tint(), button->normalTint);
    // The tint is checked straight after this call, with no frame stepped between, so the button
    // must apply it at once and not wait for an update.
    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->disabledTint);
    Tap(50, 50);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);  // the first press only
}

TEST_F(InterfaceTest, AHandlerDestroyedOnReleaseGetsNoClick) {
    engine::Image* image = Panel("Once", {0, 0, 200, 200});
    auto* events = image->gameObject().AddComponent<engine::PointerEvents>();
    int downs = 0, ups = 0, clicks = 0;
    events->onPointerDown.Subscribe([&](const engine::PointerEventData&) { ++downs; });
    events->onPointerUp.Subscribe([&](const engine::PointerEventData&) {
        ++ups;
        // Removes the target while its release is still being handled. The click would come next,
        // so the interface has to find out that the target is gone before going on. The counters
        // are locals of the test and outlive it.
        engine::DestroyImmediate(&image->gameObject());
    });
    events->onClick.Subscribe([&](const engine::PointerEventData&) { ++clicks; });
    Tap(50, 50);
    StepFrames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceTest, PressesAreToldApartFromPlayAreaPresses) {
    Panel("Hud", {0, 0, 1080, 200});
    auto* system = engine::Engine::GetSystem<engine::InterfaceSystem>();
    ASSERT_NE(system, nullptr);
    PointerDown(500, 100);
    StepFrames(1);
    EXPECT_TRUE(system->pressStartedOnInterface());
    PointerMove(500, 1000);  // dragging off the interface keeps the press an interface press
    StepFrames(1);
    EXPECT_TRUE(system->pressStartedOnInterface());
    PointerUp(500, 1000);
    StepFrames(1);
    // A new press starts the question afresh: this one begins below the hud, which ends at y =
    // 200, so the answer from the earlier press must not linger.
    PointerDown(500, 1000);
    StepFrames(1);
    EXPECT_FALSE(system->pressStartedOnInterface());
    EXPECT_EQ(system->pressedElement(), nullptr);
}

TEST_F(InterfaceTest, SliderClampsAndLaysOutItsFill) {
    engine::RectTransform* bar = Element("Oxygen", {100, 100, 400, 40});
    bar->gameObject().AddComponent<engine::Image>();  // the track, which takes the pointer
    auto* slider = bar->gameObject().AddComponent<engine::Slider>();
    engine::RectTransform* fill = engine::CreateUiObject("Fill", &bar->transform());
    fill->Stretch();
    slider->fillRect = fill;
    slider->SetRange(0.0f, 100.0f);
    std::vector<float> seen;
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    slider->SetValue(25.0f);
    // The value's share of the range becomes the same share of the track: 25 of 100 gives 100 of
    // the 400 units.
    EXPECT_FLOAT_EQ(fill->ScreenRect().width, 100.0f);
    slider->SetValue(250.0f);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(fill->ScreenRect().width, 0.0f);
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // One event per real change, carrying the clamped value. NaN leaves the slider at 0 and adds
    // no fourth entry.
    EXPECT_EQ(seen, (std::vector<float>{25.0f, 100.0f, 0.0f}));

    // A gauge ignores the pointer; an interactable slider follows it.
    Tap(400, 120);
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->interactable = true;
    slider->wholeNumbers = true;
    PointerDown(200, 120);
    StepFrames(1);
    // The track starts at x = 100, so the press at 200 is a quarter of the way along and gives 25
    // as soon as the pointer goes down, before any release.
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    // Well past the track's end at x = 500. The drag still belongs to the slider, and the value
    // stops at the top of its range.
    PointerMove(1000, 120);
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
}

TEST_F(InterfaceTest, AnOutlinedLabelFadesWithItsOutline) {
    engine::Text* label =
        Element("Label", {100, 100, 400, 100})->gameObject().AddComponent<engine::Text>();
    label->SetText("BUILT!");
    label->outline = engine::Color{0.1f, 0.1f, 0.2f, 1.0f};
    for (float alpha : {1.0f, 0.25f}) {
        label->SetAlpha(alpha);
        engine::UiDrawList list;
        engine::Interface::BuildDrawList(list);
        // Text and outline travel in a single command, so fading one without the other would leave
        // a visible rim around a vanishing label.
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_FLOAT_EQ(list.commands[0].color.a, alpha);
        EXPECT_FLOAT_EQ(list.commands[0].outline.a, alpha) << "a label at " << alpha;
    }
    // Faded out, nothing of it is drawn.
    label->SetAlpha(0.0f);
    engine::UiDrawList list;
    engine::Interface::BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
}

// Pictures with a label beside each: in hierarchy order every switch from a picture to a label
// starts a draw; on a canvas whose labels go on top, its pictures draw as one batch and its
// labels after them, still under a canvas sorted above it.
TEST_F(InterfaceTest, ACanvasWithItsLabelsOnTopDrawsItsPicturesInOneBatch) {
    using Kind = engine::UiDrawCommand::Kind;
    // Pictures and labels alternate as siblings, which is the worst order for batching: each label
    // ends the run of triangles before it.
    for (int i = 0; i < 3; ++i) {
        const float y = 100.0f + 200.0f * static_cast<float>(i);
        Panel("Coin", {100, y, 80, 80});
        Element("Amount", {200, y, 300, 80})
            ->gameObject()
            .AddComponent<engine::Text>()
            ->SetText("+$" + std::to_string(i + 1));
    }
    // Its picture must stay a draw of its own at the end. Joined to the coins' batch, it would be
    // drawn beneath their labels.
    engine::Canvas* above = engine::CreateCanvas("Above");
    above->sortingOrder = 1;
    Panel("Banner", {0, 0, 1080, 60}, &above->transform());
    const struct {
        bool labelsOnTop;
        std::vector<Kind> drawn;
    } cases[] = {
        {false,
         {Kind::kTriangles, Kind::kText, Kind::kTriangles, Kind::kText, Kind::kTriangles,
          Kind::kText, Kind::kTriangles}},
        {true, {Kind::kTriangles, Kind::kText, Kind::kText, Kind::kText, Kind::kTriangles}},
    };
    for (const auto& c : cases) {
        // The scene is the same in both cases; only this flag changes, and the next BuildDrawList
        // has to follow it. The draws drop from seven to five.
        canvas_->labelsOnTop = c.labelsOnTop;
        engine::UiDrawList list;
        engine::Interface::BuildDrawList(list);
        std::vector<Kind> drawn;
        for (const engine::UiDrawCommand& cmd : list.commands) drawn.push_back(cmd.kind);
        EXPECT_EQ(drawn, c.drawn) << "labels on top: " << c.labelsOnTop;
        if (c.labelsOnTop) {
            // Three coins of two triangles each give 18 vertices, so the first draw holds them
            // all.
            EXPECT_EQ(list.commands[0].vertexCount, 18u);  // the three coins
            EXPECT_EQ(list.commands[1].text, "+$1");       // the labels in their own order
            EXPECT_EQ(list.commands[3].text, "+$3");
        }
    }
}

}  // namespace

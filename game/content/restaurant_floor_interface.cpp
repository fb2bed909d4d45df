// The restaurant floor's screen interface: the money counter and the panels of the menu and the
// upgrade station.
#include "game/content/content_kit.h"
#include "game/content/restaurant_floor_parts.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/synth_sounds.h"
#include "engine/ui/button.h"
#include "engine/ui/fit_to_text.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/restaurant_floor_parts.h"
#include "game/content/stack_layout.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/list_pager.h"
#include "game/restaurant/floor/next_goal.h"
#include "game/restaurant/floor/world_label_pointers.h"

namespace game::floor_parts {

namespace {

// A sideways shake that dies out.
engine::AnimationClip Shake(const std::string& name, float width, float seconds) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = seconds;
    engine::AnimationCurve wiggle;
    // Six steps give seven keys. With width 18 and 0.35 seconds the offsets are 0, 15, -12, 9, -6,
    // 3, 0, spaced about 0.058 seconds apart.
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        const float t = seconds * static_cast<float>(i) / steps;
        // Odd keys swing to the positive side and even ones to the negative. The first key needs
        // its own zero: 0 is even and the fade is still at full strength there, so the clip would
        // otherwise start with a jump to -width.
        const float side = (i == 0 || i == steps) ? 0.0f : (i % 2 ? width : -width);
        wiggle.AddKey(t, side * (1.0f - static_cast<float>(i) / steps));
    }
    clip.Curve(engine::PoseChannel::kPositionX, wiggle);
    return clip;
}

std::shared_ptr<engine::AnimatorController> CounterAnimation() {
    auto c = std::make_shared<engine::AnimatorController>("money counter");
    // The trigger names are what other code fires. They match the state names below, but the two
    // are separate, and renaming a trigger means changing its condition as well.
    c->AddTrigger("Shake").AddTrigger("Zoom");
    c->AddState(engine::clips::Still("Idle"));
    c->AddState(Shake("Shake", 18.0f, 0.35f));
    c->AddState(engine::clips::Pulse("Zoom", 0.2f, 0.25f));
    // Starting from any state lets a new trigger cut in while the other animation is still
    // playing, without waiting for Idle.
    c->AddAnyStateTransition("Shake").If("Shake");
    c->AddAnyStateTransition("Zoom").If("Zoom");
    // The way back has no condition, only the end of the clip, so one trigger gives one full play
    // and then rest.
    c->AddTransition("Shake", "Idle").ExitTime(1.0f);
    c->AddTransition("Zoom", "Idle").ExitTime(1.0f);
    return c;
}

}  // namespace

CurrencySystem* BuildMoneyCounter(Transform* canvas, std::uint64_t startingCurrency) {
    // The pill hangs by its top edge, 90 below the top of the canvas, and is 110 tall, so it
    // reaches down to 200. The next-goal pill starts at exactly that depth; move or resize the two
    // together.
    engine::RectTransform* pill =
        Ui("MoneyCounter", canvas, Vec2{0.5f, 1.0f}, Vec2{0.0f, -90.0f}, Vec2{380.0f, 110.0f});
    auto* bg = pill->gameObject().AddComponent<engine::Image>();
    bg->SetSprite(SpriteNamed("rounded_box"));
    // FitToText changes the pill's width with the amount, and slicing keeps the rounded corners in
    // shape while it does.
    bg->type = engine::ImageType::kSliced;
    bg->SetColor(kPanel);
    bg->raycastTarget = false;
    // The component is added first and its fields are filled in over the following lines, so it
    // can't count on them at the moment it is attached.
    auto* money = pill->gameObject().AddComponent<CurrencySystem>();
    pill->gameObject().AddComponent<engine::Animator>()->SetController(CounterAnimation());
    money->startingCurrency = startingCurrency;
    money->icon = SpriteNamed("coin");
    // The offset is to the coin's left edge: 65 plus its width of 80 gives the 145 that the text
    // padding below has to clear.
    money->iconImageUI = UiImage("Coin", &pill->transform(), Vec2{0.0f, 0.5f}, Vec2{65.0f, 0.0f},
                                 Vec2{80.0f, 80.0f}, "coin", kCoin);
    money->iconImageUI->raycastTarget = false;
    money->currencyUI = UiText("Amount", &pill->transform(), Vec2{0.5f}, Vec2{40.0f, 0.0f},
                               Vec2{260.0f, 90.0f}, "0", 60.0f, kPaper);
    // A long amount has to stay on one line, because the pill grows sideways to hold it and not
    // downwards.
    money->currencyUI->wrap = false;
    // The pill follows the amount: the coin on the left, the digits after it, never touching.
    auto* fit = pill->gameObject().AddComponent<engine::FitToText>();
    fit->text = money->currencyUI;
    fit->before = 150.0f;  // the coin ends at 145
    fit->after = 40.0f;
    // The padding takes 150 + 40 = 190 of this minimum, which leaves 70 for the digits before the
    // pill has to widen.
    fit->minWidth = 260.0f;
    money->coinSound = Sound(pill->gameObject(), engine::sounds::Coin());
    return money;
}

NextGoal* BuildNextGoal(Transform* canvas) {
    engine::RectTransform* root = engine::CreateUiObject("NextGoal", canvas);
    root->Stretch();
    // The component sits on the stretched root and not on the pill, so hiding the pill leaves its
    // controller active.
    auto* goal = root->gameObject().AddComponent<NextGoal>();
    engine::RectTransform* pill = Ui("GoalPill", &root->transform(), Vec2{0.5f, 1.0f},
                                     Vec2{0.0f, -200.0f}, Vec2{400.0f, 76.0f});
    auto* bg = pill->gameObject().AddComponent<engine::Image>();
    bg->SetSprite(SpriteNamed("rounded_box"));
    bg->type = engine::ImageType::kSliced;
    bg->SetColor(kPanel);
    bg->raycastTarget = false;
    engine::Text* text = UiText("Goal", &pill->transform(), Vec2{0.5f}, Vec2{0.0f},
                                Vec2{360.0f, 60.0f}, "", 40.0f, Color{1.0f, 0.85f, 0.3f});
    text->wrap = false;
    auto* fit = pill->gameObject().AddComponent<engine::FitToText>();
    fit->text = text;
    fit->before = 32.0f;
    fit->after = 32.0f;
    fit->minWidth = 200.0f;
    goal->goalText = text;
    goal->holder = &pill->gameObject();
    // Hidden until there is a goal to show; with empty text the minimum width would still leave a
    // blank pill on screen.
    pill->gameObject().SetActive(false);
    return goal;
}

void BuildLabelPointers(Transform* canvas) {
    engine::RectTransform* root = engine::CreateUiObject("LabelPointers", canvas);
    root->Stretch();
    auto* pointers = root->gameObject().AddComponent<WorldLabelPointers>();
    // The pointers are built once, up front, and this is how many are handed over for use.
    constexpr int kPointers = 3;
    for (int i = 0; i < kPointers; ++i) {
        engine::Image* pill = UiImage("Pointer", &root->transform(), Vec2{0.5f}, Vec2{0.0f},
                                      Vec2{380.0f, 84.0f}, "rounded_box", kPanel);
        pill->raycastTarget = false;
        // The arrow and the caption are children of the pill, so switching the pill on or off
        // takes both along. They start stacked at its centre.
        engine::Image* arrow = UiImage("Arrow", &pill->transform(), Vec2{0.5f}, Vec2{0.0f},
                                       Vec2{96.0f, 96.0f}, "arrow", kGold);
        arrow->raycastTarget = false;
        engine::Text* caption = UiText("Caption", &pill->transform(), Vec2{0.5f}, Vec2{0.0f},
                                       Vec2{350.0f, 70.0f}, "", 38.0f, kGold);
        caption->wrap = false;
        // The braces fill the entry by position: pill, arrow, caption. The first two have the same
        // type, so swapping them would compile without complaint.
        pointers->pointers.push_back({engine::RectTransform::Of(pill->gameObject()),
                                      engine::RectTransform::Of(arrow->gameObject()), caption});
        pill->gameObject().SetActive(false);
    }
}

namespace {

// A button in a corner of the panel's title band with an arrow that points `degrees` from up.
engine::Button* PageButton(const std::string& name, engine::RectTransform* view, float side,
                           float degrees) {
    // `side` is the horizontal anchor, 0 for the left corner and 1 for the right. The inset
    // changes sign with it, +20 or -20, so the button moves inward from either edge.
    engine::Button* button =
        UiButton(name, &view->transform(), Vec2{side, 1.0f},
                 Vec2{side > 0.5f ? -20.0f : 20.0f, -16.0f}, Vec2{128.0f, 96.0f}, "", kGold);
    engine::Image* arrow = UiImage("Arrow", &button->transform(), Vec2{0.5f}, Vec2{0.0f},
                                   Vec2{72.0f, 72.0f}, "arrow", kInk);
    // The arrow covers the middle of the button and must let presses through to it.
    arrow->raycastTarget = false;
    // Positive angles turn counterclockwise, so 90 points the arrow left and -90 points it right.
    arrow->transform().SetLocalEulerAngles(engine::Vec3{0.0f, 0.0f, degrees});
    return button;
}

}  // namespace

// A panel over the lower screen with a title, a holder laid out in a grid, and a blocker inside
// it that swallows presses while it opens and closes.
Panel BuildPanel(const std::string& name, Transform* canvas, const std::string& title, int columns,
                 const Vec2& cell, int pageRows) {
    // The root stays active as the home of the panel's controller, and everything visible goes
    // under the view, which can be hidden alone.
    engine::RectTransform* root = engine::CreateUiObject(name, canvas);
    root->Stretch();
    engine::RectTransform* view =
        Ui("View", &root->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, 40.0f}, Vec2{1020.0f, 1120.0f});
    auto* bg = view->gameObject().AddComponent<engine::Image>();
    bg->SetSprite(SpriteNamed("rounded_box"));
    bg->type = engine::ImageType::kSliced;  // crisp corners at any size, not a stretched blob
    bg->SetColor(kPanel);
    UiText("Title", &view->transform(), Vec2{0.5f, 1.0f}, Vec2{0.0f, -20.0f}, Vec2{900.0f, 90.0f},
           title, 64.0f, Color{1.0f, 0.85f, 0.3f});
    // The title fills 20 to 110 below the top edge, so the items start at 120. Their 980 ends at
    // 1100, 20 short of the view's full height.
    engine::RectTransform* holder = Ui("Items", &view->transform(), Vec2{0.5f, 1.0f},
                                       Vec2{0.0f, -120.0f}, Vec2{1000.0f, 980.0f});
    auto* layout = holder->gameObject().AddComponent<StackLayout>();
    layout->columns = columns;
    layout->cellSize = cell;
    ListPager* pager = nullptr;
    // With no page rows the view keeps its fixed height of 1120 and the pager stays null.
    if (pageRows > 0) {
        layout->fit = view;
        // This is the 120 above the items plus the 20 margin below; change it along with the
        // holder's offset.
        layout->fitExtra = 140.0f;  // the title above the items, a margin below
        layout->fitMin = 480.0f;
        pager = view->gameObject().AddComponent<ListPager>();
        pager->items = &holder->transform();
        pager->perPage = pageRows;
        pager->SetButtons(PageButton("PagePrevious", view, 0.0f, 90.0f),
                          PageButton("PageNext", view, 1.0f, -90.0f));
        // A tab on the panel's top edge, clear of the title and of the page buttons; it lets
        // presses through, so the floor above the panel stays free for the walking stick.
        engine::Image* tab = UiImage("PageTab", &view->transform(), Vec2{0.5f, 1.0f},
                                     Vec2{0.0f, 28.0f}, Vec2{170.0f, 56.0f}, "rounded_box", kGold);
        tab->raycastTarget = false;
        engine::Text* number = UiText("PageNumber", &tab->transform(), Vec2{0.5f}, Vec2{0.0f},
                                      Vec2{160.0f, 50.0f}, "", 36.0f, kInk);
        number->wrap = false;
        pager->SetPageLabel(number, &tab->gameObject());
        // Comes after the items, page size, buttons and label are set, so the first page is shown
        // with all of them in place. The holder is still empty here.
        pager->ShowPage(0);
    }
    // Created after the view's other children, so it lies over the items and page buttons and
    // takes presses ahead of them.
    engine::RectTransform* blocker =
        Ui("InputBlocker", &view->transform(), Vec2{0.5f}, Vec2{0.0f}, Vec2{1020.0f, 1120.0f});
    // Fully transparent, yet still a press target, since raycastTarget is not switched off here as
    // it is on the decorative images.
    blocker->gameObject().AddComponent<engine::Image>()->SetColor(Color::Clear());
    blocker->gameObject().SetActive(false);
    view->gameObject().SetActive(false);
    // The sound belongs to the root, so it does not depend on the view being active.
    Sound(root->gameObject(), engine::sounds::Whoosh());
    // The pager is null for a panel without pages, so callers must check it before use.
    return Panel{&root->gameObject(), &view->gameObject(), &blocker->gameObject(),
                 &holder->transform(), pager};
}

}  // namespace game::floor_parts

/*
 * Builds the dive's screens in code and wires their widgets into the components that drive them:
 * the fishing HUD, the upgrade cards, the dive log and the suit-limit line in the sea, plus a
 * health bar for a single fish. BuildDiveInterface is the way in for the screens and needs a
 * TransitionsMaster to exist first, because the cards take their predefined data from the
 * controllers registered there. Wording comes from the hud asset node, and one shared set of fish
 * data goes to both the catch row and the log. Widgets are left in a starting state, such as full
 * gauges, hidden warnings and boards parked off the edge; changing them later is up to the
 * components. AddFishHud stands apart and works on the fish it is given.
 */
#include "game/content/dive_interface_content.h"

#include "game/content/interface_style.h"

#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/asset_file.h"
#include "game/content/content_kit.h"
#include "game/diving/depth_max_visual_indicator.h"
#include "game/diving/fish_caught_item_on_dive_log.h"
#include "game/diving/fish_caught_list_unit.h"
#include "game/diving/fish_hud_controller.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/player_suit_controller.h"
#include "game/diving/transitions_master.h"
#include "game/diving/ui_divelog_manager.h"
#include "game/diving/ui_fishing_controller.h"
#include "game/diving/ui_gameplay_feedback_animations.h"
#include "game/diving/ui_reference_mater_underwater.h"
#include "game/diving/ui_upgrade_card.h"
#include "game/diving/ui_upgrades_manager.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Sets how many slots are built, not how many kinds exist; the row goes down 130 units for each
// one added.
constexpr int kCatchRowEntries = 5;
constexpr int kLogEntries = 6;  // two rows of three
using style::kCaution;
using style::kDanger;
using style::kGold;
using style::kMinText;
using style::kOutline;
using style::kPaper;
using style::kSheet;
using style::kWarn;
// The dive's own: the boards over the sea, the gauges' tracks and fills, the buy buttons.
const Color kBoard{0.05f, 0.13f, 0.2f, 0.82f};
// Serves as the backing of the log's catch lines as well as of the gauges.
const Color kTrack{0.02f, 0.06f, 0.1f, 0.75f};
const Color kOxygen{0.35f, 0.8f, 1.0f, 1.0f};
const Color kDepth{0.3f, 0.9f, 0.7f, 1.0f};
// Colours the live buy button and also the card's To value.
const Color kBuy = style::kGreen;
const Color kGrey = style::kDisabled;
const Color kCoin = style::kCoin;

// An image that lets presses through: the whole fishing screen is the swimming stick.
engine::Image* Plate(const std::string& name, Transform* parent, Vec2 anchor, Vec2 at, Vec2 size,
                     const char* sprite, const Color& color) {
    engine::Image* image = UiImage(name, parent, anchor, at, size, sprite, color);
    // Left on, a plate lying over the fishing screen would take the press that was meant to steer
    // the diver.
    image->raycastTarget = false;
    return image;
}

// A bar filling from the left over the range 0..`top`.
engine::Slider* Gauge(const std::string& name, Transform* parent, Vec2 anchor, Vec2 at, Vec2 size,
                      const Color& fill, float top) {
    // The track is the parent object and carries the slider; the fill is its child. Callers that
    // need the fill's image reach it through the slider's fillRect, as AddFishHud does, so the
    // image must stay on that same object.
    engine::Image* track = Plate(name, parent, anchor, at, size, "rounded_box", kTrack);
    engine::RectTransform* fillRect = engine::CreateUiObject("Fill", &track->transform());
    // The inset of 6 leaves a rim of track showing round the fill, so a gauge 60 high has a fill
    // 48 high.
    fillRect->Stretch(engine::Vec4{6.0f});
    auto* fillImage = fillRect->gameObject().AddComponent<engine::Image>();
    fillImage->SetSprite(SpriteNamed("rounded_box"));
    fillImage->type = engine::ImageType::kSliced;
    fillImage->SetColor(fill);
    // The fill is not made by Plate, so it has to be opened to presses by hand.
    fillImage->raycastTarget = false;
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    // The range goes in before the value, so that `top` is already a legal value when it is set.
    // The gauge starts full; a caller that wants it empty resets it, as the depth gauge does.
    slider->SetRange(0.0f, top);
    slider->SetValue(top);
    return slider;
}

// Built once on the first call and shared from then on by the three warnings and the log's
// new-best tags, so a change to a clip or transition here shows in all of them. The pointer is to
// const: users get their own Animator and do not edit the controller.
std::shared_ptr<const engine::AnimatorController> WarningPulse() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("dive warning");
        c->AddTrigger("BagFullTrigger");
        c->AddState(engine::clips::Pulse("Pulse", 0.12f, 0.6f, true));
        c->AddState(engine::clips::Pulse("Flash", 0.3f, 0.4f));
        // The trigger can cut in from whatever state is playing. The way back to Pulse has no
        // condition, only an exit time, so a flash ends by itself and the steady pulse resumes
        // without another call.
        c->AddAnyStateTransition("Flash").If("BagFullTrigger");
        c->AddTransition("Flash", "Pulse").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// Makes a pill hung `y` units from the top centre of the parent and hands back its animator,
// through which the owner also reaches the object to show it.
engine::Animator* Warning(const std::string& name, Transform* parent, float y,
                          const std::string& text, const Color& color) {
    engine::Image* pill = Plate(name, parent, Vec2{0.5f, 1.0f}, Vec2{0.0f, y}, Vec2{620.0f, 110.0f},
                                "rounded_box", color);
    UiText("Label", &pill->transform(), Vec2{0.5f}, Vec2{0.0f}, Vec2{600.0f, 100.0f}, text, 62.0f,
           kPaper);
    auto* anim = pill->gameObject().AddComponent<engine::Animator>();
    anim->SetController(WarningPulse());
    // Hidden last, once the label and controller are in place; whoever raises the warning must
    // activate the object before its animation can be seen.
    pill->gameObject().SetActive(false);
    return anim;
}

// Lays everything under one stretched root, which also carries the HUD's controller and the
// warnings' component, and returns the controller for the underwater registry. The caller supplies
// the panel; `kinds` is passed on to the catch row.
Ui_Fishing_Controller* BuildFishingHud(Transform* panel, const AssetNode& hud,
                                       const std::shared_ptr<const FishDataPredefinedSO>& kinds) {
    engine::RectTransform* root = engine::CreateUiObject("Hud", panel);
    root->Stretch();
    auto* ui = root->gameObject().AddComponent<Ui_Fishing_Controller>();

    // The gauges, top left, clear of the surface button.
    engine::Image* sheet = Plate("Gauges", &root->transform(), Vec2{0.0f, 1.0f},
                                 Vec2{30.0f, -120.0f}, Vec2{640.0f, 330.0f}, "rounded_box", kBoard);
    Transform* s = &sheet->transform();
    const float labelX = 30.0f;
    // The key does two jobs: it looks up the wording in the hud node and ends the label's object
    // name. Rows are 95 apart and labels 80 high, which leaves 15 between them. The gauges and
    // values below repeat these heights by hand, so moving a row means moving both.
    const struct {
        const char* key;
        float y;
    } rows[] = {{"oxygen", -30.0f}, {"depth", -125.0f}, {"bag", -220.0f}};
    for (const auto& row : rows) {
        engine::Text* label =
            UiText(std::string("Label_") + row.key, s, Vec2{0.0f, 1.0f}, Vec2{labelX, row.y},
                   Vec2{200.0f, 80.0f}, hud[row.key].String(), 44.0f, kPaper);
        label->alignment = engine::TextAlignment::kMiddleLeft;
    }
    ui->sliderOxyzen = Gauge("Oxygen", s, Vec2{0.0f, 1.0f}, Vec2{230.0f, -40.0f},
                             Vec2{380.0f, 60.0f}, kOxygen, 100.0f);
    // Narrower than the oxygen gauge to make room for the figure beside it: 230 + 250 ends at 480,
    // and the depth text starts at 490.
    ui->sliderDepth = Gauge("Depth", s, Vec2{0.0f, 1.0f}, Vec2{230.0f, -135.0f},
                            Vec2{250.0f, 60.0f}, kDepth, 100.0f);
    // Gauge leaves its slider full, which would read as the deepest dive before the diver has
    // moved.
    ui->sliderDepth->SetValue(0.0f);
    ui->textDepth = UiText("DepthValue", s, Vec2{0.0f, 1.0f}, Vec2{490.0f, -125.0f},
                           Vec2{130.0f, 80.0f}, "0m", 46.0f, kGold);
    ui->textCapacity = UiText("BagValue", s, Vec2{0.0f, 1.0f}, Vec2{230.0f, -220.0f},
                              Vec2{380.0f, 80.0f}, "0/0", 50.0f, kGold);
    ui->textCapacity->alignment = engine::TextAlignment::kMiddleLeft;

    // The warnings, under the gauges.
    auto* warnings = root->gameObject().AddComponent<Ui_GameplayFeedbackAnimations>();
    // The three pills are 120 apart and 110 high, so all of them can be up at once without
    // overlapping.
    warnings->animOxyzenLow =
        Warning("LowOxygen", &root->transform(), -720.0f, hud["lowOxygen"].String(), kDanger);
    warnings->animTooDeep =
        Warning("TooDeep", &root->transform(), -840.0f, hud["tooDeep"].String(), kWarn);
    warnings->animBagFull =
        Warning("BagFull", &root->transform(), -960.0f, hud["bagFull"].String(), kCaution);

    // The catch board slides in from the right edge, wide enough for the longest kind's name on
    // one line.
    engine::Image* board = Plate("CatchBoard", &root->transform(), Vec2{1.0f, 1.0f},
                                 Vec2{0.0f, -470.0f}, Vec2{740.0f, 190.0f}, "rounded_box", kBoard);
    auto* boardRect = engine::RectTransform::Of(board->gameObject());
    ui->fishCatchFeedbackHolder = boardRect;
    // Both positions share the same height, so the board moves sideways only. The parked one is
    // 780 to the right, more than the board's width of 740, which takes it wholly past the edge.
    ui->inPos = Vec2{-30.0f, -470.0f};
    ui->outPos = Vec2{780.0f, -470.0f};
    // Plate put the board at x 0, in view; this parks it before the first catch.
    boardRect->SetAnchoredPosition(ui->outPos);
    ui->imageIcon = Plate("Icon", &board->transform(), Vec2{0.0f, 0.5f}, Vec2{20.0f, 0.0f},
                          Vec2{150.0f, 150.0f}, "fish", Color::White());
    UiText("Caught", &board->transform(), Vec2{0.0f, 1.0f}, Vec2{185.0f, -12.0f},
           Vec2{540.0f, 50.0f}, hud["caught"].String(), 40.0f, kGold)
        ->alignment = engine::TextAlignment::kMiddleLeft;
    ui->textTitle = UiText("Title", &board->transform(), Vec2{0.0f, 0.5f}, Vec2{185.0f, 5.0f},
                           Vec2{540.0f, 60.0f}, "", 40.0f, kPaper);
    ui->textTitle->alignment = engine::TextAlignment::kMiddleLeft;
    ui->textWeight = UiText("Weight", &board->transform(), Vec2{0.0f, 0.0f}, Vec2{185.0f, 12.0f},
                            Vec2{540.0f, 50.0f}, "", 38.0f, kPaper);
    ui->textWeight->alignment = engine::TextAlignment::kMiddleLeft;

    // The catch row down the left edge, one entry per kind caught this dive.
    for (int i = 0; i < kCatchRowEntries; ++i) {
        // Entry 0 sits at -560 and entry 4 at -1080. The step of 130 against a height of 115 keeps
        // a gap of 15.
        const float y = -560.0f - 130.0f * static_cast<float>(i);
        // The slot stays still and carries the component, while the holder inside it does the
        // sliding. Icon and count hang from the holder, so they travel with it.
        engine::RectTransform* slot = Ui("CatchEntry_" + std::to_string(i), &root->transform(),
                                         Vec2{0.0f, 1.0f}, Vec2{0.0f, y}, Vec2{240.0f, 115.0f});
        engine::Image* holder = Plate("Holder", &slot->transform(), Vec2{0.0f, 0.5f}, Vec2{0.0f},
                                      Vec2{240.0f, 115.0f}, "rounded_box", kBoard);
        auto* entry = slot->gameObject().AddComponent<FishCaughtListUnit>();
        entry->index = i;
        entry->fishData = kinds;
        entry->holder = engine::RectTransform::Of(holder->gameObject());
        entry->inPos = Vec2{20.0f, 0.0f};
        // The holder is 240 wide, so -260 puts it completely beyond the left edge.
        entry->outPos = Vec2{-260.0f, 0.0f};
        entry->holder->SetAnchoredPosition(entry->outPos);
        entry->icon = Plate("Icon", &holder->transform(), Vec2{0.0f, 0.5f}, Vec2{10.0f, 0.0f},
                            Vec2{100.0f, 100.0f}, "fish", Color::White());
        entry->textCount = UiText("Count", &holder->transform(), Vec2{1.0f, 0.5f},
                                  Vec2{-10.0f, 0.0f}, Vec2{120.0f, 80.0f}, "x0", 48.0f, kGold);
    }
    return ui;
}

// Puts the manager on the area itself and fills it with four cards. Manager and cards know each
// other: a card holds a pointer back to the manager, and the manager lists the cards in the order
// they are built.
Ui_Upgrades_Manager* BuildCards(Transform* area, const AssetNode& hud,
                                const TransitionsMaster& registry) {
    auto* panel = area->gameObject().AddComponent<Ui_Upgrades_Manager>();
    // These four reads happen once, here, so the controllers must be registered before the cards
    // are built. A controller that is absent raises no error; the manager's matching field simply
    // keeps its default.
    if (const auto* bag = registry.playerBagCapacityController.Get())
        panel->bagCapacityDataPreDefined = bag->backpackDataPreDefined;
    if (const auto* suit = registry.playerSuitController.Get())
        panel->playerSuitDataPreDefined = suit->playerSuitPredefinedData;
    if (const auto* oxygen = registry.playerOxyzenCylinderController.Get())
        panel->oxygenDataPredefine = oxygen->playerOxyzenPreDefinedData;
    if (const auto* harpoon = registry.harpoonController.Get())
        panel->harpoonDataPreDefined = harpoon->harpoonPreDefinedData;

    // Types and tints are paired by index, and the index also fixes the place on the grid, so
    // reordering one array means reordering the other. A fifth card needs a new loop bound and a
    // new layout as well.
    const UpgradeCardTypes types[] = {UpgradeCardTypes::Capacity, UpgradeCardTypes::Suit,
                                      UpgradeCardTypes::Oxygen, UpgradeCardTypes::Power};
    const Color tints[] = {Color{0.55f, 0.36f, 0.2f, 1.0f}, Color{0.2f, 0.4f, 0.75f, 1.0f},
                           Color{0.15f, 0.6f, 0.75f, 1.0f}, Color{0.7f, 0.25f, 0.3f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        // Even indices go left and the first two go on top: card 1, Suit, lands at (250, 180) and
        // card 2, Oxygen, at (-250, -180). With faces of 480 by 340, that leaves 20 between
        // neighbours both ways.
        const Vec2 at{(i % 2 == 0 ? -250.0f : 250.0f), (i < 2 ? 180.0f : -180.0f)};
        // UiImage rather than Plate, so the face is not opened to presses as the HUD's pieces are.
        engine::Image* face = UiImage("Card_" + UpgradeCardTypeName(types[i]), area, Vec2{0.5f}, at,
                                      Vec2{480.0f, 340.0f}, "rounded_box", kSheet);
        Transform* c = &face->transform();
        Plate("Band", c, Vec2{0.5f, 1.0f}, Vec2{0.0f, 0.0f}, Vec2{480.0f, 80.0f}, "rounded_box",
              tints[i]);
        auto* card = face->gameObject().AddComponent<Ui_Upgrade_Card>();
        card->ui_Upgrades_Manager = panel;
        card->upgradeCardType = types[i];
        card->title = UiText("Title", c, Vec2{0.0f, 1.0f}, Vec2{20.0f, -10.0f}, Vec2{260.0f, 60.0f},
                             "", 46.0f, kPaper);
        card->title->outline = kOutline;
        card->title->alignment = engine::TextAlignment::kMiddleLeft;
        card->level = UiText("Level", c, Vec2{1.0f, 1.0f}, Vec2{-20.0f, -10.0f},
                             Vec2{180.0f, 60.0f}, "", 38.0f, kGold);
        card->level->outline = kOutline;  // on the card's bright band
        card->level->alignment = engine::TextAlignment::kMiddleRight;
        // The caption's wording is found under "card" followed by the type's name, so a new card
        // type needs an entry of that form in the hud node.
        card->increeaseFrom =
            UiText("Caption", c, Vec2{0.5f, 1.0f}, Vec2{0.0f, -95.0f}, Vec2{440.0f, 50.0f},
                   hud[std::string("card") + UpgradeCardTypeName(types[i])].String(), kMinText,
                   kPaper, false);
        card->incrementFrom = UiText("From", c, Vec2{0.0f, 0.5f}, Vec2{20.0f, -5.0f},
                                     Vec2{180.0f, 70.0f}, "", 48.0f, kPaper);
        card->incrementTo = UiText("To", c, Vec2{1.0f, 0.5f}, Vec2{-20.0f, -5.0f},
                                   Vec2{180.0f, 70.0f}, "", 48.0f, kBuy);
        // A child of the caption, not of the card: hiding the caption's object hides the arrow
        // too, while the From and To figures have to be hidden on their own.
        UiText("Arrow", &card->increeaseFrom->transform(), Vec2{0.5f, 0.0f}, Vec2{0.0f, -75.0f},
               Vec2{80.0f, 70.0f}, ">", 52.0f, kGold);
        // This text and the two buttons below share the strip at the foot of the card, and none is
        // hidden here. They would be drawn over one another unless the card shows just one at a
        // time.
        card->textMaxedOut = UiText("MaxedOut", c, Vec2{0.5f, 0.0f}, Vec2{0.0f, 30.0f},
                                    Vec2{440.0f, 90.0f}, hud["maxedOut"].String(), 54.0f, kGold);
        card->buttonEnabled =
            UiButton("Buy", c, Vec2{0.5f, 0.0f}, Vec2{0.0f, 20.0f}, Vec2{300.0f, 100.0f}, "", kBuy);
        card->buttonDisabled = UiButton("BuyGreyed", c, Vec2{0.5f, 0.0f}, Vec2{0.0f, 20.0f},
                                        Vec2{300.0f, 100.0f}, "", kGrey);
        // The greyed twin also gets no click handler, so it is for show only.
        card->buttonDisabled->SetInteractable(false);
        for (engine::Button* b : {card->buttonEnabled, card->buttonDisabled}) {
            // Relies on UiButton naming its text child "Label"; the result is used without a
            // check, so renaming that child would break this line.
            auto* label = b->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
            // A coin before the price says it is money, as the counter's coin does; on the
            // greyed-out twin it is faded, so it does not read as a coin to spend.
            Color coin = kCoin;
            if (b == card->buttonDisabled) coin.a = 0.45f;
            Plate("Coin", &b->transform(), Vec2{0.5f}, Vec2{-95.0f, 0.0f}, Vec2{60.0f, 60.0f},
                  "coin", coin);
            // Shifted right and narrowed to 190 so the price clears the coin on its left.
            engine::RectTransform* text = engine::RectTransform::Of(label->gameObject());
            text->SetAnchoredPosition(Vec2{35.0f, 0.0f});
            text->SetSizeDelta(Vec2{190.0f, 90.0f});
            // Both labels go into the list, the live button's first, so the price can be written
            // to whichever twin is showing.
            card->textPrices.push_back(label);
        }
        // The card pointer is captured by value, so every button keeps its own card after the loop
        // moves on. The card sits on the face that is the button's parent.
        card->buttonEnabled->onClick.Subscribe([card] { card->UpgradeToNextLevel(); });
        panel->ui_Upgrade_CardsList.push_back(card);
    }
    return panel;
}

// Widgets go under `area`, while the manager that holds pointers to them lives on the director, so
// the two must be kept alive together.
void BuildDiveLog(Transform* area, GameObject& director, const AssetNode& hud,
                  const std::shared_ptr<const FishDataPredefinedSO>& kinds) {
    // On the director: the log's panel is still hidden when its state is announced.
    auto* log = director.AddComponent<Ui_Divelog_Manager>();
    // Two figures, this dive's beside the best; a new best's tag stands in the row between the
    // two, so it covers neither, and the rows keep apart.
    const struct {
        const char* key;
        float y;
    } rows[] = {{"logFish", -10.0f}, {"logDepth", -130.0f}};
    // Shared by the heading and the figures under it, both measured from the centre, so the column
    // stays lined up when this changes. The Best column hangs from the right edge instead, and
    // lines up when the area is as wide as the 860 band.
    constexpr float kNowX = -90.0f;
    UiText("Now", area, Vec2{0.5f, 1.0f}, Vec2{kNowX, 44.0f}, Vec2{220.0f, 48.0f},
           hud["logNow"].String(), kMinText, kPaper);
    UiText("Best", area, Vec2{1.0f, 1.0f}, Vec2{-20.0f, 44.0f}, Vec2{160.0f, 48.0f},
           hud["logBest"].String(), kMinText, kPaper);
    for (const auto& row : rows) {
        engine::Image* band =
            Plate(std::string("Row_") + row.key, area, Vec2{0.5f, 1.0f}, Vec2{0.0f, row.y},
                  Vec2{860.0f, 110.0f}, "rounded_box", Color{0.1f, 0.28f, 0.4f, 1.0f});
        Transform* b = &band->transform();
        UiText("Label", b, Vec2{0.0f, 0.5f}, Vec2{25.0f, 0.0f}, Vec2{210.0f, 80.0f},
               hud[row.key].String(), 44.0f, kPaper)
            ->alignment = engine::TextAlignment::kMiddleLeft;
        engine::Text* now = UiText("Now", b, Vec2{0.5f, 0.5f}, Vec2{kNowX, 0.0f},
                                   Vec2{200.0f, 100.0f}, "0", 76.0f, kGold);
        engine::Text* best = UiText("Best", b, Vec2{1.0f, 0.5f}, Vec2{-20.0f, 0.0f},
                                    Vec2{160.0f, 90.0f}, "0", 54.0f, kPaper);
        // From the band's centre the tag spans 23 to 247. This dive's figure ends at 10 and the
        // best one starts at 430 - 20 - 160 = 250, so widening any of the three soon makes them
        // touch.
        engine::Image* tag = Plate("NewBest", b, Vec2{0.5f, 0.5f}, Vec2{135.0f, 0.0f},
                                   Vec2{224.0f, 60.0f}, "rounded_box", kDanger);
        UiText("Label", &tag->transform(), Vec2{0.5f}, Vec2{0.0f}, Vec2{218.0f, 54.0f},
               hud["newBest"].String(), kMinText, kPaper);
        tag->gameObject().AddComponent<engine::Animator>()->SetController(WarningPulse());
        tag->gameObject().SetActive(false);
        // Compares pointers, not text, which works because `row` refers to an element of this same
        // array. Anything but the first row is taken as depth, so a third row would overwrite the
        // depth fields.
        if (row.key == rows[0].key) {
            log->textCurrentFishCaptured = now;
            log->textMaxFishCaptured = best;
            log->bestMaxFishTag = &tag->gameObject();
        } else {
            log->textCurrentDepthTraveled = now;
            log->textMaxDepthTraveled = best;
            log->bestMaxDepthTag = &tag->gameObject();
        }
    }
    // This dive's catch, in three rows of two.
    for (int i = 0; i < kLogEntries; ++i) {
        // Remainder picks the column and whole-number division the row: entry 3 goes to (215,
        // -345), entry 5 to (215, -435). Lines of 420 by 84 leave 10 between columns and 6 between
        // rows.
        const Vec2 at{-215.0f + 430.0f * static_cast<float>(i % 2),
                      -255.0f - 90.0f * static_cast<float>(i / 2)};
        engine::Image* line = Plate("LogEntry_" + std::to_string(i), area, Vec2{0.5f, 1.0f}, at,
                                    Vec2{420.0f, 84.0f}, "rounded_box", kTrack);
        auto* entry = line->gameObject().AddComponent<FishCaughtItemOnDiveLog>();
        entry->index = i;
        entry->fishData = kinds;
        entry->icon = Plate("Icon", &line->transform(), Vec2{0.0f, 0.5f}, Vec2{6.0f, 0.0f},
                            Vec2{70.0f, 70.0f}, "fish", Color::White());
        entry->textFishName =
            UiText("Name", &line->transform(), Vec2{0.0f, 0.5f}, Vec2{80.0f, 0.0f},
                   Vec2{240.0f, 70.0f}, "", kMinText, kPaper, false);
        entry->textFishName->alignment = engine::TextAlignment::kMiddleLeft;
        entry->textCount = UiText("Count", &line->transform(), Vec2{1.0f, 0.5f}, Vec2{-12.0f, 0.0f},
                                  Vec2{100.0f, 70.0f}, "x0", 42.0f, kGold);
        // Lines start hidden, so a dive with fewer kinds than lines need not show empty ones.
        line->gameObject().SetActive(false);
        // Added in index order, so a line's place in the list equals its index.
        log->fishCaughtListUnits.push_back(entry);
    }
}

// Line and label are both children of the mark, so moving or hiding that one object takes them
// together. No depth is set here.
void BuildDepthMark(Transform* sea, const AssetNode& hud) {
    GameObject* mark = GameObject::Create("DepthMaxVisual", sea);
    Box("Line", &mark->transform(), Vec3{0.0f}, Vec3{400.0f, 0.12f, 0.12f},
        Color{0.95f, 0.3f, 0.25f, 0.7f});
    Transform* label =
        WorldCanvas("Label", &mark->transform(), Vec3{0.0f, 0.5f, 0.0f}, Vec2{400.0f, 70.0f}, 0.0f);
    UiText("Text", label, Vec2{0.5f}, Vec2{0.0f}, Vec2{400.0f, 70.0f}, hud["suitLimit"].String(),
           48.0f, Color{1.0f, 0.5f, 0.45f, 1.0f})
        ->outline = kOutline;
    // On the sea rather than on the mark, so switching the mark off does not switch off the
    // component that controls it.
    auto* indicator = sea->gameObject().AddComponent<DepthMaxVisualIndicator>();
    indicator->depthmaxVisual = mark;
}

}  // namespace

// Call once the slots' objects exist and the hub is built. The fishing HUD and the cards are
// entered in the registry added to the director; the log and the depth mark are not, and are
// reached through their own components.
void BuildDiveInterface(const DiveInterfaceSlots& slots, const AssetNode& hud,
                        std::shared_ptr<const FishDataPredefinedSO> kinds) {
    auto* master = GameObject::FindObjectOfType<TransitionsMaster>(true);
    // Checked before anything is created, so a failed call leaves no half-built interface behind.
    if (!master) throw AssetError("the dive's interface needs the dive hub's TransitionsMaster");
    auto* registry = slots.director->AddComponent<UiReferenceMaterUnderwater>();
    registry->uiFishingController = BuildFishingHud(slots.fishing, hud, kinds);
    registry->ui_Upgrades_Manager = BuildCards(slots.cards, hud, *master);
    BuildDiveLog(slots.log, *slots.director, hud, kinds);
    BuildDepthMark(slots.sea, hud);
}

// `above` is the bar's height over the fish's own origin. Bar and damage text both hang from
// hudObj, so one switch hides them, while the controller sits on the fish and stays on.
void AddFishHud(GameObject& fish, float above) {
    GameObject* hudObj = GameObject::Create("FishHud", &fish.transform());
    Transform* canvas = WorldCanvas("Bar", &hudObj->transform(), Vec3{0.0f, above, 0.0f},
                                    Vec2{200.0f, 70.0f}, 0.0f);
    auto* hud = fish.AddComponent<FishHudController>();
    hud->fishHUdObj = hudObj;
    // Runs from 0 to 1, so health must be given as a fraction of the full amount, not in points.
    // It starts full.
    hud->sliderFishHealth = Gauge("Health", canvas, Vec2{0.5f, 0.0f}, Vec2{-20.0f, 0.0f},
                                  Vec2{150.0f, 30.0f}, Color{0.3f, 0.9f, 0.35f, 1.0f}, 1.0f);
    hud->SliderFill = hud->sliderFishHealth->fillRect->gameObject().GetComponent<engine::Image>();
    hud->healthColor = engine::Gradient{};
    // Red at 0, yellow at one half and green at 1, opaque throughout. The last key matches the
    // fill colour given to the gauge above, so a fish at full health looks the same before and
    // after the first update.
    hud->healthColor.SetKeys({{Color{0.95f, 0.2f, 0.15f, 1.0f}, 0.0f},
                              {Color{1.0f, 0.8f, 0.2f, 1.0f}, 0.5f},
                              {Color{0.3f, 0.9f, 0.35f, 1.0f}, 1.0f}},
                             {{1.0f, 0.0f}, {1.0f, 1.0f}});
    hud->textHealth = UiText("Health", canvas, Vec2{1.0f, 0.0f}, Vec2{0.0f, -5.0f},
                             Vec2{60.0f, 44.0f}, "", 40.0f, kPaper);
    hud->textHealth->outline = kOutline;
    // A canvas of its own at the fish's origin, so the damage text can be moved or hidden without
    // disturbing the bar.
    Transform* pop =
        WorldCanvas("PopOut", &hudObj->transform(), Vec3{0.0f}, Vec2{160.0f, 70.0f}, 0.0f);
    hud->popOuttextHolder = &pop->gameObject();
    hud->popOutText = UiText("Damage", pop, Vec2{0.5f}, Vec2{0.0f, 0.0f}, Vec2{160.0f, 70.0f}, "",
                             56.0f, Color{1.0f, 0.35f, 0.3f, 1.0f});
    hud->popOutText->outline = kOutline;
}

}  // namespace game::content

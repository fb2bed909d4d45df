#include "app/autopilot/eye.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Below this an element is too faint to read or press.
constexpr float kSeenAlpha = 0.5f;
// A point this close to the frame's edge is taken as out of view.
constexpr float kViewMargin = 0.02f;

using Frame = Eye::Frame;

// A sight as a new one is, its lists emptied but keeping their room.
void Clear(Sight& sight) {
    Sight kept;
    kept.sites.swap(sight.sites);
    kept.kitchens.swap(sight.kitchens);
    kept.tables.swap(sight.tables);
    kept.orders.swap(sight.orders);
    kept.recipeButtons.swap(sight.recipeButtons);
    kept.upgradeButtons.swap(sight.upgradeButtons);
    kept.dialogButtons.swap(sight.dialogButtons);
    kept.gearButtons.swap(sight.gearButtons);
    kept.fish.swap(sight.fish);
    kept.bagLoad.swap(sight.bagLoad);
    sight = std::move(kept);
    sight.sites.clear();
    sight.kitchens.clear();
    sight.tables.clear();
    sight.orders.clear();
    sight.recipeButtons.clear();
    sight.upgradeButtons.clear();
    sight.dialogButtons.clear();
    sight.gearButtons.clear();
    sight.fish.clear();
    sight.bagLoad.clear();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

ThingId IdOf(const GameObject& go) {
    return (static_cast<ThingId>(go.HandleSlot()) << 32) | go.HandleGeneration();
}

Vec3 OnFloor(const Vec3& p) {
    return Vec3{p.x, 0.0f, p.z};
}

bool Live(const GameObject* go) {
    return go && !go->IsDestroying() && go->activeInHierarchy();
}

GameObject* Child(const GameObject& go, std::string_view name) {
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

// Dishes lying on or held by `go` (items are told apart by their tag).
int DishesUnder(const GameObject& go) {
    int count = 0;
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        if (!Live(&child)) continue;
        if (StartsWith(child.tag(), "Dish_")) {
            ++count;
        } else {
            count += DishesUnder(child);
        }
    }
    return count;
}

bool UnderNamed(const GameObject& go, std::string_view name) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (t->gameObject().name() == name) return true;
    }
    return false;
}

const GameObject* AncestorNamed(const GameObject& go, std::string_view name) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (t->gameObject().name() == name) return &t->gameObject();
    }
    return nullptr;
}

// The first shown label under `go` (optionally of a given name), depth first, `go` first.
const engine::Text* FirstLabel(const GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy()) return nullptr;
    if (name.empty() || go.name() == name) {
        for (const auto& c : go.components()) {
            const auto* text = engine::ComponentAs<engine::Text>(c.get());
            if (text && !c->IsDestroying() && text->isActiveAndEnabled()) return text;
        }
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (const engine::Text* text = FirstLabel(t.GetChild(i)->gameObject(), name)) return text;
    }
    return nullptr;
}

std::string LabelUnder(const GameObject& go, std::string_view name = {}) {
    const engine::Text* text = FirstLabel(go, name);
    return text ? text->text() : std::string{};
}

// What the eye makes of an object, from its name and tag alone.
enum class Kind {
    kNone,
    kPlayer,
    kSite,
    kKitchen,
    kTable,
    kDropZone,
    kCashPile,
    kUpgrade,
    kTrash,
    kSailZone,
    kDiver,
    kFish,
};

Kind KindOf(const GameObject& go) {
    using namespace std::string_view_literals;
    const std::string& tag = go.tag();
    const std::string& name = go.name();
    if (name == "Diver"sv) return Kind::kDiver;
    if (tag == "Player"sv) return Kind::kPlayer;
    if (tag == "Fish"sv) return Kind::kFish;
    // Most objects are none of these: the first letter rules out all but one name.
    switch (name.empty() ? '\0' : name[0]) {
        case 'S':
            if (StartsWith(name, "Site_")) return Kind::kSite;
            if (name == "SailZone"sv) return Kind::kSailZone;
            break;
        case 'K':
            if (name == "Kitchen"sv && Child(go, "Counter")) return Kind::kKitchen;
            break;
        case 'C':
            if (name == "Customer_Table"sv) return Kind::kTable;
            break;
        case 'D':
            if (StartsWith(name, "DropZone")) return Kind::kDropZone;
            break;
        case 'I':
            if (name == "InitilaCash"sv) return Kind::kCashPile;
            break;
        default:
            break;
    }
    if (tag == "Upgrade_Trigger"sv) return Kind::kUpgrade;
    if (name == "Trash"sv) return Kind::kTrash;
    return Kind::kNone;
}

// What an element's label tells the eye.
enum class Label { kNone, kMoney, kStartPrompt, kBagFull, kBagLoad };
// What an element's button is for.
enum class Press { kPagePrevious, kPageNext, kUpgradeRow, kRecipe, kGear, kOther };

Eye::Part PartOf(const GameObject& go) {
    Eye::Part part;
    part.known = true;
    part.stick = go.name() == "JoystickRing";
    part.button = go.GetComponent<engine::Button>();
    part.text = go.GetComponent<engine::Text>();
    part.graphic = go.GetComponent<engine::Graphic>();
    const Transform* parent = go.transform().parent();
    Label label = Label::kNone;
    if (go.name() == "Amount" && parent && parent->gameObject().name() == "MoneyCounter") {
        label = Label::kMoney;
    } else if (go.name() == "Prompt" && UnderNamed(go, "GameStartingUI")) {
        label = Label::kStartPrompt;
    } else if (go.name() == "Label" && parent && parent->gameObject().name() == "BagFull") {
        label = Label::kBagFull;
    } else if (go.name() == "BagValue") {
        label = Label::kBagLoad;
    }
    part.label = static_cast<int>(label);
    Press press = Press::kOther;
    if (go.name() == "PagePrevious") {
        press = Press::kPagePrevious;
    } else if (go.name() == "PageNext") {
        press = Press::kPageNext;
    } else if ((part.row = AncestorNamed(go, "UpgradeRow"))) {
        press = Press::kUpgradeRow;
    } else if (AncestorNamed(go, "RecipeEntry")) {
        press = Press::kRecipe;
    } else if (parent && StartsWith(parent->gameObject().name(), "Card_")) {
        press = Press::kGear;
    }
    part.press = static_cast<int>(press);
    return part;
}

class Looker {
public:
    Looker(Sight& sight, const Frame& frame, const engine::ShownElements& shown,
           engine::InterfaceHits& hits)
        : sight_(sight), frame_(frame), shown_(shown), hits_(hits) {}

    bool InView(const Vec3& world) const { return frame_.Shows(world); }

    // A drawn thing of the world.
    void World(const GameObject& go, Kind kind) {
        const Vec3 at = go.transform().position();
        switch (kind) {
            case Kind::kPlayer:
                Player(go);
                break;
            case Kind::kSite:
                Site(go);
                break;
            case Kind::kKitchen:
                Kitchen(go);
                break;
            case Kind::kTable:
                if (InView(at)) sight_.tables.push_back(OnFloor(at));
                break;
            case Kind::kDropZone:
                Order(go);
                break;
            case Kind::kCashPile:
                if (InView(at)) sight_.cashPile = OnFloor(at);
                break;
            case Kind::kUpgrade:
                if (InView(at)) sight_.upgradeSpot = OnFloor(at);
                break;
            case Kind::kTrash:
                if (InView(at)) sight_.trashSpot = OnFloor(at);
                break;
            case Kind::kSailZone:
                if (InView(at)) sight_.sailZone = OnFloor(at);
                break;
            case Kind::kDiver:
                if (InView(at)) sight_.diver = frame_.OnScreen(at);
                break;
            case Kind::kFish:
                if (InView(at)) sight_.fish.push_back(frame_.OnScreen(at));
                break;
            case Kind::kNone:
                break;
        }
    }

    // A shown interface element and what it is to the eye.
    void Interface(const engine::ShownElements::Element& element, const Eye::Part& part) {
        if (part.stick) sight_.stickShown = true;
        if (part.button) Button(element, part);
        const engine::Text* text = part.text;
        if (!text || !text->isActiveAndEnabled()) return;
        // How opaque it is drawn: its colour's alpha under every canvas group above it.
        const float alpha = part.graphic ? part.graphic->color().a : 1.0f;
        if (alpha * element.group.alpha < kSeenAlpha) return;
        switch (static_cast<Label>(part.label)) {
            case Label::kMoney:
                sight_.money = ReadAmount(text->text());
                break;
            case Label::kStartPrompt:
                sight_.startPrompt = true;
                break;
            case Label::kBagFull:
                sight_.bagFull = true;
                break;
            case Label::kBagLoad:
                sight_.bagLoad = text->text();
                break;
            case Label::kNone:
                break;
        }
    }

private:
    void Player(const GameObject& go) {
        if (!InView(go.transform().position())) return;
        sight_.player = OnFloor(go.transform().position());
        sight_.carried = DishesUnder(go);
        const GameObject* full = Child(go, "Full");
        sight_.handsFull = full && Live(full);
    }

    void Site(const GameObject& go) {
        const GameObject* pad = Child(go, "Pad");
        const Vec3 at = pad ? pad->transform().position() : go.transform().position();
        if (!InView(at)) return;
        SeenSite site;
        site.id = IdOf(go);
        site.name = go.name();
        site.spot = OnFloor(at);
        site.title = LabelUnder(go, "Title");
        site.price = ReadAmount(LabelUnder(go, "Price"));
        sight_.sites.push_back(std::move(site));
    }

    void Kitchen(const GameObject& go) {
        // The cook stands on the floor in front of the counter, where the pads appear.
        const GameObject* input = Child(go, "InputZone");
        const GameObject* output = Child(go, "OutputZone");
        const Vec3 front = output ? output->transform().position() : go.transform().position();
        if (!InView(go.transform().position()) && !InView(front)) return;
        SeenKitchen k;
        k.id = IdOf(go);
        k.spot = OnFloor(front);
        k.body = OnFloor(go.transform().position());
        k.inputZone = Live(input);
        k.outputZone = Live(output);
        if (const GameObject* board = Child(go, "Board")) {
            const GameObject* picture = Child(*board, "CookingImage");
            const auto* image = picture ? picture->GetComponent<engine::Graphic>() : nullptr;
            k.cooking = Live(picture) && image && image->isActiveAndEnabled();
        }
        if (const GameObject* shelf = Child(go, "DishShelf")) k.dishes = DishesUnder(*shelf);
        sight_.kitchens.push_back(k);
    }

    void Order(const GameObject& go) {
        if (!InView(go.transform().position())) return;
        SeenOrder order;
        order.id = IdOf(go);
        order.spot = OnFloor(go.transform().position());
        // "DropZone_L" serves the plate "Plate_L" on the same table.
        const Transform* table = go.transform().parent();
        const std::string side = go.name().substr(std::string_view("DropZone").size());
        if (table) {
            if (const GameObject* plate = Child(table->gameObject(), "Plate" + side)) {
                order.plateFull = DishesUnder(*plate) > 0;
            }
        }
        sight_.orders.push_back(order);
    }

    void Button(const engine::ShownElements::Element& element, const Eye::Part& part) {
        const engine::Button& button = *part.button;
        const GameObject& go = *element.object;
        if (!button.isActiveAndEnabled()) return;
        // A button's own hit area may be clear; what shows is the panel it sits on.
        if (element.group.alpha < kSeenAlpha) return;
        const Vec2 centre = engine::RectTransform::ScreenRectOf(shown_.placement(element)).center();
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x > engine::kReferenceWidth ||
            centre.y > engine::kReferenceHeight) {
            return;
        }
        SeenButton seen;
        seen.centre = centre;
        // Ready when a press there would reach this very button.
        if (!hits_captured_) {
            hits_.Capture(&shown_);
            hits_captured_ = true;
        }
        engine::Graphic* hit = hits_.At(centre);
        seen.ready = button.interactable() && hit && engine::Interface::IsInteractable(*hit) &&
                     engine::Interface::HandlerFor(*hit) == &button;
        switch (static_cast<Press>(part.press)) {
            case Press::kPagePrevious:
                sight_.pagePrevious = std::move(seen);
                break;
            case Press::kPageNext:
                sight_.pageNext = std::move(seen);
                break;
            case Press::kUpgradeRow:
                seen.label = LabelUnder(*part.row, "Price");
                seen.detail = LabelUnder(*part.row, "Level");
                seen.name = LabelUnder(*part.row, "Name");
                sight_.upgradeButtons.push_back(std::move(seen));
                break;
            case Press::kRecipe:
                seen.label = LabelUnder(go);
                sight_.recipeButtons.push_back(std::move(seen));
                break;
            case Press::kGear:
                seen.label = LabelUnder(go);
                sight_.gearButtons.push_back(std::move(seen));
                break;
            case Press::kOther:
                seen.label = LabelUnder(go);
                if (seen.label == "DIVE!") {
                    sight_.diveButton = std::move(seen);
                } else if (seen.label == "SURFACE") {
                    sight_.surfaceButton = std::move(seen);
                } else {
                    sight_.dialogButtons.push_back(std::move(seen));
                }
                break;
        }
    }

    Sight& sight_;
    const Frame& frame_;
    const engine::ShownElements& shown_;
    engine::InterfaceHits& hits_;  // taken at the first button seen, kept for the look
    bool hits_captured_ = false;
};

// The objects met on the walks up of one search, as far as they were seen already: a model's
// meshes share their parents, so most walks up stop at the first step. A slot may be taken
// over by another object (that one is only walked again), never hold one not walked.
class Walked {
public:
    // Whether `t` was walked up from already; if not, it is taken as walked now.
    bool Seen(const Transform* t) {
        const Transform*& slot = slots_[(reinterpret_cast<std::uintptr_t>(t) >> 6) % kSlots];
        if (slot == t) return true;
        slot = t;
        return false;
    }

private:
    static constexpr std::size_t kSlots = 128;
    std::array<const Transform*, kSlots> slots_{};
};

// Every thing of the world that holds `drawn`, from it up to its root, short of what was
// walked up from already (those things are in `out`).
void ThingsAbove(const GameObject& drawn, Walked& walked, std::vector<Eye::Thing>& out) {
    for (const Transform* t = &drawn.transform(); t && !walked.Seen(t); t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (const Kind kind = KindOf(go); kind != Kind::kNone) {
            out.push_back({&go, static_cast<int>(kind)});
        }
    }
}

}  // namespace

std::optional<long long> ReadAmount(const std::string& text) {
    std::string digits;
    bool seenDigit = false;
    double scale = 1.0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && seenDigit)) {
            digits += c;
            seenDigit = true;
        } else if (c == ',' && seenDigit) {
            continue;
        } else if (seenDigit) {
            switch (c) {
                case 'K':
                    scale = 1e3;
                    break;
                case 'M':
                    scale = 1e6;
                    break;
                case 'B':
                    scale = 1e9;
                    break;
                case 'T':
                    scale = 1e12;
                    break;
                default:
                    break;
            }
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    // Far past any price or balance the game shows; keeps the conversion defined.
    constexpr double kMost = 1e18;
    // Correctly rounded, as strtod is, without its locale; a figure too long for a double is
    // read as the most.
    double value = kMost;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{}) {
        value = kMost;
    }
    return static_cast<long long>(std::min(std::floor(value * scale + 1e-6), kMost));
}

void Eye::Frame::Take(const engine::Camera& camera) {
    view_ = camera.ViewMatrix();
    projection_ = camera.ProjectionMatrix();
}

bool Eye::Frame::Shows(const Vec3& world) const {
    const Vec3 v =
        engine::Camera::CameraSpaceToViewport(projection_, Vec3{view_ * engine::Vec4{world, 1.0f}});
    return v.z > 0.0f && v.x >= kViewMargin && v.x <= 1.0f - kViewMargin && v.y >= kViewMargin &&
           v.y <= 1.0f - kViewMargin;
}

Vec2 Eye::Frame::OnScreen(const Vec3& world) const {
    const Vec3 v =
        engine::Camera::CameraSpaceToViewport(projection_, Vec3{view_ * engine::Vec4{world, 1.0f}});
    return Vec2{v.x * engine::kReferenceWidth, (1.0f - v.y) * engine::kReferenceHeight};
}

const Sight& Eye::Look(double time) {
    Sight& sight = sight_;
    Clear(sight);
    sight.time = time;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        sight.inView = [](const Vec3&) { return false; };
        return sight;
    }
    sight.camera = true;
    frame_.Take(*camera);
    const Frame& frame = frame_;
    shown_.Refresh();
    Looker looker(sight, frame, shown_, hits_);
    // The world as drawn: the things that hold a shown mesh or a canvas (a label, a display),
    // each once, in the order they were made. Which drawn objects are things changes only with
    // what is drawn and with names, tags and parents: between such changes the last list holds.
    const Layout layout{engine::Object::LayoutVersion(), engine::MeshRenderer::VisibleVersion(),
                        engine::Canvas::ActiveVersion()};
    if (!(layout == layout_)) {
        layout_ = layout;
        FindThings();
    }
    for (const Thing& thing : things_) {
        if (Live(thing.object)) looker.World(*thing.object, static_cast<Kind>(thing.kind));
    }
    // An element is told by the names above it up to the scene's root, canvases' holders too.
    if (shown_.walks() != parts_walk_ || engine::Object::LayoutVersion() != parts_layout_) {
        parts_walk_ = shown_.walks();
        parts_layout_ = engine::Object::LayoutVersion();
        parts_.assign(shown_.nodeCount(), Part{});
    }
    for (const engine::ShownElements::Element& element : shown_.elements()) {
        Part& part = parts_[element.node];
        if (!part.known) part = PartOf(*element.object);
        looker.Interface(element, part);
    }
    // The frame is the eye's, so the answer is the one function of one pointer: nothing to keep
    // on the heap.
    sight.inView = [&frame](const Vec3& p) { return frame.Shows(p); };
    return sight;
}

void Eye::FindThings() {
    things_.clear();
    Walked walked;
    for (const engine::MeshRenderer* r : engine::MeshRenderer::Visible()) {
        ThingsAbove(r->gameObject(), walked, things_);
    }
    for (const engine::Canvas* canvas : engine::Canvas::Active()) {
        ThingsAbove(canvas->gameObject(), walked, things_);
    }
    std::sort(things_.begin(), things_.end(), [](const Thing& a, const Thing& b) {
        return a.object->creationSequence() < b.object->creationSequence();
    });
    things_.erase(std::unique(things_.begin(), things_.end(),
                              [](const Thing& a, const Thing& b) { return a.object == b.object; }),
                  things_.end());
}

}  // namespace app

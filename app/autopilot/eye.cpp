#include "app/autopilot/eye.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

// The camera's view of the world as it is this frame: whether a world point shows on the
// screen, clear of the edges (the matrices taken once for all the points of a look).
class Frame {
public:
    explicit Frame(const engine::Camera& camera)
        : view_(camera.ViewMatrix()), projection_(camera.ProjectionMatrix()) {}
    bool Shows(const Vec3& world) const {
        const Vec3 v = engine::Camera::CameraSpaceToViewport(
            projection_, Vec3{view_ * engine::Vec4{world, 1.0f}});
        return v.z > 0.0f && v.x >= kViewMargin && v.x <= 1.0f - kViewMargin &&
               v.y >= kViewMargin && v.y <= 1.0f - kViewMargin;
    }

private:
    engine::Mat4 view_;
    engine::Mat4 projection_;
};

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

// Something of it is drawn: a mesh in the world or an interface element.
bool Drawn(const GameObject& go) {
    return go.GetComponentInChildren<engine::MeshRenderer>() != nullptr ||
           go.GetComponentInChildren<engine::Graphic>() != nullptr;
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

// How strongly the canvas groups above an element let it show.
float GroupAlpha(const GameObject& go) {
    float alpha = 1.0f;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) {
            alpha *= group->alpha();
        }
    }
    return alpha;
}

// How opaque an element is drawn: its colour's alpha under every canvas group above it.
float EffectiveAlpha(const GameObject& go) {
    const auto* g = go.GetComponent<engine::Graphic>();
    return (g ? g->color().a : 1.0f) * GroupAlpha(go);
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

// The first shown label under `go` (optionally of a given name).
std::string LabelUnder(const GameObject& go, std::string_view name = {}) {
    for (engine::Text* text : go.GetComponentsInChildren<engine::Text>()) {
        if (!text->isActiveAndEnabled()) continue;
        if (!name.empty() && text->gameObject().name() != name) continue;
        return text->text();
    }
    return {};
}

class Looker {
public:
    Looker(Sight& sight, const Frame& frame) : sight_(sight), frame_(frame) {}

    bool InView(const Vec3& world) const { return frame_.Shows(world); }

    void World(const GameObject& go) {
        const std::string& name = go.name();
        if (go.CompareTag("Player")) {
            Player(go);
        } else if (StartsWith(name, "Site_")) {
            Site(go);
        } else if (name == "Kitchen" && Child(go, "Counter")) {
            Kitchen(go);
        } else if (name == "Customer_Table") {
            if (Seen(go, go.transform().position()))
                sight_.tables.push_back(OnFloor(go.transform().position()));
        } else if (StartsWith(name, "DropZone")) {
            Order(go);
        } else if (name == "InitilaCash") {
            if (Seen(go, go.transform().position()))
                sight_.cashPile = OnFloor(go.transform().position());
        } else if (go.CompareTag("Upgrade_Trigger")) {
            if (Seen(go, go.transform().position()))
                sight_.upgradeSpot = OnFloor(go.transform().position());
        } else if (name == "Trash") {
            if (Seen(go, go.transform().position()))
                sight_.trashSpot = OnFloor(go.transform().position());
        }
    }

    void Interface(const GameObject& go) {
        if (go.name() == "JoystickRing") sight_.stickShown = true;
        if (const auto* button = go.GetComponent<engine::Button>()) Button(go, *button);
        const auto* text = go.GetComponent<engine::Text>();
        if (!text || !text->isActiveAndEnabled() || EffectiveAlpha(go) < kSeenAlpha) return;
        const Transform* parent = go.transform().parent();
        if (go.name() == "Amount" && parent && parent->gameObject().name() == "MoneyCounter") {
            sight_.money = ReadAmount(text->text());
        } else if (go.name() == "Prompt" && UnderNamed(go, "GameStartingUI")) {
            sight_.startPrompt = true;
        }
    }

private:
    bool Seen(const GameObject& go, const Vec3& at) const { return Drawn(go) && InView(at); }

    void Player(const GameObject& go) {
        if (!Seen(go, go.transform().position())) return;
        sight_.player = OnFloor(go.transform().position());
        sight_.carried = DishesUnder(go);
        const GameObject* full = Child(go, "Full");
        sight_.handsFull = full && Live(full);
    }

    void Site(const GameObject& go) {
        const GameObject* pad = Child(go, "Pad");
        const Vec3 at = pad ? pad->transform().position() : go.transform().position();
        if (!Seen(go, at)) return;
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
        if (!Seen(go, go.transform().position()) && !InView(front)) return;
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
        if (!Seen(go, go.transform().position())) return;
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

    void Button(const GameObject& go, const engine::Button& button) {
        if (!button.isActiveAndEnabled()) return;
        const auto* rect = engine::RectTransform::Of(go);
        // A button's own hit area may be clear; what shows is the panel it sits on.
        if (!rect || GroupAlpha(go) < kSeenAlpha) return;
        const Vec2 centre = rect->ScreenRect().center();
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x > engine::kReferenceWidth ||
            centre.y > engine::kReferenceHeight) {
            return;
        }
        SeenButton seen;
        seen.centre = centre;
        // Ready when a press there would reach this very button.
        engine::Graphic* hit = engine::Interface::RaycastAt(centre);
        seen.ready = button.interactable() && hit && engine::Interface::IsInteractable(*hit) &&
                     engine::Interface::HandlerFor(*hit) == &button;
        if (const GameObject* row = AncestorNamed(go, "UpgradeRow")) {
            seen.label = LabelUnder(*row, "Price");
            sight_.upgradeButtons.push_back(std::move(seen));
        } else if (AncestorNamed(go, "RecipeEntry")) {
            seen.label = LabelUnder(go);
            sight_.recipeButtons.push_back(std::move(seen));
        } else {
            seen.label = LabelUnder(go);
            sight_.dialogButtons.push_back(std::move(seen));
        }
    }

    Sight& sight_;
    const Frame& frame_;
};

void WalkInterface(const GameObject& go, Looker& looker) {
    if (!Live(&go)) return;
    looker.Interface(go);
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) WalkInterface(t.GetChild(i)->gameObject(), looker);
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
    return static_cast<long long>(std::min(std::floor(std::stod(digits) * scale + 1e-6), kMost));
}

Sight Eye::Look(double time) const {
    Sight sight;
    sight.time = time;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        sight.inView = [](const Vec3&) { return false; };
        return sight;
    }
    sight.camera = true;
    const Frame frame(*camera);
    Looker looker(sight, frame);
    for (const GameObject* go : GameObject::AllObjects()) {
        if (Live(go)) looker.World(*go);
    }
    for (const engine::Canvas* canvas : engine::Canvas::RootsInDrawOrder()) {
        if (canvas->renderMode == engine::CanvasMode::kScreen) {
            WalkInterface(canvas->gameObject(), looker);
        }
    }
    sight.inView = [frame](const Vec3& p) { return frame.Shows(p); };
    return sight;
}

}  // namespace app

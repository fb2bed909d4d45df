#pragma once
// What the restaurant floor's content files share: the fish entries and templates they pass
// along, the floor's palette, and the builders one part makes for another. The floor is built in
// three parts: its templates (restaurant_floor_templates.cpp), its screen interface
// (restaurant_floor_interface.cpp) and the assembly of the level (restaurant_floor_content.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "game/content/content_kit.h"
#include "game/content/interface_style.h"
#include "game/framework/gameplay_data.h"

namespace game {
class CurrencySystem;
class ListPager;
class NextGoal;
}  // namespace game

namespace game::floor_parts {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

using content::Box;
using content::MakeStorage;
using content::Shape;
using content::Solid;
using content::Sound;
using content::SpriteNamed;
using content::Trigger;
using content::Ui;
using content::UiButton;
using content::UiImage;
using content::UiText;
using content::WorldCanvas;

struct FishEntry {
    FishType kind;
    std::string recipe;
    std::string icon;  // the kind of dish its picture shows
    int price;
    Color color;
    Color dish;
};

struct FloorTemplates {
    const engine::Template* dollar = nullptr;
    const engine::Template* placeHolder = nullptr;
    std::vector<const engine::Template*> fish;    // by entry
    std::vector<const engine::Template*> dishes;  // by entry, named as the recipe
    const engine::Template* recipeEntry = nullptr;
    const engine::Template* ingredientLine = nullptr;
    const engine::Template* upgradeRow = nullptr;
};

struct KitchenTuning {
    float convertingTime = 1.0f;
    float gapBetween = 0.5f;
    int inputCapacity = 20;
    int outputCapacity = 12;
};

struct Panel {
    GameObject* root = nullptr;  // always active: the panel's controller lives here
    GameObject* view = nullptr;
    GameObject* blocker = nullptr;
    Transform* holder = nullptr;
    ListPager* pager = nullptr;  // a panel shown a page at a time
};

// Zone markers on the floor: blue where items go in, green where they come out.
inline const Color kInputZone{0.25f, 0.55f, 1.0f, 0.45f};
inline const Color kOutputZone{0.25f, 0.9f, 0.45f, 0.45f};
using content::style::kCard;
using content::style::kCoin;
using content::style::kDisabled;
using content::style::kGold;
using content::style::kGreen;
using content::style::kGrey;
using content::style::kInk;
using content::style::kLevel;
using content::style::kMinText;
using content::style::kNight;
using content::style::kOutline;
using content::style::kPanel;
using content::style::kPaper;

// --- Templates (restaurant_floor_templates.cpp). ---

// A downward hint arrow that bobs above a spot.
GameObject* HintArrow(Transform* parent, const Vec3& at, const Color& color);
// The recipe's picture in its own colours.
engine::SpritePtr DishSprite(const FishEntry& f);
// Whether a dish picture of that name exists (the asset names one per fish).
bool IsDishIcon(const std::string& name);
// The dollar note, the place holder, and a model and a dish for each fish entry.
void RegisterItems(const std::vector<FishEntry>& fish, FloorTemplates& out);
void RegisterKitchen(const KitchenTuning& tuning, float pitch);
void RegisterUpgradeStation(float pitch);
// The menu's recipe entry and ingredient line, and the upgrade panel's row.
void RegisterInterfaceTemplates(FloorTemplates& out);

// --- The screen interface (restaurant_floor_interface.cpp). ---

CurrencySystem* BuildMoneyCounter(Transform* canvas, std::uint64_t startingCurrency);
// The next-goal line under the money counter.
NextGoal* BuildNextGoal(Transform* canvas);
// Arrows at the screen's edge pointing at the building sites the camera does not show.
void BuildLabelPointers(Transform* canvas);
// A panel over the lower screen with a title, a holder laid out in a grid, and a blocker inside
// it that swallows presses while it opens and closes.
// With `pageRows`, the panel shows that many rows of items at a time, with buttons in its title
// band to turn the pages, and stands only as tall as the rows it shows and its title need.
Panel BuildPanel(const std::string& name, Transform* canvas, const std::string& title, int columns,
                 const Vec2& cell, int pageRows = 0);

}  // namespace game::floor_parts

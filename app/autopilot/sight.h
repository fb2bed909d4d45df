#pragma once
// Sight: what the autopilot sees in one frame, as a person looking at the screen would: the
// things on the floor that are in view (where they stand, what their labels say, what lies on
// them), the interface's buttons that can be pressed, the money counter and the start prompt.
// The eye fills it from the scene; the plan reads nothing else, so tests build it by hand.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app {

// Tells one thing from another across frames, as eyes follow an object.
using ThingId = std::uint64_t;

// A press-able interface element.
struct SeenButton {
    engine::Vec2 centre{0.0f};  // screen, reference frame
    bool ready = false;         // shown, interactable and not covered
    std::string label;          // the text on or next to it
    std::string detail;         // a second text beside it (a recipe level row's "Lvl 3")
    std::string name;           // what the row is for (a recipe level row's dish)
};

struct SeenSite {
    ThingId id = 0;
    std::string name;
    std::string title;               // "Kitchen", "Table", ...
    engine::Vec3 spot{0.0f};         // the pad to stand on
    std::optional<long long> price;  // the remaining price on the label
};

struct SeenKitchen {
    ThingId id = 0;
    engine::Vec3 spot{0.0f};  // in front of the counter, where the cook stands
    engine::Vec3 body{0.0f};  // the counter itself
    bool cooking = false;     // a dish picture on its board: a recipe is assigned
    int dishes = 0;           // dishes on its shelf
    bool inputZone = false;   // the blue pad: it waits for fish
    bool outputZone = false;  // the green pad: dishes can be taken
};

// A seated customer waiting for its dish: the green drop zone by its seat.
struct SeenOrder {
    ThingId id = 0;
    engine::Vec3 spot{0.0f};
    bool plateFull = false;  // a dish already lies on its plate
};

struct Sight {
    double time = 0.0;    // unscaled seconds
    bool camera = false;  // a camera shows the world at all
    bool startPrompt = false;
    bool stickShown = false;         // the on-screen stick's ring, shown while a drag drives it
    std::optional<long long> money;  // as the counter reads

    std::optional<engine::Vec3> player;
    int carried = 0;         // dishes in the cook's hands
    bool handsFull = false;  // the "MAX" sign over the cook

    std::optional<engine::Vec3> cashPile;
    std::optional<engine::Vec3> upgradeSpot;
    std::optional<engine::Vec3> trashSpot;
    std::vector<SeenSite> sites;
    std::vector<SeenKitchen> kitchens;
    std::vector<engine::Vec3> tables;
    std::vector<SeenOrder> orders;

    std::vector<SeenButton> recipeButtons;   // the menu of a free kitchen
    std::vector<SeenButton> upgradeButtons;  // the recipe upgrade panel; price, level and dish
    // The upgrade panel's buttons to its page before and after, while there is one that way.
    std::optional<SeenButton> pagePrevious;
    std::optional<SeenButton> pageNext;
    std::vector<SeenButton> dialogButtons;  // any other panel asking for a press

    // The jetty's sail pad: standing on it takes the cook out to sea.
    std::optional<engine::Vec3> sailZone;
    // The boat's gear cards (label is the price), and its dive button.
    std::vector<SeenButton> gearButtons;
    std::optional<SeenButton> diveButton;
    // Under water: the surface button, the diver and the fish on the screen (reference frame),
    // the bag gauge's figure ("3.5/10", it changes with each catch), and whether the bag-full
    // warning shows (the diver goes up by himself when the air ends).
    std::optional<SeenButton> surfaceButton;
    std::optional<engine::Vec2> diver;
    std::vector<engine::Vec2> fish;
    std::string bagLoad;
    bool bagFull = false;

    // Whether a floor point is in view (memory forgets what should be seen and is not).
    std::function<bool(const engine::Vec3&)> inView;

    bool menuOpen() const { return !recipeButtons.empty(); }
    bool upgradesOpen() const { return !upgradeButtons.empty(); }
};

// "$1,250" or "$90" -> 1250 or 90; "1.50K" -> 1500 (the counter's short form); "Lvl 12" -> 12.
std::optional<long long> ReadAmount(const std::string& text);

}  // namespace app

#pragma once
// WorldLabel: keeps a label that floats in the world (a site's name and price, a kitchen's
// board) readable. It keeps the same size on the screen wherever it stands, so a far label is
// as readable as a near one; while any of it is on the screen, it slides in its own plane to
// lie wholly inside the safe area, so nothing is cut at the screen's edges; and it steps aside
// from the cook, so the cook always shows, and from the labels laid out before it in the
// frame, so none covers another where there is room. A label wholly off the screen is away: a
// WorldLabelPointers points at it from the screen's edge when it asks for that. Runs after the
// camera has moved.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class GameManager;
class StartCameraShot;

// Whether the cook is on the screen: the floor is what the player looks at (not the boat or
// the sea).
bool CookInView(const GameManager* manager);

class WorldLabel : public ZorvikBehaviour {
public:
    static constexpr int ExecutionOrder() { return 10000; }

    // Reference pixels kept clear at the screen's edges (left and right, top, bottom): the top
    // holds the money counter and the next goal.
    static constexpr float kSideMargin = 16.0f;
    static constexpr float kTopMargin = 280.0f;
    static constexpr float kBottomMargin = 16.0f;
    // Reference pixels per canvas pixel on the screen, wherever the label stands (within the
    // bounds below, as a share of its size as built).
    static constexpr float kScreenScale = 0.95f;
    static constexpr float kMinGrowth = 0.5f;
    static constexpr float kMaxGrowth = 2.0f;
    // Reference pixels kept between a label and the cook, and between two labels.
    static constexpr float kCookGap = 8.0f;
    static constexpr float kLabelGap = 6.0f;
    // How see-through a label is while it covers the cook, when there is no room to step aside.
    static constexpr float kCoveringAlpha = 0.2f;

    // Designer-set: point at this label from the screen's edge while it is away.
    bool pointWhenAway = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The safe area on the screen, in reference pixels.
    static engine::Rect SafeArea();
    // The screen rectangle a standing figure of that height fills, seen by the main camera.
    static engine::Rect FigureOnScreen(const engine::Vec3& feet, float height);
    // The cook's, as labels keep clear of it (nothing when there is no cook).
    bool CookOnScreen(engine::Rect& out) const;
    bool Covering() const { return covering_; }
    // Laid out this frame: false for a label shown only after the frame's late updates.
    bool Placed() const { return placed_; }
    // Wholly off the screen, behind the camera, or too far to read this frame, or the start
    // screen's view out to the horizon shows (then hidden).
    bool Away() const { return away_; }
    // Where the label stands as built, in the world: what a pointer points at.
    engine::Vec3 Anchor() const;
    // Its texts on one line, in order ("Table $150"), for a pointer to repeat; written into
    // `out`, whose room is kept from frame to frame.
    void Caption(std::string& out) const;

    // The labels enabled now, in the order they were enabled.
    static const std::vector<WorldLabel*>& Enabled();

private:
    // A screen rectangle to keep clear of, and the label it is (nothing for the cook).
    struct Obstacle {
        engine::Rect rect;
        const WorldLabel* owner = nullptr;
    };
    static bool SameObstacles(const std::vector<Obstacle>& a, const std::vector<Obstacle>& b);
    // What a layout is worked out from, besides the obstacles. With all of it as it was, the
    // label would land to the bit where it already stands, so it is not laid out again.
    struct LayoutInputs {
        const engine::Camera* camera = nullptr;
        engine::Mat4 view{0.0f};
        engine::Mat4 projection{0.0f};
        std::uint64_t transformVersion = 0;  // its own and its parents', after its own moves
        std::uint64_t rectValues = 0;
        bool titleShot = false;
        bool cookShown = false;
        engine::Vec3 cookAt{0.0f};
        int side = -1;  // side_ and sideOf_ as the layout began
        const WorldLabel* sideOf = nullptr;
        bool Same(const LayoutInputs& other) const;
    };

    // Moves the label in its own plane by a screen offset (reference pixels).
    void Slide(const engine::Vec2& offset);
    // Where the cook stands, when there is a cook.
    bool CookFeet(engine::Vec3& out) const;
    // The cook's screen rectangle (padded; none without `cook`) and the labels laid out before
    // this one this frame, into `around`; how many of them are the cook's.
    std::size_t GatherObstacles(const engine::Rect* cook, std::vector<Obstacle>& around) const;
    // Where the label wants to go from a screen rectangle, as an offset, keeping clear of the
    // first `count` of `around` (the cook's `cookCount` first); false when it cannot get clear
    // of the cook.
    bool Wanted(const engine::Rect& shown, const std::vector<Obstacle>& around,
                std::size_t cookCount, engine::Vec2& offset);
    // Works the layout out: its place, size, and whether it is away or covers the cook.
    void LayOut(const engine::Camera& camera, const engine::RectTransform& rect,
                const engine::Rect* cook, const std::vector<Obstacle>& around,
                std::size_t cookCount);

    engine::Ref<StartCameraShot> startShot_;
    engine::Vec3 rest_{0.0f};  // local position as built
    engine::Vec3 rest_scale_{1.0f};
    bool covering_ = false;
    bool placed_ = false;
    bool away_ = false;
    // The side it stepped to last (up, down, left, right), or none, and of what: the cook
    // (nothing) or a label.
    int side_ = -1;
    const WorldLabel* sideOf_ = nullptr;
    bool tooFar_ = false;
    std::uint64_t laidOut_ = 0;  // the frame it was last laid out in
    engine::Rect shown_;         // where it was laid out on the screen then, unless away
    // What the last layout was worked out from, while it still stands.
    bool laidOutFromKept_ = false;
    LayoutInputs laidOutFrom_;
    std::vector<Obstacle> laidOutAround_;
};

}  // namespace game

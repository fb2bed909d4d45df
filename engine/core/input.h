#pragma once
// Input state for one frame, fed by exactly one InputSource (the window, a script file or the
// autopilot). The game reads it the same way whatever the source.
//
// Pointer coordinates are in the portrait reference frame: 1080 x 1920, origin top-left, y down.
// Pointer button 0 is also reported as touch 0, unless the source reports touches itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace engine {

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

enum class Key {
    kNone,
    kA,
    kB,
    kC,
    kD,
    kE,
    kF,
    kG,
    kH,
    kI,
    kJ,
    kK,
    kL,
    kM,
    kN,
    kO,
    kP,
    kQ,
    kR,
    kS,
    kT,
    kU,
    kV,
    kW,
    kX,
    kY,
    kZ,
    k0,
    k1,
    k2,
    k3,
    k4,
    k5,
    k6,
    k7,
    k8,
    k9,
    kUp,
    kDown,
    kLeft,
    kRight,
    kSpace,
    kEnter,
    kEscape,
    kBack,
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kCount
};
// "H", "Up", "Space", "Escape", "F3", ...; kNone for an unknown name.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };
struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    TouchPhase phase = TouchPhase::kBegan;
};

// What a source reports for one frame: events in order.
struct InputEvent {
    enum class Type { kPointerDown, kPointerUp, kPointerMove, kKeyDown, kKeyUp, kTouch, kQuit };
    Type type = Type::kPointerMove;
    int button = 0;  // pointer button 0 (primary) or 1 (secondary)
    Vec2 position{0.0f};
    Key key = Key::kNone;
    Touch touch;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends this frame's events; `time` is unscaled seconds since start.
    virtual void Poll(double time, std::vector<InputEvent>& events) = 0;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vec2 MousePosition();                 // reference frame
    static bool GetKeyDown(Key key);             // pressed this frame
    static bool GetKey(Key key);                 // held
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    static bool QuitRequested();  // window close or the back key

    // Engine side.
    static void SetSource(InputSource* source);  // not owned; nullptr for no input
    static InputSource* Source();
    static void BeginFrame(double time);  // clears per-frame flags and applies the source's events
    // Queues one event for the next BeginFrame, after the source's events (tests).
    static void Inject(const InputEvent& event);
    static void Reset();
};

// Reads a script of JSON lines: {"t": 4.0, "pointer": "down", "x": 540, "y": 1200},
// "up", "move", {"t": 5, "key": "H"}, {"t": 6, "pointer": "down", "button": 1, ...},
// {"t": 7, "touch": "began", "finger": 2, "x": 300, "y": 900} (then "moved", "stationary",
// "ended" or "canceled"). Events are delivered on the first frame whose time reaches their "t".
// A key line presses the key for one frame; "state": "down" or "up" holds or releases it
// instead. "x" and "y" may be left out of an "up" (the last position is used). Blank lines are
// skipped.
class ScriptInputSource : public InputSource {
public:
    // Throws std::runtime_error naming the file and line number on a bad line.
    static ScriptInputSource FromFile(const std::string& path);
    static ScriptInputSource FromText(std::string_view text, const std::string& origin = "script");
    // Adds one line already parsed as JSON; throws like FromText. Events stay in time order,
    // and in the order they were added for equal times.
    void AddLine(const nlohmann::json& line, const std::string& origin, int lineNumber);
    void Poll(double time, std::vector<InputEvent>& events) override;
    bool Finished() const { return next_ >= events_.size() && releases_.empty(); }

private:
    struct Timed {
        double time;
        InputEvent event;
        bool tap;  // a key press: released again on the next frame
    };
    std::vector<Timed> events_;
    std::vector<InputEvent> releases_;
    std::size_t next_ = 0;
    Vec2 last_position_{0.0f};  // for an "up" without a position
};

// The script line (without its line break) that ScriptInputSource reads back as `event` at
// `time`, exactly: numbers are written so they read back to the same value. Empty for a quit,
// which a script does not hold.
std::string ScriptLineOf(double time, const InputEvent& event);

}  // namespace engine

/*
 * Turns raw input events into per-frame state that the game polls, and converts such events to and
 * from JSON script lines. One static InputState is shared by everything here: once a frame,
 * BeginFrame clears the one-frame flags, gathers the source's events and the injected ones, and
 * applies them in order. The getters then only read that state, so BeginFrame has to run before
 * the game looks at input. ScriptInputSource is one possible source: it parses lines into a
 * time-sorted list, and Poll hands out the events that have come due.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace engine {

namespace {

// kCount is the last enumerator, so its value is the number of keys with kNone included, and it
// bounds each key table below.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::kCount);

// In the order of TouchPhase.
constexpr std::array<std::string_view, 5> kTouchPhaseNames = {"began", "moved", "stationary",
                                                              "ended", "canceled"};

// Indexed by the numeric value of Key, so the order must match the enum: kUp is 1 + 26 + 10 = 37,
// and entry 37 is "Up". A key added to the enum but not here would shift or blank the names
// without a compile error.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None", "A",  "B",    "C",    "D",     "E",     "F",     "G",      "H",    "I",  "J",  "K",
    "L",    "M",  "N",    "O",    "P",     "Q",     "R",     "S",      "T",    "U",  "V",  "W",
    "X",    "Y",  "Z",    "0",    "1",     "2",     "3",     "4",      "5",    "6",  "7",  "8",
    "9",    "Up", "Down", "Left", "Right", "Space", "Enter", "Escape", "Back", "F1", "F2", "F3",
    "F4",   "F5", "F6",   "F7",   "F8",    "F9",    "F10",   "F11",    "F12"};

// The held arrays and the position last until an event changes them; down, up and keyDown last one
// frame.
struct InputState {
    std::array<bool, 2> held{}, down{}, up{};
    Vec2 position{0.0f};
    std::array<bool, kKeyCount> keyHeld{}, keyDown{};
    std::vector<Touch> touches;
    // Set by the first kTouch event and cleared only by Reset. While set, pointer button 0 no
    // longer creates or moves touch 0.
    bool sourceReportsTouches = false;
    bool multiTouch = true;
    bool quit = false;
    InputSource* source = nullptr;
    // Events waiting for the next BeginFrame, unlike `events` below, which is the working list of
    // the current frame and is refilled each time.
    std::vector<InputEvent> injected;
    std::vector<InputEvent> events;
};

// Built on first use, so input can be set up from anywhere during start-up.
InputState& State() {
    static InputState state;
    return state;
}

// Moves the touch of one finger to a new position and phase. An ended touch stays in the list
// until the next BeginFrame, so the game has a frame in which to see it end.
void SetTouch(int fingerId, Vec2 position, TouchPhase phase) {
    auto& touches = State().touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches.end()) {
        // Only a began may add a finger. A move or end for an unknown finger is dropped, such as
        // one that arrives after its touch was cleared.
        if (phase != TouchPhase::kBegan) return;
        touches.push_back({fingerId, position, phase});
        return;
    }
    it->position = position;
    it->phase = phase;
}

// Folds one event into the state. Down and up flags are set independently, so a press and release
// within one frame leave held false but both flags true, and a quick click is not lost.
void Apply(const InputEvent& e) {
    InputState& s = State();
    // The button arrays have two slots, so this guards the indexing below. Events of other buttons
    // still move the pointer.
    const bool validButton = e.button == 0 || e.button == 1;
    switch (e.type) {
        case InputEvent::Type::kPointerDown:
            s.position = e.position;
            if (!validButton) break;
            s.held[e.button] = true;
            s.down[e.button] = true;
            if (e.button == 0 && !s.sourceReportsTouches)
                SetTouch(0, e.position, TouchPhase::kBegan);
            break;
        case InputEvent::Type::kPointerUp:
            s.position = e.position;
            if (!validButton) break;
            s.held[e.button] = false;
            s.up[e.button] = true;
            if (e.button == 0 && !s.sourceReportsTouches)
                SetTouch(0, e.position, TouchPhase::kEnded);
            break;
        case InputEvent::Type::kPointerMove:
            s.position = e.position;
            // Only a drag counts as a touch move; hovering with button 0 up leaves the touches
            // alone.
            if (s.held[0] && !s.sourceReportsTouches) SetTouch(0, e.position, TouchPhase::kMoved);
            break;
        case InputEvent::Type::kKeyDown: {
            const auto k = static_cast<std::size_t>(e.key);
            // A negative value turns into a huge size_t in the cast, so one upper bound covers
            // both ends.
            if (e.key == Key::kNone || k >= kKeyCount) break;
            // Repeated downs of a held key are not new presses: down, down, up, down over four
            // frames sets keyDown in the first and the last.
            if (!s.keyHeld[k]) s.keyDown[k] = true;
            s.keyHeld[k] = true;
            // Nothing but Reset takes the quit request back, so it outlasts the release of the
            // key.
            if (e.key == Key::kBack) s.quit = true;
            break;
        }
        case InputEvent::Type::kKeyUp: {
            const auto k = static_cast<std::size_t>(e.key);
            if (k < kKeyCount) s.keyHeld[k] = false;
            break;
        }
        case InputEvent::Type::kTouch:
            // The first real touch drops the one imitated from the pointer; otherwise a finger
            // reported both ways could be counted twice.
            if (!s.sourceReportsTouches) {
                s.sourceReportsTouches = true;
                s.touches.clear();
            }
            SetTouch(e.touch.fingerId, e.touch.position, e.touch.phase);
            break;
        case InputEvent::Type::kQuit:
            s.quit = true;
            break;
    }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// Ignores case, so "escape" and "ESCAPE" both work. The search starts at 1, as "None" and an
// unknown name give the same result anyway.
Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (EqualsIgnoreCase(kKeyNames[i], name)) return static_cast<Key>(i);
    }
    return Key::kNone;
}

// Values outside the table, kCount among them, give "None".
std::string_view KeyName(Key key) {
    const auto k = static_cast<std::size_t>(key);
    return k < kKeyCount ? kKeyNames[k] : kKeyNames[0];
}

// A button other than 0 or 1 reads as not pressed, here and in the two getters below.
bool Input::GetMouseButtonDown(int button) {
    return (button == 0 || button == 1) && State().down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) {
    return (button == 0 || button == 1) && State().held[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return (button == 0 || button == 1) && State().up[static_cast<std::size_t>(button)];
}
Vec2 Input::MousePosition() {
    return State().position;
}
bool Input::GetKeyDown(Key key) {
    const auto k = static_cast<std::size_t>(key);
    return k < kKeyCount && State().keyDown[k];
}
bool Input::GetKey(Key key) {
    const auto k = static_cast<std::size_t>(key);
    return k < kKeyCount && State().keyHeld[k];
}
// With multi-touch off, at most the first touch is reported. The others are still tracked, so they
// show up as soon as it is turned on again.
int Input::TouchCount() {
    const int n = static_cast<int>(State().touches.size());
    return State().multiTouch ? n : std::min(n, 1);
}
// The index is a place in the list, not a finger id, and can shift when an earlier touch ends. The
// reference points into that list, so it should not be kept past the next BeginFrame. An index out
// of range gives a default touch, which looks like finger 0 having just begun, so check TouchCount
// first.
const Touch& Input::GetTouch(int index) {
    static const Touch kNoTouch{};
    if (index < 0 || index >= TouchCount()) return kNoTouch;
    return State().touches[static_cast<std::size_t>(index)];
}
bool Input::MultiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool on) {
    State().multiTouch = on;
}
bool Input::QuitRequested() {
    return State().quit;
}

// Only the pointer is kept: the source has to live until it is replaced or set to nullptr.
void Input::SetSource(InputSource* source) {
    State().source = source;
}
InputSource* Input::Source() {
    return State().source;
}

void Input::BeginFrame(double time) {
    InputState& s = State();
    s.down = {};
    s.up = {};
    s.keyDown = {};
    // Touches that ended last frame go now, after the game could see them. The rest become
    // stationary before any event is applied, so a finger without news this frame reads as
    // resting.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled;
    });
    for (Touch& t : s.touches) t.phase = TouchPhase::kStationary;
    s.events.clear();
    if (s.source) s.source->Poll(time, s.events);
    // Injected events come last, so they win where both set the same thing, such as the pointer
    // position.
    s.events.insert(s.events.end(), s.injected.begin(), s.injected.end());
    s.injected.clear();
    for (const InputEvent& e : s.events) Apply(e);
}

void Input::Inject(const InputEvent& event) {
    State().injected.push_back(event);
}

// Puts everything back to its defaults, with multi-touch on and queued events dropped, but keeps
// the source connected.
void Input::Reset() {
    InputSource* source = State().source;
    State() = InputState{};
    State().source = source;
}

// ---------------------------------------------------------------- script source

namespace {

// Errors read as "origin:line: what", for example "script:12: not valid JSON: ...". It never
// returns, so callers can go on as if their check had passed.
[[noreturn]] void Fail(const std::string& origin, int line, const std::string& what) {
    throw std::runtime_error(origin + ":" + std::to_string(line) + ": " + what);
}

// A script is a person's input for hours at most; a line is one small object.
constexpr std::size_t kMaxScriptBytes = 256u << 20;
constexpr JsonLimits kLineLimits{64u << 10, 4};

// Reads a required field as a finite number. AddLine also takes JSON built in code, which can hold
// an infinity or NaN that JSON text cannot express.
double Number(const nlohmann::ordered_json& j, const char* key, const std::string& origin,
              int line) {
    if (!j.contains(key)) Fail(origin, line, std::string("missing \"") + key + "\"");
    const auto& v = j.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        Fail(origin, line, std::string("\"") + key + "\" must be a number");
    }
    return v.get<double>();
}

}  // namespace

// The error text already names the file. The path is passed on as the origin, so errors in single
// lines name it too.
ScriptInputSource ScriptInputSource::FromFile(const std::string& path) {
    std::string error;
    const auto text = ReadFileWithin(path, kMaxScriptBytes, &error);
    if (!text) throw std::runtime_error("input script " + error);
    return FromText(*text, path);
}

ScriptInputSource ScriptInputSource::FromText(std::string_view text, const std::string& origin) {
    ScriptInputSource source;
    int lineNumber = 0;
    std::size_t start = 0;
    // The last line needs no line break: find then gives npos, which min turns into the text's
    // size. For "a\nb" the lines are 0-1 and 2-3, then start becomes 4, past the size of 3, and
    // the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in errors match the file.
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) continue;
        std::string error;
        const auto parsed = ParseJson(line, &error, kLineLimits);
        if (!parsed) Fail(origin, lineNumber, "not valid JSON: " + error);
        source.AddLine(nlohmann::json(*parsed), origin, lineNumber);
    }
    return source;
}

// Checks the line, builds its event and inserts it. The insert is the last step, so a line that
// throws adds no event.
void ScriptInputSource::AddLine(const nlohmann::json& j, const std::string& origin,
                                int lineNumber) {
    static const std::vector<std::string> kFields = {"t",   "pointer", "x",     "y",     "button",
                                                     "key", "state",   "touch", "finger"};
    if (!j.is_object()) {
        Fail(origin, lineNumber, "not a JSON object: " + JsonExcerpt(nlohmann::ordered_json(j)));
    }
    // A misspelled field is an error rather than being silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(kFields.begin(), kFields.end(), it.key()) == kFields.end()) {
            Fail(origin, lineNumber, "unknown field \"" + TextExcerpt(it.key()) + "\"");
        }
    }
    const double t = Number(j, "t", origin, lineNumber);
    if (t < 0) Fail(origin, lineNumber, "\"t\" must not be negative");
    const int kinds = static_cast<int>(j.contains("pointer")) +
                      static_cast<int>(j.contains("key")) + static_cast<int>(j.contains("touch"));
    if (kinds == 0) Fail(origin, lineNumber, "expected \"pointer\", \"key\" or \"touch\"");
    if (kinds > 1) {
        Fail(origin, lineNumber, "a line is only one of \"pointer\", \"key\" and \"touch\"");
    }
    // A lambda, so "x" and "y" are demanded only where it is called: key lines and an "up" without
    // a position do without them.
    const auto position = [&] {
        return Vec2{static_cast<float>(Number(j, "x", origin, lineNumber)),
                    static_cast<float>(Number(j, "y", origin, lineNumber))};
    };
    InputEvent e;
    bool tap = false;
    if (j.contains("pointer")) {
        const auto& p = j.at("pointer");
        // A value that is not a string becomes empty and ends in the error below.
        const std::string kind = p.is_string() ? p.get<std::string>() : "";
        if (kind == "down") {
            e.type = InputEvent::Type::kPointerDown;
        } else if (kind == "up") {
            e.type = InputEvent::Type::kPointerUp;
        } else if (kind == "move") {
            e.type = InputEvent::Type::kPointerMove;
        } else {
            Fail(origin, lineNumber, "\"pointer\" must be \"down\", \"up\" or \"move\"");
        }
        if (j.contains("button")) {
            const auto& b = j.at("button");
            // Compared as JSON values: 4294967296 must not pass as 0 through an int.
            if (!b.is_number_integer() || (b != 0 && b != 1)) {
                Fail(origin, lineNumber, "\"button\" must be 0 or 1");
            }
            e.button = b == 1 ? 1 : 0;
        }
        const bool hasX = j.contains("x"), hasY = j.contains("y");
        if (hasX != hasY) Fail(origin, lineNumber, "\"x\" and \"y\" go together");
        if (!hasX && e.type != InputEvent::Type::kPointerUp) {
            Fail(origin, lineNumber, "\"" + kind + "\" needs \"x\" and \"y\"");
        }
        // Remembered from the pointer line added last, not the one latest in time; touch lines do
        // not change it. After a "down" at 540, 1200, a bare "up" is placed at 540, 1200.
        if (hasX) last_position_ = position();
        e.position = last_position_;
    } else if (j.contains("key")) {
        const auto& k = j.at("key");
        e.key = k.is_string() ? KeyFromName(k.get<std::string>()) : Key::kNone;
        if (e.key == Key::kNone) {
            Fail(origin, lineNumber, "unknown key " + JsonExcerpt(nlohmann::ordered_json(k)));
        }
        std::string state = "press";
        if (j.contains("state")) {
            state = j.at("state").is_string() ? j.at("state").get<std::string>() : "";
        }
        if (state == "press" || state == "down") {
            e.type = InputEvent::Type::kKeyDown;
        } else if (state == "up") {
            e.type = InputEvent::Type::kKeyUp;
        } else {
            Fail(origin, lineNumber, "\"state\" must be \"press\", \"down\" or \"up\"");
        }
        // "press" and "down" give the same event; only this flag makes Poll release the key by
        // itself.
        tap = state == "press";
    } else {
        const auto& phase = j.at("touch");
        const std::string name = phase.is_string() ? phase.get<std::string>() : "";
        const auto found = std::find(kTouchPhaseNames.begin(), kTouchPhaseNames.end(), name);
        if (found == kTouchPhaseNames.end()) {
            Fail(origin, lineNumber,
                 "\"touch\" must be \"began\", \"moved\", \"stationary\", \"ended\" or "
                 "\"canceled\"");
        }
        e.type = InputEvent::Type::kTouch;
        // The place in the names table is the enum value: "ended" is found at 3, which is kEnded.
        e.touch.phase = static_cast<TouchPhase>(found - kTouchPhaseNames.begin());
        if (j.contains("finger")) {
            const auto& f = j.at("finger");
            if (!f.is_number_integer() || f < std::numeric_limits<int>::min() ||
                f > std::numeric_limits<int>::max()) {
                Fail(origin, lineNumber, "\"finger\" must be a whole number in an int's range");
            }
            e.touch.fingerId = f.get<int>();
        }
        e.touch.position = position();
        e.position = e.touch.position;
    }
    // Lines mostly come in time order, so this is nearly always an append.
    const auto at =
        std::upper_bound(events_.begin(), events_.end(), t,
                         [](double time, const Timed& timed) { return time < timed.time; });
    // upper_bound gives the place after equal times: adding 2 to the times 1, 2, 3 puts it between
    // the old 2 and the 3.
    events_.insert(at, {t, e, tap});
}

// A script's "press" reaches this function as two events, so it is written as a "down" line and a
// later "up" line.
std::string ScriptLineOf(double time, const InputEvent& e) {
    nlohmann::ordered_json j;
    j["t"] = time;
    switch (e.type) {
        case InputEvent::Type::kPointerDown:
        case InputEvent::Type::kPointerUp:
        case InputEvent::Type::kPointerMove:
            j["pointer"] = e.type == InputEvent::Type::kPointerDown ? "down"
                           : e.type == InputEvent::Type::kPointerUp ? "up"
                                                                    : "move";
            // Button 0 is what a line without "button" means, and a move is applied without
            // looking at its button, so both are left out.
            if (e.button != 0 && e.type != InputEvent::Type::kPointerMove) j["button"] = e.button;
            // The float is widened to a double, so 0.1f is written as 0.10000000149011612, and the
            // cast in AddLine returns the same float.
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
        case InputEvent::Type::kKeyDown:
        case InputEvent::Type::kKeyUp:
            // AddLine rejects "None" as an unknown key, so such a line could not be read back.
            if (e.key == Key::kNone) return {};
            j["key"] = KeyName(e.key);
            j["state"] = e.type == InputEvent::Type::kKeyDown ? "down" : "up";
            break;
        case InputEvent::Type::kTouch:
            j["touch"] = kTouchPhaseNames[static_cast<std::size_t>(e.touch.phase)];
            j["finger"] = e.touch.fingerId;
            j["x"] = e.touch.position.x;
            j["y"] = e.touch.position.y;
            break;
        case InputEvent::Type::kQuit:
            return {};
    }
    return j.dump();
}

void ScriptInputSource::Poll(double time, std::vector<InputEvent>& events) {
    // Releases owed from the last poll go first. If the same key is pressed again in this frame,
    // Apply sees the up before the down and counts a new press.
    events.insert(events.end(), releases_.begin(), releases_.end());
    releases_.clear();
    // The slack absorbs rounding in summed frame times: ten steps of 0.1 give 0.9999999999999999,
    // which still reaches an event at 1. next_ only moves forward, so each event is delivered
    // once, and a long frame delivers all that have come due.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-9) {
        const Timed& timed = events_[next_++];
        events.push_back(timed.event);
        if (timed.tap) {
            // Released on the next frame, so the key reads pressed for exactly one frame.
            InputEvent release = timed.event;
            release.type = InputEvent::Type::kKeyUp;
            releases_.push_back(release);
        }
    }
}

}  // namespace engine

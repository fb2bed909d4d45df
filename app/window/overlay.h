#pragma once
// The F3 overlay: frames per second, the logic and render milliseconds of the last frames, and
// the number of live objects, in the top-left corner of the play area.
#include <deque>

struct ImDrawList;
struct ImFont;

namespace app {

class Overlay {
public:
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }

    // One frame: wall-clock seconds since the previous one, logic and render milliseconds.
    void Record(double frameSeconds, double logicMs, double renderMs);
    double Fps() const;
    double MeanLogicMs() const;
    double MeanRenderMs() const;

    void Draw(ImDrawList& list, ImFont* font, float x, float y, float scale, int objects) const;

private:
    struct Sample {
        double frameSeconds;
        double logicMs;
        double renderMs;
    };
    std::deque<Sample> samples_;  // the last second or so
    double window_seconds_ = 0.0;
    bool visible_ = false;
};

}  // namespace app

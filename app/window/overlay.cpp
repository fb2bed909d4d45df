/*
 * Keeps a sliding window of frame timings and draws their averages as a small text panel. Record
 * has to run once a frame even while the panel is hidden, so that the figures are current as soon
 * as Toggle shows it.
 */
#include "app/window/overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace app {

void Overlay::Record(double frameSeconds, double logicMs, double renderMs) {
    samples_.push_back({frameSeconds, logicMs, renderMs});
    window_seconds_ += frameSeconds;
    // Drops the oldest frames while the rest still span a second. With frames of 0.25 s the fifth
    // brings the sum to 1.25, so one goes and four stay, which Fps reports as 4. One sample is
    // kept even if it alone is longer than a second.
    while (samples_.size() > 1 && window_seconds_ - samples_.front().frameSeconds >= 1.0) {
        window_seconds_ -= samples_.front().frameSeconds;
        samples_.pop_front();
    }
}

double Overlay::Fps() const {
    return window_seconds_ > 0.0 ? static_cast<double>(samples_.size()) / window_seconds_ : 0.0;
}

double Overlay::MeanLogicMs() const {
    double sum = 0.0;
    for (const Sample& s : samples_) sum += s.logicMs;
    return samples_.empty() ? 0.0 : sum / static_cast<double>(samples_.size());
}

double Overlay::MeanRenderMs() const {
    double sum = 0.0;
    for (const Sample& s : samples_) sum += s.renderMs;
    return samples_.empty() ? 0.0 : sum / static_cast<double>(samples_.size());
}

void Overlay::Draw(ImDrawList& list, ImFont* font, float x, float y, float scale,
                   int objects) const {
    if (!visible_) return;
    char lines[4][64];
    std::snprintf(lines[0], sizeof lines[0], "FPS %.0f", Fps());
    std::snprintf(lines[1], sizeof lines[1], "logic %.2f ms", MeanLogicMs());
    std::snprintf(lines[2], sizeof lines[2], "render %.2f ms", MeanRenderMs());
    std::snprintf(lines[3], sizeof lines[3], "objects %d", objects);
    const float size = 30.0f * scale;
    const float pad = 10.0f * scale;
    float width = 0.0f;
    for (const char* line : lines) {
        // The box is sized to the widest line, so the text is measured before anything is drawn.
        width = std::max(width, font->CalcTextSizeA(size, 1e9f, 0.0f, line).x);
    }
    list.AddRectFilled({x, y}, {x + width + 2 * pad, y + 4 * size + 2 * pad},
                       IM_COL32(0, 0, 0, 170), 8.0f * scale);
    for (int i = 0; i < 4; ++i) {
        list.AddText(font, size, {x + pad, y + pad + static_cast<float>(i) * size},
                     IM_COL32(255, 255, 255, 255), lines[i]);
    }
}

}  // namespace app

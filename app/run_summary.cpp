/*
 * Boils a run's step times down to mean, percentiles and maximum, builds the JSON summary around
 * them and writes it as indented text. Building and writing are separate, so the same summary can
 * also go elsewhere, such as to standard output.
 */
#include "app/run_summary.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numeric>

#include "engine/core/summary_fields.h"

namespace app {

namespace {

double Round(double value, double step) {
    return std::round(value / step) * step;
}

// Nearest rank on sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    // Without samples the clamp below would get an upper bound of 0 under its lower bound of 1.
    if (sorted.empty()) return 0.0;
    // With 10 samples, p50 gives rank 5 (index 4) and p99 gives ceil(9.9) = 10 (index 9). The
    // lower clamp keeps a rank of 0 from wrapping in the subtraction.
    const auto rank =
        static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

// Takes a copy because sorting reorders it; the caller's times stay in frame order. No steps give
// all zeros.
FrameCost MeasureFrameCost(std::vector<double> stepMs) {
    FrameCost cost;
    if (stepMs.empty()) return cost;
    std::sort(stepMs.begin(), stepMs.end());
    cost.mean =
        std::accumulate(stepMs.begin(), stepMs.end(), 0.0) / static_cast<double>(stepMs.size());
    cost.p50 = Percentile(stepMs, 50.0);
    cost.p99 = Percentile(stepMs, 99.0);
    cost.max = stepMs.back();
    return cost;
}

nlohmann::ordered_json BuildRunSummary(std::int64_t frames, double gameSeconds,
                                       const std::vector<double>& stepMs) {
    const FrameCost cost = MeasureFrameCost(stepMs);
    nlohmann::ordered_json summary;
    summary["frames"] = frames;
    // Frame times add up in floating point; a microsecond is far below anything that matters.
    summary["game_seconds"] = Round(gameSeconds, 1e-6);
    summary["logic_ms"] = {{"mean", Round(cost.mean, 1e-4)},
                           {"p50", Round(cost.p50, 1e-4)},
                           {"p99", Round(cost.p99, 1e-4)},
                           {"max", Round(cost.max, 1e-4)}};
    engine::SummaryFields::AppendTo(summary);
    return summary;
}

bool WriteRunSummary(const std::string& path, const nlohmann::ordered_json& summary,
                     std::string* error) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (out) out << summary.dump(2) << '\n';
    if (!out) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace app

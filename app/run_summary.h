#pragma once
// The --summary file: what a run did, as JSON. The executable's own keys come first
// (frames, game_seconds, logic_ms), then whatever the game added through SummaryFields.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct FrameCost {
    double mean = 0.0;
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
FrameCost MeasureFrameCost(std::vector<double> stepMs);

nlohmann::ordered_json BuildRunSummary(std::int64_t frames, double gameSeconds,
                                       const std::vector<double>& stepMs);
// Writes the summary; false with `error` set if the file cannot be written.
bool WriteRunSummary(const std::string& path, const nlohmann::ordered_json& summary,
                     std::string* error);

}  // namespace app

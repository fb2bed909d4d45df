/*
 * Keeps one process-wide list of keys with callbacks and turns their results into JSON, for a
 * single key or for the whole list. An exception derived from std::exception is logged and stays
 * with the provider that threw it, so the other keys are still written.
 */
#include "engine/core/summary_fields.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

std::vector<std::pair<std::string, SummaryFields::Provider>>& Providers() {
    static std::vector<std::pair<std::string, SummaryFields::Provider>> providers;
    return providers;
}

}  // namespace

void SummaryFields::Set(const std::string& key, Provider provider) {
    for (auto& [k, p] : Providers()) {
        if (k == key) {
            p = std::move(provider);
            return;
        }
    }
    Providers().emplace_back(key, std::move(provider));
}

void SummaryFields::Remove(const std::string& key) {
    std::erase_if(Providers(), [&](const auto& entry) { return entry.first == key; });
}

void SummaryFields::Clear() {
    Providers().clear();
}

nlohmann::ordered_json SummaryFields::Get(const std::string& key) {
    for (auto& [k, provider] : Providers()) {
        // An empty function counts as no provider; calling it would throw.
        if (k != key || !provider) continue;
        try {
            return provider();
        } catch (const std::exception& e) {
            Log::Error("Summary field '" + key + "' failed: " + e.what());
        }
    }
    return nullptr;
}

void SummaryFields::AppendTo(nlohmann::ordered_json& out) {
    for (auto& [key, provider] : Providers()) {
        if (!provider) continue;
        try {
            // The right side is evaluated before out[key], so a provider that throws leaves no
            // empty entry behind.
            out[key] = provider();
        } catch (const std::exception& e) {
            Log::Error("Summary field '" + key + "' failed: " + e.what());
        }
    }
}

}  // namespace engine

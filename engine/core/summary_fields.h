#pragma once
// Extra keys of the run summary (--summary FILE). The game adds what only it knows, such as
// "state", "money" or counters; the executable writes them after its own frame statistics.
// A provider runs once, when the summary is written, so it reads the values at the end of
// the run. Providers that read a component should hold it by Ref and remove themselves in
// OnDestroy. Engine::Shutdown forgets them all.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SummaryFields {
public:
    using Provider = std::function<nlohmann::ordered_json()>;
    // Replaces a provider of the same key; keys come out in the order they were first added.
    static void Set(const std::string& key, Provider provider);
    static void Remove(const std::string& key);
    static void Clear();
    // Adds every provider's key to `out`; a provider that throws is logged and left out.
    static void AppendTo(nlohmann::ordered_json& out);
    // One key's value now (for a progress line); null when no provider has it or it throws.
    static nlohmann::ordered_json Get(const std::string& key);
};

}  // namespace engine

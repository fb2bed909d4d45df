#pragma once
// The engine started for one bench and shut down after it, its data in a folder of its own.
#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace bench {

class EngineScope {
public:
    explicit EngineScope(const std::string& name) {
        engine::EngineConfig config;
        config.dataDir =
            (std::filesystem::temp_directory_path() / ("kaiyo-bench-" + name)).string();
        engine::Engine::Init(config);
    }
    ~EngineScope() { engine::Engine::Shutdown(); }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;
};

}  // namespace bench

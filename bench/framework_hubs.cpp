// What the behaviour base costs: every game component joins the hub events its class handles
// (and the three that keep its caches) when enabled and leaves them when disabled, and pooled
// items and characters are switched on and off all the time. Measured with many behaviours
// already listening.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine_scope.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"
#include "game/framework/zorvik_manager.h"
#include "game/restaurant/floor/game_manager.h"

namespace {

class Listener : public game::ZorvikBehaviour {
public:
    int heard = 0;
    void OnReataurantToBoat() override { ++heard; }
};

std::vector<Listener*> MakeListeners(int n) {
    std::vector<Listener*> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back(engine::GameObject::Create("Listener")->AddComponent<Listener>());
    }
    return out;
}

// Hides and shows one pooled listener a round; each round takes the next one, so it leaves
// the hubs from wherever it stands in their lists.
void CycleListeners(benchmark::State& state, const std::vector<Listener*>& listeners) {
    std::size_t next = 0;
    for (auto _ : state) {
        engine::GameObject& pooled = listeners[next]->gameObject();
        next = (next + 7) % listeners.size();
        pooled.SetActive(false);
        pooled.SetActive(true);
    }
}

// A pooled object hidden and shown again while `range(0)` behaviours listen.
void BM_DisableEnableOneBehaviour(benchmark::State& state) {
    bench::EngineScope scope("hubs");
    CycleListeners(state, MakeListeners(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DisableEnableOneBehaviour)->Arg(100)->Arg(1000)->Arg(5000);

// The same in a level with its manager: each enable makes the manager distribute itself to
// every listening behaviour again, as a newcomer must get the record and the state.
void BM_DisableEnableInALevel(benchmark::State& state) {
    bench::EngineScope scope("hubs");
    engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    CycleListeners(state, MakeListeners(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DisableEnableInALevel)->Arg(100)->Arg(1000)->Arg(5000);

// One restaurant event delivered to `range(0)` behaviours.
void BM_PublishToEveryBehaviour(benchmark::State& state) {
    bench::EngineScope scope("hubs");
    const auto listeners = MakeListeners(static_cast<int>(state.range(0)));
    for (auto _ : state) game::GameManager::OnReataurantToBoat.Publish();
    benchmark::DoNotOptimize(listeners.front()->heard);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PublishToEveryBehaviour)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace

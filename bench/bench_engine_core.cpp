// One frame of the core loop with 2,000 scene objects, each with an updating component and a running routine.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0.0f;
    int ticks = 0;

protected:
    void Start() override { StartCoroutine(Tick()); }
    void Update() override {
        angle += 90.0f * 0.033f;
        transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

void BM_CoreFrame(benchmark::State& state) {
    engine::Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("item", root->transform())->AddComponent<Spinner>();
    }
    engine::Engine::Step(); // starts every component and its routine
    for (auto _ : state) {
        engine::Engine::Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}
BENCHMARK(BM_CoreFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

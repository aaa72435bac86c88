// The cost of one raise on a busy channel: 100 subscribers, plain objects and
// components (whose lifetime the channel checks before each call).

#include <benchmark/benchmark.h>

#include <vector>

#include "core/Channel.h"
#include "core/GameStates.h"
#include "engine/Scene.h"

namespace {

using System::Channel;
using System::GameStates;

// Both populated benchmarks subscribe this many listeners, so the gap between their times is what
// component handlers add. The benchmark names spell out 100 and must change with it.
constexpr int kSubscribers = 100;

struct Listener {
    int heard = 0;
    // Adding to a counter gives each call a cheap effect that the benchmark can read back after
    // its loop.
    void ChangeState(GameStates s) { heard += static_cast<int>(s); }
};

class ListenerComponent : public Engine::Component {
    BB_COMPONENT(ListenerComponent)
  public:
    int heard = 0;
    void ChangeState(GameStates s) { heard += static_cast<int>(s); }
};
void ListenerComponent::Describe(Engine::TypeBuilder<ListenerComponent>&) {}

void BM_RaiseTo100PlainHandlers(benchmark::State& state) {
    Channel<GameStates> channel;
    // The vector has its full size before the first Subscribe, because the channel is given the
    // addresses of its elements and later growth would move them.
    std::vector<Listener> listeners(kSubscribers);
    for (auto& l : listeners) channel.Subscribe(&l, &Listener::ChangeState);
    for (auto _ : state) {
        channel.Raise(GameStates::Dialog);
        // Makes the compiler treat memory as read and written here, so the handlers' additions
        // cannot be merged across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front().heard);
}
BENCHMARK(BM_RaiseTo100PlainHandlers);

void BM_RaiseTo100Components(benchmark::State& state) {
    Engine::Scene scene;
    Channel<GameStates> channel;
    std::vector<ListenerComponent*> listeners;
    for (int i = 0; i < kSubscribers; ++i) {
        auto* c = scene.CreateObject("listener")->AddComponent<ListenerComponent>();
        channel.Subscribe(c, &ListenerComponent::ChangeState);
        listeners.push_back(c);
    }
    for (auto _ : state) {
        channel.Raise(GameStates::Dialog);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front()->heard);
}
BENCHMARK(BM_RaiseTo100Components);

// The fixed cost of a raise with nobody subscribed, a baseline for the two benchmarks above.
void BM_RaiseOnEmptyChannel(benchmark::State& state) {
    Channel<GameStates> channel;
    for (auto _ : state) {
        channel.Raise(GameStates::Dialog);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RaiseOnEmptyChannel);

}  // namespace

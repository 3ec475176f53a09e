// Costs of the per-frame machinery: posting and delivering events through the notifier, and a
// scheduler update over many targets.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXDefaultEventHandler.h"
#include "orbix/OXDefaultEventNotifier.h"

namespace {

struct Sink : engine::Ref {
    long received = 0;
    void onEvent(orbix::OXEvent*) { ++received; }
};

// The game's set-up: a catch-all handler and a by-type handler.
void registerHandlers(orbix::OXDefaultEventNotifier* notifier, Sink* sink) {
    for (auto* handler :
         {orbix::OXDefaultEventHandler::create(1, sink, ox_event_selector(Sink::onEvent)),
          orbix::OXDefaultEventHandler::createByEventType(2, 0, sink, ox_event_selector(Sink::onEvent))}) {
        notifier->registerHandler(handler);
        handler->release();
    }
}

// One button press as the screens post it: a fresh event delivered at once, the pool drained as
// at the end of a frame.
void BM_PostImmediate(benchmark::State& state) {
    engine::ScopedAutoreleasePool pool;
    engine::RefPtr<orbix::OXDefaultEventNotifier> notifier = orbix::OXDefaultEventNotifier::create();
    Sink sink;
    registerHandlers(notifier, &sink);
    for (auto _ : state) {
        notifier->notifyEvent(orbix::OXDefaultEvent::create(3, 2, nullptr, 0, nullptr));
        pool.drain();
    }
    benchmark::DoNotOptimize(sink.received);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostImmediate);

// A burst of delayed events with distinct ids, worked off by frame updates until all are delivered.
void BM_DelayedBurst(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    engine::ScopedAutoreleasePool pool;
    engine::RefPtr<orbix::OXDefaultEventNotifier> notifier = orbix::OXDefaultEventNotifier::create();
    Sink sink;
    registerHandlers(notifier, &sink);
    for (auto _ : state) {
        for (int id = 0; id < events; ++id)
            notifier->notifyEvent(
                orbix::OXDefaultEvent::create(id, 1, nullptr, 0.01f * (id % 10 + 1), nullptr));
        while (notifier->getEventList()->count() > 0) notifier->update(1.0f / 60);
        pool.drain();
    }
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_DelayedBurst)->Arg(10)->Arg(100);

// One frame of the scheduler with this many targets, each with an update at its own priority.
void BM_SchedulerUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scheduler scheduler;
    std::vector<int> targets(count);
    long calls = 0;
    for (int i = 0; i < count; ++i)
        scheduler.scheduleUpdate(&targets[i], i % 7 - 3, false, [&calls](float) { ++calls; });
    for (auto _ : state) scheduler.update(1.0f / 60);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SchedulerUpdate)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

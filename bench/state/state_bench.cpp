// Provider container costs: propagation through a long chain, a wide
// fan-out, and creating and disposing many family members.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <vector>

#include "platform/state/container.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace {

using namespace qv::platform::state;

// Sits at the source of the chain and fan-out benchmarks: each round sets a new number here, and
// the container carries it to the providers that watch rootProvider. Each of the two reads it
// through a container of its own and counts up from the 0 of build().
class Root : public Notifier<int> {
 public:
  int build() override { return 0; }
  void set(int value) { setState(value); }
};

const auto rootProvider = NotifierProvider<Root>("rootProvider");

void chainOfDependentProviders(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  std::vector<Provider<int>> chain;
  // Later links hold the address of the link before them, so the vector must not reallocate while
  // it grows.
  chain.reserve(length);
  for (int i = 0; i < length; ++i) {
    if (i == 0) {
      chain.emplace_back("linkProvider", [](Ref& ref) { return ref.watch(rootProvider) + 1; });
    } else {
      const Provider<int>* before = &chain[i - 1];
      chain.emplace_back("linkProvider", [before](Ref& ref) { return ref.watch(*before) + 1; });
    }
  }
  Container container;
  int last = 0;
  auto sub = container.listen(chain.back(), [&](const int*, const int& next) { last = next; });
  auto root = container.read(rootProvider.notifier());
  int value = 0;
  for (auto _ : state) {
    root->set(++value);
    benchmark::DoNotOptimize(last);
  }
  // Each link adds 1, so the end of the chain holds the root's value plus the length: 1,000 links
  // over a root of 1 give 1,001. No event loop runs before this check, so the change has to arrive
  // within set().
  if (last != value + length) state.SkipWithError("chain did not settle");
}
BENCHMARK(chainOfDependentProviders)->Arg(1000)->Unit(benchmark::kMicrosecond);

void fanOutToWatchers(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  std::vector<Provider<int>> watchers;
  watchers.reserve(width);
  for (int i = 0; i < width; ++i)
    watchers.emplace_back("watcherProvider", [i](Ref& ref) { return ref.watch(rootProvider) + i; });
  Container container;
  // Watcher i reports the root's value plus i, so the first round over 10,000 watchers adds 10,000
  // + 49,995,000 = 50,005,000. An int would overflow in the 43rd round.
  long long total = 0;
  std::vector<ProviderSubscription<int>> subs;
  subs.reserve(width);
  for (const auto& watcher : watchers)
    subs.push_back(container.listen(watcher, [&](const int*, const int& next) { total += next; }));
  auto root = container.read(rootProvider.notifier());
  int value = 0;
  for (auto _ : state) {
    root->set(++value);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(fanOutToWatchers)->Arg(10000)->Unit(benchmark::kMillisecond);

void familyMembersCreatedAndDisposed(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const auto member = Provider<int>::family<int>("memberProvider", [](Ref&, const int& id) { return id * 2; });
  Container container;
  for (auto _ : state) {
    std::vector<ProviderSubscription<int>> subs;
    subs.reserve(members);
    for (int id = 0; id < members; ++id) subs.push_back(container.listen(member(id), [](const int*, const int&) {}));
    // Without listeners the members become due for disposal. Any still alive in the next round
    // would be found again instead of created.
    subs.clear();
    QCoreApplication::processEvents();  // the deferred disposal pass
  }
  if (container.exists(member(0))) state.SkipWithError("members were not disposed");
}
// Several rounds, so the first one's heap growth does not dominate.
BENCHMARK(familyMembersCreatedAndDisposed)->Arg(100000)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The family benchmark's processEvents() needs an application object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

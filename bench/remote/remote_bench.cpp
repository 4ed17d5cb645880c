// Benchmarks of the backend server over loopback, against the real
// quorvale-backend program: a write reaching 100 live listeners on another
// app's connection (median, goal under 5 ms), single writes from one app
// (goal 10,000 a second or more) and 1,000 connections held open (the
// server's resident memory before and after).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWebSocket>
#include <algorithm>
#include <memory>

#include "bench/remote/remote_apps.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace {

using namespace qv::platform;
using async::waitFor;
using qv::bench::pump;
using qv::bench::RemoteApp;
using qv::bench::Server;

// Started on first use, after main has made the application object, and shared by the benchmarks.
// Writer's constructor calls this, so the server is complete before the writer and is destroyed
// after it.
Server& server() {
  static Server instance;
  return instance;
}

// A signed-in app with a team of its own, and a document of it the app may write.
struct Writer {
  // Each step waits for the one before, as the team needs the account and the path needs the team.
  // The first write leaves a count of 0, which gives listeners something to receive at once.
  Writer() : app(server().url) {
    waitFor(app.signIn->createUserWithEmailAndPassword("bench@example.com", "password123"));
    const QVariantMap made =
        waitFor(app.functions->httpsCallable("createTeam").call({{"name", "Bench"}, {"sport", "hockey"}}));
    path = QStringLiteral("teams/%1/unread/%2").arg(made.value("teamId").toString(), app.signIn->currentUser()->uid);
    waitFor(app.database->doc(path).set({{"count", 0}}));
  }
  RemoteApp app;
  QString path;
};

Writer& writer() {
  static Writer instance;
  return instance;
}

void BM_WriteReachesHundredListenersOnAnotherApp(benchmark::State& state) {
  Writer& source = writer();
  RemoteApp reader(server().url);
  waitFor(reader.signIn->signInWithEmailAndPassword("bench@example.com", "password123"));
  // Minus one means no snapshot yet. The wait below holds until all hundred slots are 0 or more,
  // so the listeners' start is not timed. The vector never grows later, so the references the
  // listeners hold stay valid.
  std::vector<qint64> seen(100, -1);
  std::vector<async::Subscription> listeners;
  for (size_t i = 0; i < seen.size(); ++i) {
    listeners.push_back(
        reader.database->doc(source.path).snapshots().listen([&seen, i](const docdb::DocumentSnapshot& s) {
          if (const docdb::Value* count = s.get("count")) seen[i] = count->toInteger();
        }));
  }
  pump([&] { return std::all_of(seen.begin(), seen.end(), [](qint64 v) { return v >= 0; }); });
  std::vector<double> millis;
  // The first value written is 1,000,001, above the 0 to 9,999 that the single-write benchmark
  // puts in the same document. Each pass raises it, so a match can only come from the current
  // write.
  qint64 value = 1'000'000;
  for (auto _ : state) {
    ++value;
    QElapsedTimer timer;
    timer.start();
    // The time covers the write's own completion and then the wait for the last of the hundred
    // listeners.
    waitFor(source.app.database->doc(source.path).set({{"count", value}}));
    pump([&] { return std::all_of(seen.begin(), seen.end(), [&](qint64 v) { return v == value; }); });
    millis.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(millis.begin(), millis.end());
  // With 200 samples this is index 100, the upper of the two middle values.
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_WriteReachesHundredListenersOnAnotherApp)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_SingleWritesFromOneApp(benchmark::State& state) {
  Writer& source = writer();
  constexpr int kWrites = 10'000;
  constexpr int kInFlight = 200;
  for (auto _ : state) {
    int started = 0;
    int finished = 0;
    const double serverCpuBefore = server().cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    while (finished < kWrites) {
      // Tops the window up to 200 unfinished writes, then turns the loop so that some can finish.
      while (started < kWrites && started - finished < kInFlight) {
        docdb::Map data{{"count", started}};
        // The values are parameters, not captures: parameters are kept in the coroutine's own
        // frame, while captures would die with the temporary lambda. The pointer to finished stays
        // good because the loop ends only when all writes are done.
        async::spawn(
            [](docdb::DocumentReference ref, docdb::Map value, int* done) -> async::Task<> {
              co_await ref.set(std::move(value));
              ++*done;
            }(source.app.database->doc(source.path), std::move(data), &finished),
            "bench write");
        ++started;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    state.counters["writes_per_s"] = kWrites / seconds;
    // How much of a core the server used meanwhile: near 1, it is the bound.
    state.counters["server_cores"] = (server().cpuSeconds() - serverCpuBefore) / seconds;
    state.counters["goal_writes_per_s"] = 10'000;
  }
}
BENCHMARK(BM_SingleWritesFromOneApp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThousandConnectionsHeld(benchmark::State& state) {
  const double before = server().residentMegabytes();
  for (auto _ : state) {
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    for (int i = 0; i < 1000; ++i) {
      sockets.push_back(std::make_unique<QWebSocket>());
      sockets.back()->open(server().url);
    }
    // On a time-out the run still reports how many connected. The memory is read while the sockets
    // are open, as they close at the end of the loop body.
    const bool all = pump([&] {
      return std::all_of(sockets.begin(), sockets.end(),
                         [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; });
    });
    state.counters["connected"] = double(std::count_if(
        sockets.begin(), sockets.end(), [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; }));
    state.counters["all_connected"] = all;
    state.counters["server_rss_mb_before"] = before;
    state.counters["server_rss_mb_held"] = server().residentMegabytes();
  }
}
BENCHMARK(BM_ThousandConnectionsHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A thousand sockets need a descriptor each, which can exceed the soft limit, so it is raised to
  // the hard one. The server starts later as a child and inherits the raised limit.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

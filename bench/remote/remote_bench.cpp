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
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>
#include <algorithm>
#include <memory>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_identity_source.h"
#include "platform/auth/remote_accounts.h"
#include "platform/docdb/database.h"
#include "platform/docdb/remote_documents.h"
#include "platform/functions/functions.h"
#include "platform/functions/remote_callables.h"
#include "platform/remote/websocket_channel.h"

namespace {

using namespace qv::platform;
using async::waitFor;

// Runs the event loop until `done` or 30 s pass.
template <class F>
bool pump(F done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 30'000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

async::Task<std::optional<QString>> tokenOf(auth::Auth* auth) {
  if (!auth->currentUser()) co_return std::nullopt;
  const QString token = co_await auth->getIdToken();
  co_return token;
}

// An app's clients over one connection, as a dev build wires them.
struct RemoteApp {
  explicit RemoteApp(const QUrl& url) : channel(remote::ChannelOptions{.url = url}) {
    auth::AuthOptions authOptions;
    authOptions.remote = std::make_shared<auth::RemoteAccounts>(channel);
    signIn = std::make_unique<auth::Auth>(authOptions);
    channel.setTokenSource([a = signIn.get()] { return tokenOf(a); });
    docdb::DatabaseOptions options;
    options.identity = std::make_shared<auth::AuthIdentitySource>(*signIn);
    options.remote = std::make_shared<docdb::RemoteDocuments>(channel, async::Clock::system());
    database = docdb::Database::open(options);
    callables = std::make_unique<functions::RemoteCallables>(channel);
    functions = std::make_unique<functions::Functions>(*callables, *signIn, async::Clock::system());
  }
  ~RemoteApp() { channel.setTokenSource({}); }

  remote::WebSocketChannel channel;
  std::unique_ptr<auth::Auth> signIn;
  std::shared_ptr<docdb::Database> database;
  std::unique_ptr<functions::RemoteCallables> callables;
  std::unique_ptr<functions::Functions> functions;
};

struct Server {
  Server() {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QFile key(keys.filePath("server.key"));
    key.open(QIODevice::WriteOnly);
    key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    key.write(QByteArray(32, '\x5a').toBase64());
    key.close();
    process.start(QStringLiteral(QV_BACKEND_PROGRAM),
                  {"--data", data.path(), "--key-file", key.fileName(), "--port", "0"});
    process.waitForStarted();
    pump([&] { return process.canReadLine(); });
    const QString line = QString::fromUtf8(process.readLine());
    url = QUrl(line.mid(line.indexOf("ws://")).section(' ', 0, 0));
  }
  ~Server() {
    process.terminate();
    process.waitForFinished();
  }
  double residentMegabytes() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
  }
  // User and system time the server has used so far.
  double cpuSeconds() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
  }

  QTemporaryDir data;
  QTemporaryDir keys;
  QProcess process;
  QUrl url;
};

Server& server() {
  static Server instance;
  return instance;
}

// A signed-in app with a team of its own, and a document of it the app may write.
struct Writer {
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
  qint64 value = 1'000'000;
  for (auto _ : state) {
    ++value;
    QElapsedTimer timer;
    timer.start();
    waitFor(source.app.database->doc(source.path).set({{"count", value}}));
    pump([&] { return std::all_of(seen.begin(), seen.end(), [&](qint64 v) { return v == value; }); });
    millis.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(millis.begin(), millis.end());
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
      while (started < kWrites && started - finished < kInFlight) {
        docdb::Map data{{"count", started}};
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

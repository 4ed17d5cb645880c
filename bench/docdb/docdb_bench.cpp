// Benchmarks of the document database: write-to-listener latency, write
// throughput against raw SQLite, an indexed query, and the cold open of a
// large store file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/docdb/encoding.h"

namespace docdb = qv::platform::docdb;
using qv::platform::async::waitFor;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWrites = 100'000;
// Has to divide kWrites, and the 10,000 documents of the latency benchmark, without remainder:
// most of the loops below run to start + kBatch with no check against the end. 100,000 writes make
// 200 batches. The same holds for kInFlight, which makes 500 groups.
constexpr int kBatch = 500;
// Single writes an app has started before awaiting them (an import, a
// screen's fan-out): the group commit writes them together.
constexpr int kInFlight = 200;
// The fastest repetition of each write benchmark, wall and CPU seconds: the
// machine is shared, so the least disturbed run is the fairest comparison.
enum WriteKind { kOursSingle, kOursBatch, kOursInFlight, kRawSingle, kRawBatch };
// Zero stands for not measured yet, both when a run is recorded and when main compares two kinds.
struct Fastest {
  double wall = 0;
  double cpu = 0;
};
// Indexed by WriteKind, so its size must follow the number of enumerators.
Fastest gFastest[5];

// CPU time of the whole process, every thread included, so work the database does off the calling
// thread is counted too. Only the difference of two readings is used.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Wall and CPU minimums are kept apart and may come from different repetitions: runs of 2.0 s wall
// with 1.5 s CPU and 1.8 s with 1.6 s leave 1.8 and 1.5.
void record(WriteKind kind, double wall, double cpu) {
  Fastest& fastest = gFastest[kind];
  if (fastest.wall == 0 || wall < fastest.wall) fastest.wall = wall;
  if (fastest.cpu == 0 || cpu < fastest.cpu) fastest.cpu = cpu;
}

// The one row shape for both sides of the comparison. 100,000 rows over 200 teams give each team
// 500, and "at" grows by a second per row, so ordering by it gives a single definite order.
docdb::Map rowOf(int i) {
  return docdb::Map{{"team", QStringLiteral("t%1").arg(i % 200)},
                    {"n", i},
                    {"title", QStringLiteral("Event number %1").arg(i)},
                    {"at", docdb::Timestamp{1'700'000'000 + i, 0}}};
}

// Hands back the trusted session, so the benchmarks measure the store without access rules.
std::shared_ptr<docdb::Database> openFile(const QString& file) {
  docdb::DatabaseOptions options;
  options.file = file;
  return docdb::Database::open(options)->trusted();
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count yields the upper of
// the two middle values: index 1000 of 2,000.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// 100 live queries over 10,000 documents; each write reaches state.range(0)
// of them (the documents and queries are split into 100 / reached buckets).
void BM_WriteToListenerLatency(benchmark::State& state) {
  // Must divide 100: 10 gives ten buckets of 1,000 documents and ten queries each, 100 gives a
  // single bucket holding everything.
  const int reached = static_cast<int>(state.range(0));
  const int buckets = 100 / reached;
  auto db = openFile(QStringLiteral(":memory:"));
  for (int start = 0; start < 10'000; start += kBatch) {
    docdb::WriteBatch batch = db->batch();
    for (int i = start; i < start + kBatch; ++i) {
      batch.set(db->doc(QStringLiteral("items/d%1").arg(i)), {{"bucket", i % buckets}, {"n", i}});
    }
    waitFor(batch.commit());
  }
  // 100 queries, 100 / buckets per bucket, with different limits.
  std::vector<int> delivered(100, 0);
  // Keeps the listeners alive for the whole run. Declared after `delivered`, it is destroyed
  // first, so no listener outlives the counters it writes to.
  std::vector<qv::platform::async::Subscription> subscriptions;
  for (int k = 0; k < 100; ++k) {
    auto query =
        db->collection("items").where("bucket", docdb::FilterOp::Equal, k % buckets).orderBy("n").limit(20 + k);
    subscriptions.push_back(query.snapshots().listen([&delivered, k](const docdb::QuerySnapshot&) { ++delivered[k]; }));
  }
  // Lets the first snapshots arrive before the loop, so they are not taken for the answer to a
  // write.
  QCoreApplication::processEvents();
  std::vector<double> micros;
  int round = 0;
  for (auto _ : state) {
    ++round;
    // With ten buckets, round 23 picks bucket 3 and document 3 + 10 * 23 = 233, which was stored
    // in bucket 3 because 233 % 10 is 3.
    const int bucket = round % buckets;
    const std::vector<int> before = delivered;
    const auto t0 = Clock::now();
    // Moves a document of the bucket to the front of its queries.
    const int doc = bucket + buckets * (round % (10'000 / buckets));
    // Each round writes a value lower than any before it, so the document comes first in the
    // ascending order and inside even the smallest limit of 20. Every query of the bucket
    // therefore has a changed result.
    waitFor(db->doc(QStringLiteral("items/d%1").arg(doc)).update({{"n", -round}}));
    auto pending = [&] {
      // Steps through the queries of this bucket alone: for bucket 3 of ten these are 3, 13 and so
      // on up to 93. One that has not been called since the write keeps the wait going.
      for (int k = bucket; k < 100; k += buckets) {
        if (delivered[k] == before[k]) return true;
      }
      return false;
    };
    while (pending()) QCoreApplication::processEvents();
    const auto elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    // Manual timing leaves out the copy of the counters; the time runs from just before the write
    // until the last listener is reached.
    state.SetIterationTime(elapsed);
    micros.push_back(elapsed * 1e6);
  }
  state.counters["median_us"] = median(micros);
  state.counters["listeners_per_write"] = reached;
}
BENCHMARK(BM_WriteToListenerLatency)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Times 100,000 writes into a new, empty file in one of three ways. Opening the file and building
// the rows come before the clock starts. The directory is declared before the database, so the
// database is released before its files are removed.
void writeOurs(benchmark::State& state, WriteKind kind) {
  for (auto _ : state) {
    QTemporaryDir dir;
    auto db = openFile(dir.filePath("bench.sqlite"));
    // Both sides get their rows ready-made: references and maps here, encoded blobs there.
    std::vector<docdb::DocumentReference> refs;
    std::vector<docdb::Map> rows;
    for (int i = 0; i < kWrites; ++i) {
      refs.push_back(db->doc(QStringLiteral("events/e%1").arg(i)));
      rows.push_back(rowOf(i));
    }
    const auto t0 = Clock::now();
    const double cpu0 = cpuSeconds();
    // The rows are moved into the writes in all three branches, so each can be used once; that is
    // why every iteration builds them again.
    if (kind == kOursBatch) {
      for (int start = 0; start < kWrites; start += kBatch) {
        docdb::WriteBatch batch = db->batch();
        for (int i = start; i < start + kBatch; ++i) batch.set(refs[i], std::move(rows[i]));
        waitFor(batch.commit());
      }
    } else if (kind == kOursInFlight) {
      for (int start = 0; start < kWrites; start += kInFlight) {
        std::vector<qv::platform::async::Task<>> writes;
        writes.reserve(kInFlight);
        // Starts the write without waiting for it. The whole group is awaited before the next
        // begins, so no more than 200 are ever outstanding.
        for (int i = start; i < start + kInFlight; ++i) writes.push_back(refs[i].set(std::move(rows[i])));
        waitFor(qv::platform::async::whenAll(std::move(writes)));
      }
    } else {
      // Each write finishes before the next starts, so there is never a second one to share its
      // commit.
      for (int i = 0; i < kWrites; ++i) waitFor(refs[i].set(std::move(rows[i])));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    record(kind, seconds, cpuSeconds() - cpu0);
    state.SetIterationTime(seconds);
    state.counters["writes_per_s"] = kWrites / seconds;
  }
}

// The baseline: the same rows through one prepared statement, with the clock around the
// transactions only, as on the other side.
void writeRaw(benchmark::State& state, bool batched) {
  for (auto _ : state) {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath("raw.sqlite").toUtf8().constData(), &db);
    // These settings decide what a commit costs, so changing them shifts every ratio main prints.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE rows(parent TEXT, id TEXT, data BLOB, PRIMARY KEY(parent, id)) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO rows VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    // The same rows, already encoded: the raw side pays only for SQLite.
    std::vector<QByteArray> ids;
    std::vector<QByteArray> blobs;
    for (int i = 0; i < kWrites; ++i) {
      ids.push_back(QStringLiteral("e%1").arg(i).toUtf8());
      blobs.push_back(docdb::encoding::encodeMap(rowOf(i)));
    }
    const auto t0 = Clock::now();
    const double cpu0 = cpuSeconds();
    // One row per transaction means 100,000 commits, 500 rows means 200.
    const int perCommit = batched ? kBatch : 1;
    for (int start = 0; start < kWrites; start += perCommit) {
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      for (int i = start; i < start + perCommit; ++i) {
        sqlite3_bind_text(insert, 1, "events", -1, SQLITE_STATIC);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so `ids` and `blobs`
        // must not change until the loop is done.
        sqlite3_bind_text(insert, 2, ids[i].constData(), static_cast<int>(ids[i].size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 3, blobs[i].constData(), static_cast<int>(blobs[i].size()), SQLITE_STATIC);
        sqlite3_step(insert);
        // A stepped statement has to be reset before new values can be bound to it.
        sqlite3_reset(insert);
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    record(batched ? kRawBatch : kRawSingle, seconds, cpuSeconds() - cpu0);
    state.SetIterationTime(seconds);
    state.counters["writes_per_s"] = kWrites / seconds;
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
}

void BM_SingleWrites(benchmark::State& state) { writeOurs(state, kOursSingle); }
void BM_SingleWritesInFlight(benchmark::State& state) { writeOurs(state, kOursInFlight); }
void BM_BatchWrites(benchmark::State& state) { writeOurs(state, kOursBatch); }
void BM_RawSqliteSingle(benchmark::State& state) { writeRaw(state, false); }
void BM_RawSqliteBatch(benchmark::State& state) { writeRaw(state, true); }
// One iteration is already 100,000 writes, so the reported time is for all of them, not for one.
// Further repetitions feed gFastest.
BENCHMARK(BM_SingleWrites)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSingle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleWritesInFlight)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchWrites)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteBatch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void queryBench(benchmark::State& state, bool indexed) {
  QTemporaryDir dir;
  auto db = openFile(dir.filePath("query.sqlite"));
  // Declared while the collection is still empty, so the rows are written with the index in place.
  if (indexed) db->declareIndex("events", "team");
  for (int start = 0; start < kWrites; start += kBatch) {
    docdb::WriteBatch batch = db->batch();
    for (int i = start; i < start + kBatch; ++i) batch.set(db->doc(QStringLiteral("events/e%1").arg(i)), rowOf(i));
    waitFor(batch.commit());
  }
  int round = 0;
  size_t found = 0;
  for (auto _ : state) {
    // Goes round the 200 teams, so successive queries ask for different rows. Each matches 500
    // documents and returns the 50 with the latest "at".
    const auto query = db->collection("events")
                           .where("team", docdb::FilterOp::Equal, QStringLiteral("t%1").arg(round++ % 200))
                           .orderBy("at", docdb::Direction::Descending)
                           .limit(50);
    found = waitFor(query.get()).size();
  }
  state.counters["results"] = static_cast<double>(found);
}
void BM_QueryIndexed(benchmark::State& state) { queryBench(state, true); }
void BM_QueryUnindexed(benchmark::State& state) { queryBench(state, false); }
BENCHMARK(BM_QueryIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryUnindexed)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ColdOpenOfLargeStore(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath("large.sqlite");
  {
    // Opened only to create the tables and dropped at once; the INSERT below needs docdb_documents
    // to exist.
    openFile(file);  // our schema
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    // Turning syncing off speeds up the filling. It applies to this connection alone, not to the
    // opens that are timed.
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO docdb_documents(parent, id, data) VALUES('events', ?1, ?2)", -1, &insert,
                       nullptr);
    docdb::Map big = rowOf(0);
    big["notes"] = QString(4000, QLatin1Char('x'));
    const QByteArray blob = docdb::encoding::encodeMap(big);
    // Enough rows for about 1 GiB of data: a blob of 4,096 bytes would give 262,144. There must be
    // more than 12,345, because the timed read asks for e12345.
    const qint64 rows = (1LL << 30) / blob.size();
    for (qint64 start = 0; start < rows; start += 20'000) {
      sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
      for (qint64 i = start; i < std::min(rows, start + 20'000); ++i) {
        const QByteArray id = QByteArray("e") + QByteArray::number(i);
        // The id lives for one pass of the loop while the binding stays on the statement, so
        // SQLite takes a copy. The blob is the same for all rows and outlives them, so it is bound
        // without one.
        sqlite3_bind_text(insert, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, blob.constData(), static_cast<int>(blob.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
      }
      sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    // Moves the write-ahead log into the main file and empties it, so the size reported below
    // covers all the rows and the timed opens start without a log to read.
    sqlite3_exec(raw, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
  }
  state.counters["file_MB"] = static_cast<double>(QFileInfo(file).size()) / (1 << 20);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The time covers the open and the first read together. The handle is released at the end of
    // each pass, after the time is taken, so every pass opens the file anew.
    auto db = openFile(file);
    const bool exists = waitFor(db->doc("events/e12345").get()).exists();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (!exists) state.SkipWithError("document missing");
  }
}
BENCHMARK(BM_ColdOpenOfLargeStore)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The event loop that waits and listener deliveries rely on needs this object, so it comes
  // before the benchmarks.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto compare = [](const char* what, const Fastest& ours, const Fastest& raw) {
    // A benchmark filtered out on the command line leaves zeros, and its line is skipped rather
    // than divided by zero. Above 1 means slower than raw SQLite: 3.0 s against 2.0 s prints
    // 1.50x.
    if (ours.wall > 0 && raw.wall > 0)
      std::printf("%s: %.2fx raw SQLite (wall), %.2fx (CPU)\n", what, ours.wall / raw.wall, ours.cpu / raw.cpu);
  };
  compare("single writes", gFastest[kOursSingle], gFastest[kRawSingle]);
  compare("batched writes", gFastest[kOursBatch], gFastest[kRawBatch]);
  // The in-flight writes are measured against both raw runs: one transaction per row, which is how
  // the caller issues them, and batches, which is closer to how they are committed.
  compare("single writes, 200 in flight, against a transaction each", gFastest[kOursInFlight], gFastest[kRawSingle]);
  compare("single writes, 200 in flight, against batches of 500", gFastest[kOursInFlight], gFastest[kRawBatch]);
  std::printf("cores: %u\n", std::thread::hardware_concurrency());
  return 0;
}

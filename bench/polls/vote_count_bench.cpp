// What one vote costs the tally keeper as the database's votes grow: a vote
// is written and the event loop runs until its poll's tally shows it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "backend/polls/vote_count_keeper.h"
#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"

namespace docdb = qv::platform::docdb;
using qv::platform::async::waitFor;

namespace {

// Votes a poll holds, as a team's members would cast.
constexpr int kVotesPerPoll = 20;
constexpr int kBatch = 500;

QString pollPath(int poll) { return QStringLiteral("teams/t%1/polls/p%2").arg(poll / 5).arg(poll % 5); }

docdb::Map voteOf(const QString& uid, qint64 option) {
  return {{"uid", uid},
          {"optionIndexes", docdb::Array{option}},
          {"optionIndex", nullptr},
          {"votedAt", docdb::Timestamp{1'700'000'000, 0}}};
}

// `votes` votes over polls of kVotesPerPoll, every tally already right.
std::shared_ptr<docdb::Database> seeded(int votes) {
  auto db = docdb::Database::open({})->trusted();
  const int polls = votes / kVotesPerPoll;
  docdb::WriteBatch batch = db->batch();
  int pending = 0;
  auto add = [&](const QString& path, docdb::Map data) {
    batch.set(db->doc(path), std::move(data));
    if (++pending == kBatch) {
      waitFor(batch.commit());
      batch = db->batch();
      pending = 0;
    }
  };
  for (int poll = 0; poll < polls; ++poll) {
    add(pollPath(poll), {{"question", "Where?"},
                         {"options", docdb::Array{"Here", "There"}},
                         {"voteCounts", docdb::Array{qint64(kVotesPerPoll), qint64(0)}},
                         {"voterCount", qint64(kVotesPerPoll)},
                         {"createdBy", "u0"},
                         {"createdAt", docdb::Timestamp{1'700'000'000, 0}}});
    for (int voter = 0; voter < kVotesPerPoll; ++voter) {
      add(pollPath(poll) + QStringLiteral("/votes/u%1").arg(voter), voteOf(QStringLiteral("u%1").arg(voter), 0));
    }
  }
  if (pending > 0) waitFor(batch.commit());
  return db;
}

void BM_VoteReachesItsTally(benchmark::State& state) {
  const int votes = static_cast<int>(state.range(0));
  auto db = seeded(votes);
  qv::backend::polls::VoteCountKeeper keeper(*db, qv::platform::async::Clock::system());
  QCoreApplication::processEvents();
  const docdb::DocumentReference poll = db->doc(pollPath(0));
  int round = 0;
  for (auto _ : state) {
    // One member moves their vote to the other option, and back on the next round.
    const qint64 option = ++round % 2;
    const auto t0 = std::chrono::steady_clock::now();
    waitFor(db->doc(pollPath(0) + QStringLiteral("/votes/u0")).set(voteOf(QStringLiteral("u0"), option)));
    const docdb::Value expected = docdb::Array{qint64(kVotesPerPoll - option), option};
    while (waitFor(poll.get()).data().at("voteCounts") != expected) QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["votes_held"] = votes;
}
BENCHMARK(BM_VoteReachesItsTally)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

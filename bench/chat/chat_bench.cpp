// Benchmarks of the chat: searching a thread of 100,000 messages as a
// member (through the access rules, the engine ranking only what the caller
// may read) and past the rules, alone and beside 1,000 other teams' threads
// holding the same words, and a message one app sends reaching 50
// listening sessions on other connections of the real quorvale-backend,
// in a thread that is new and in one of 20,000 messages (the server's
// keeper follows every message).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <memory>

#include "backend/chat/chat_rules.h"
#include "bench/remote/remote_apps.h"
#include "core/records/record.h"
#include "features/chat/data/message_repository.h"
#include "features/chat/models/chat_paths.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace {

using namespace qv::platform;
using async::waitFor;
using qv::bench::pump;
using qv::bench::RemoteApp;
using qv::bench::Server;
using qv::chat::Message;
using qv::chat::MessageRepository;
using qv::chat::MessageThread;

constexpr int kThreadMessages = 100'000;
constexpr int kBatch = 500;
const QStringList kWords{"practice", "cones", "bibs", "parking", "warm-up", "keeper", "rink", "van", "late", "snacks"};

// Every word in a tenth of the messages; "tournament" in 20 of them.
Message messageNumber(int i) {
  QString text = QStringLiteral("%1 %2 message %3").arg(kWords[i % 10], kWords[(i / 10) % 10]).arg(i);
  if (i % 5000 == 0) text += QStringLiteral(" tournament");
  return Message{
      .senderUid = QStringLiteral("u1"),
      .senderName = QStringLiteral("Ada"),
      .text = text,
      .createdAt = qv::core::DateTime::fromMicrosecondsSinceEpoch(1'767'603'600'000'000LL + i * 1'000'000LL)};
}

constexpr int kOtherThreadMessages = 500;

// Another team's message: the searched words as often as in the thread,
// and "tournament" in 20 of its thread's 500.
Message otherTeamsMessage(int i) {
  Message message = messageNumber(i + 1);
  if (i % 25 == 0) message.text += QStringLiteral(" tournament");
  return message;
}

// An in-memory database with the chat's rules and text index, a team of one
// member and a thread of 100,000 messages, and as many other teams' threads
// as a benchmark asks for. The database's own session reads as that member,
// through the rules; its trusted session past them.
struct SearchedThread {
  SearchedThread() {
    docdb::DatabaseOptions options;
    options.identity = std::make_shared<docdb::FixedIdentity>(QStringLiteral("u1"));
    member = docdb::Database::open(options);
    qv::backend::chat::addChatRules(member->rules());
    member->declareSearchIndex(QString::fromLatin1(qv::chat::kMessagesCollection), {docdb::FieldPath("text")});
    const std::shared_ptr<docdb::Database> trusted = member->trusted();
    waitFor(trusted->doc("teams/t1/members/u1")
                .set({{"uid", "u1"}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1'700'000'000, 0}}}));
    for (int start = 0; start < kThreadMessages; start += kBatch) {
      docdb::WriteBatch batch = trusted->batch();
      for (int i = start; i < start + kBatch; ++i)
        batch.set(trusted->collection(thread.messagesPath()).doc(), qv::core::toData(messageNumber(i)));
      waitFor(batch.commit());
    }
  }
  // Threads of 500 messages for teams other than the searched one, up to
  // `count` of them.
  void addOtherTeams(int count) {
    const std::shared_ptr<docdb::Database> trusted = member->trusted();
    for (; otherTeams < count; ++otherTeams) {
      const QString messages = MessageThread::ofTeam(QStringLiteral("o%1").arg(otherTeams)).messagesPath();
      docdb::WriteBatch batch = trusted->batch();
      for (int i = 0; i < kOtherThreadMessages; ++i)
        batch.set(trusted->collection(messages).doc(), qv::core::toData(otherTeamsMessage(i)));
      waitFor(batch.commit());
    }
  }

  std::shared_ptr<docdb::Database> member;
  MessageThread thread = MessageThread::ofTeam(QStringLiteral("t1"));
  int otherTeams = 0;
};

SearchedThread& searchedThread() {
  static SearchedThread instance;
  return instance;
}

void searchThread(benchmark::State& state, bool asMember, const QString& query) {
  SearchedThread& searched = searchedThread();
  searched.addOtherTeams(int(state.range(0)));
  const MessageRepository repository(asMember ? *searched.member : *searched.member->trusted());
  size_t found = 0;
  for (auto _ : state) found = waitFor(repository.searchMessages(searched.thread, query)).size();
  state.counters["results"] = double(found);
}

void BM_SearchRareWordAsMember(benchmark::State& state) { searchThread(state, true, "tournament"); }
void BM_SearchCommonWordAsMember(benchmark::State& state) { searchThread(state, true, "cones"); }
void BM_SearchTwoWordsAsMember(benchmark::State& state) { searchThread(state, true, "cones parking"); }
void BM_SearchCommonWordPastTheRules(benchmark::State& state) { searchThread(state, false, "cones"); }
// range(0): the other teams' threads stored beside the searched one. Each
// size runs all four before the next adds teams.
BENCHMARK(BM_SearchRareWordAsMember)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonWordAsMember)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTwoWordsAsMember)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonWordPastTheRules)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRareWordAsMember)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonWordAsMember)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTwoWordsAsMember)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonWordPastTheRules)->Arg(1000)->Unit(benchmark::kMillisecond);

constexpr const char* kEmail = "coach@example.com";
constexpr const char* kPassword = "password123";
constexpr int kSessions = 50;

// The coach's team on the real server, the coach's app that sends, and 50
// more sessions of the coach (other devices), each listening to the newest
// page of the thread as the message list does.
struct Listened {
  Listened() : sender(server.url) {
    waitFor(sender.signIn->createUserWithEmailAndPassword(kEmail, kPassword));
    const QVariantMap made =
        waitFor(sender.functions->httpsCallable("createTeam").call({{"name", "Bench"}, {"sport", "hockey"}}));
    thread = MessageThread::ofTeam(made.value("teamId").toString());
    uid = sender.signIn->currentUser()->uid;
    for (int i = 0; i < kSessions; ++i) {
      auto session = std::make_unique<RemoteApp>(server.url);
      waitFor(session->signIn->signInWithEmailAndPassword(kEmail, kPassword));
      const size_t at = newest.size();
      newest.push_back(QString());
      listeners.push_back(MessageRepository(*session->database)
                              .threadQuery(thread)
                              .limit(30)
                              .snapshots()
                              .listen([this, at](const docdb::TypedQuerySnapshot<Message>& page) {
                                const std::vector<Message> messages = page.records();
                                newest[at] = messages.empty() ? QString() : messages.front().text;
                              }));
      sessions.push_back(std::move(session));
    }
  }
  // Writes `count` older messages in batches, as a long history.
  void addHistory(int count) {
    for (int start = 0; start < count; start += kBatch) {
      docdb::WriteBatch batch = sender.database->batch();
      for (int i = start; i < std::min(count, start + kBatch); ++i) {
        Message message = messageNumber(i);
        message.senderUid = uid;
        batch.set(sender.database->collection(thread.messagesPath()).doc(), qv::core::toData(message));
      }
      waitFor(batch.commit());
    }
  }

  Server server;
  RemoteApp sender;
  MessageThread thread;
  QString uid;
  std::vector<std::unique_ptr<RemoteApp>> sessions;
  std::vector<QString> newest;
  std::vector<async::Subscription> listeners;
};

Listened& listened() {
  static Listened instance;
  return instance;
}

void reachFiftySessions(benchmark::State& state) {
  Listened& world = listened();
  const MessageRepository repository(*world.sender.database);
  std::vector<double> millis;
  int sent = 0;
  for (auto _ : state) {
    Message message = messageNumber(0);
    message.senderUid = world.uid;
    message.createdAt = qv::core::DateTime::now();
    message.text = QStringLiteral("live %1 %2").arg(state.range(0)).arg(++sent);
    QElapsedTimer timer;
    timer.start();
    waitFor(repository.addMessage(world.thread, message));
    const bool all = pump([&] {
      return std::all_of(world.newest.begin(), world.newest.end(),
                         [&](const QString& text) { return text == message.text; });
    });
    if (!all) state.SkipWithError("a session missed the message");
    millis.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p90_ms"] = millis[millis.size() * 9 / 10];
  state.counters["max_ms"] = millis.back();
}

// range(0): the messages already in the server's threads.
void BM_MessageReachesFiftySessions(benchmark::State& state) {
  Listened& world = listened();
  static int history = 0;
  if (state.range(0) > history) {
    world.addHistory(int(state.range(0)) - history);
    history = int(state.range(0));
  }
  reachFiftySessions(state);
}
BENCHMARK(BM_MessageReachesFiftySessions)->Arg(0)->Arg(20'000)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

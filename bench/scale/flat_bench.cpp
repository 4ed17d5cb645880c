// Plain figures, no benchmark loop: whether a team's actions cost the same
// on a backend of 10, 100 and 1,000 teams. Each size is a fresh embedded
// backend (every server feature installed, as the app's) over a data folder,
// filled with trusted batch writes: each team has 20 members, a season of 30
// events with every member's answer, a chat of 500 messages (two days old),
// 5 polls with everyone's vote and 3 payment requests with everyone's
// payment. At each size, for one team, the median of ROUNDS runs of
//   - a message reaching 20 listening sessions (the members' live queries of
//     the newest 30, through the access rules),
//   - a vote reaching the poll's counts (the vote keeper),
//   - a recorded payment reaching the request's figures (the dues keeper),
//   - a member searching the team's thread for a word every message holds
//     (as every other team's do) for the first page of 50;
// and the resident memory of the real quorvale-backend opened over the same
// folder once it is idle, from which the memory per idle team.
//
//   bench_flat [ROUNDS] [SIZES...]   (defaults: 30 rounds; 10 100 1000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/composition/feature_lists.h"
#include "backend/core/local_backend.h"
#include "bench/remote/remote_apps.h"
#include "core/backend/backend_app.h"
#include "platform/docdb/document.h"
#include "platform/docdb/engine.h"

namespace {

using namespace qv::platform;
using qv::bench::pump;

constexpr int kMembers = 20;
constexpr int kEvents = 30;
constexpr int kMessages = 500;
constexpr int kPolls = 5;
constexpr int kRequests = 3;
constexpr int kBatch = 500;

QString member(int team, int k) { return QStringLiteral("u%1m%2").arg(team).arg(k); }
QString teamPath(int team) { return QStringLiteral("teams/t%1").arg(team); }

docdb::Timestamp daysAgo(double days) {
  return docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now() - std::chrono::seconds(qint64(days * 86400)));
}

// Trusted writes in batches of 500, each awaited.
class Writer {
 public:
  explicit Writer(docdb::Database& trusted) : m_trusted(trusted), m_batch(trusted.batch()) {}
  void set(const QString& path, docdb::Map data) {
    m_batch.set(m_trusted.doc(path), std::move(data));
    if (++m_pending == kBatch) flush();
  }
  void flush() {
    if (m_pending == 0) return;
    async::waitFor(m_batch.commit());
    m_batch = m_trusted.batch();
    m_pending = 0;
  }

 private:
  docdb::Database& m_trusted;
  docdb::WriteBatch m_batch;
  int m_pending = 0;
};

docdb::Map paymentOf(const QString& uid, qint64 paid) {
  return {{"uid", uid},
          {"status", paid >= 4000 ? "paid" : "unpaid"},
          {"amountDueCents", 4000},
          {"paidCents", paid},
          {"entries", docdb::Array{}}};
}

void buildTeam(Writer& out, int team) {
  const QString path = teamPath(team);
  const QString season = path + "/seasons/s1";
  out.set(path, {{"name", QStringLiteral("Team %1").arg(team)},
                 {"createdBy", member(team, 0)},
                 {"createdAt", daysAgo(400)},
                 {"currentSeasonId", "s1"}});
  out.set(season, {{"name", "Fall"}, {"createdAt", daysAgo(100)}});
  for (int k = 0; k < kMembers; ++k) {
    const QString uid = member(team, k);
    out.set(path + "/members/" + uid, {{"uid", uid},
                                       {"role", k == 0 ? "admin" : "player"},
                                       {"displayName", QStringLiteral("Member %1").arg(k)},
                                       {"joinedAt", daysAgo(300)}});
    out.set("users/" + uid, {{"displayName", QStringLiteral("Member %1").arg(k)},
                             {"teamIds", docdb::Array{QStringLiteral("t%1").arg(team)}}});
    out.set(season + "/rosterEntries/" + uid, {{"uid", uid}});
  }
  for (int e = 0; e < kEvents; ++e) {
    const QString event = season + QStringLiteral("/events/e%1").arg(e);
    out.set(event, {{"title", "Practice"}, {"type", "practice"}, {"startsAt", daysAgo(90 - 3 * e)}});
    for (int k = 0; k < kMembers; ++k)
      out.set(event + "/rsvps/" + member(team, k),
              {{"uid", member(team, k)}, {"status", k % 3 == 0 ? "no" : "yes"}, {"answeredAt", daysAgo(95 - 3 * e)}});
  }
  for (int m = 0; m < kMessages; ++m) {
    out.set(path + QStringLiteral("/messages/m%1").arg(m, 4, 10, QLatin1Char('0')),
            {{"senderUid", member(team, m % kMembers)},
             {"senderName", QStringLiteral("Member %1").arg(m % kMembers)},
             {"text", QStringLiteral("practice at the rink, message %1").arg(m)},
             {"createdAt", daysAgo(3 - double(m) / 1000)}});
  }
  for (int p = 0; p < kPolls; ++p) {
    const QString poll = path + QStringLiteral("/polls/p%1").arg(p);
    out.set(poll, {{"question", "Which day?"},
                   {"options", docdb::Array{"Mon", "Tue", "Wed"}},
                   {"anonymous", false},
                   {"allowMultiple", false},
                   {"voteCounts", docdb::Array{qint64(7), qint64(7), qint64(6)}},
                   {"status", "open"},
                   {"createdBy", member(team, 0)},
                   {"createdAt", daysAgo(20)}});
    for (int k = 0; k < kMembers; ++k)
      out.set(poll + "/votes/" + member(team, k),
              {{"uid", member(team, k)}, {"optionIndexes", docdb::Array{qint64(k % 3)}}, {"votedAt", daysAgo(19)}});
  }
  for (int r = 0; r < kRequests; ++r) {
    const QString request = season + QStringLiteral("/paymentRequests/r%1").arg(r);
    out.set(request, {{"title", QStringLiteral("Fee %1").arg(r)},
                      {"amountCents", 4000},
                      {"createdBy", member(team, 0)},
                      {"createdAt", daysAgo(30)},
                      {"category", "team"},
                      {"installments", docdb::Array{}}});
    for (int k = 0; k < kMembers; ++k)
      out.set(request + "/payments/" + member(team, k), paymentOf(member(team, k), k % 2 ? 4000 : 0));
  }
}

// A field of the process's /proc status in MiB ("VmRSS", "RssAnon", "RssFile").
double statusMegabytes(qint64 pid, const QByteArray& field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field + ':'))
      return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs `act` and pumps until `reached`; milliseconds, or -1 on a time-out.
double timed(const std::function<void()>& act, const std::function<bool()>& reached) {
  QElapsedTimer timer;
  timer.start();
  act();
  if (!pump(reached, 10'000)) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

// Lets the keepers' follow-up work (unread marks, pushes, their own writes) finish.
void settle() {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Figures {
  double buildSeconds = 0;
  double openSeconds = 0;  // the embedded backend over the built folder, its keepers catching up
  double message = 0;
  double vote = 0;
  double payment = 0;
  double search = 0;
  double serverMegabytes = 0;
  double serverAnonymous = 0;  // of it, the heap's and stacks' (not the mapped store file)
};

// The teams' documents, written before any server feature is installed (as
// a restored or migrated store would be): no keeper follows the build.
double buildData(int teams, const QString& folder) {
  QElapsedTimer build;
  build.start();
  docdb::DatabaseOptions options;
  options.file = QDir(folder).filePath(QStringLiteral("fernhollow.sqlite"));
  const std::shared_ptr<docdb::Database> database = docdb::Database::open(options);
  database->declareSearchIndex(QStringLiteral("messages"), {docdb::FieldPath(QStringLiteral("text"))});
  Writer out(*database->trusted());
  for (int team = 0; team < teams; ++team) buildTeam(out, team);
  out.flush();
  return double(build.elapsed()) / 1000;
}

Figures measure(int teams, int rounds, const QString& folder) {
  Figures figures;
  figures.buildSeconds = buildData(teams, folder);
  QElapsedTimer opening;
  opening.start();
  qv::core::BackendApp& app = qv::core::BackendApp::initializeDefault(
      {.dataFolder = folder,
       .hashStrength = auth::PasswordHasher::Strength::minimal,
       .serverFeatures = qv::app::serverFeatures(qv::core::AppEnvironment::local),
       .server = qv::core::BackendServer{}});
  docdb::Database& trusted = app.backend().services().database;
  docdb::Engine& engine = trusted.engine();
  settle();
  figures.openSeconds = double(opening.elapsed()) / 1000;

  // The measured team: the last one built.
  const int team = teams - 1;
  const QString path = teamPath(team);

  // Twenty members each listening to the newest 30 messages, as the message list does.
  docdb::QuerySpec newest;
  newest.path = path + "/messages";
  newest.orders.push_back({docdb::FieldPath(QStringLiteral("createdAt")), true});
  newest.limit = 30;
  std::vector<QString> seen(kMembers);
  std::vector<quint64> listeners;
  for (int k = 0; k < kMembers; ++k) {
    const QString uid = member(team, k);
    listeners.push_back(engine.listenQuery(
        newest, [uid] { return docdb::Caller{.uid = uid}; },
        [&seen, k](const std::vector<docdb::DocumentPtr>& docs) {
          seen[size_t(k)] = docs.empty() ? QString() : docs.front()->path;
        },
        [](std::exception_ptr) { std::fputs("bench_flat: a listener failed\n", stderr); }));
  }
  pump([&] { return std::all_of(seen.begin(), seen.end(), [](const QString& s) { return !s.isEmpty(); }); });

  std::vector<double> messages, votes, payments, searches;
  const QString poll = path + "/polls/p0";
  const QString request = path + "/seasons/s1/paymentRequests/r0";
  for (int round = 0; round < rounds; ++round) {
    const QString message = path + QStringLiteral("/messages/new%1").arg(round);
    messages.push_back(timed(
        [&] {
          async::spawn(trusted.doc(message).set(
                           {{"senderUid", member(team, 1)},
                            {"senderName", "Member 1"},
                            {"text", "See you at the rink"},
                            {"createdAt", docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now())}}),
                       QStringLiteral("bench message"));
        },
        [&] { return std::all_of(seen.begin(), seen.end(), [&](const QString& s) { return s == message; }); }));
    settle();

    // A member changes a vote: the counts move by one between two options.
    const qint64 from = round % 2 ? 1 : 0;
    const qint64 to = 1 - from;
    docdb::DocumentPtr pollNow;
    const quint64 pollListener = engine.listenDocument(
        poll, [] { return docdb::Caller{.trusted = true}; }, [&](const docdb::DocumentPtr& doc) { pollNow = doc; }, {});
    pump([&] { return pollNow != nullptr; });
    const auto countOf = [&](qint64 option) {
      const docdb::Value* counts =
          pollNow ? docdb::lookupField(pollNow->data, docdb::FieldPath("voteCounts")) : nullptr;
      return counts && counts->type() == docdb::ValueType::Array && counts->toArray().size() > size_t(option)
                 ? counts->toArray()[size_t(option)].toInteger()
                 : -1;
    };
    const qint64 before = countOf(to);
    votes.push_back(timed(
        [&] {
          async::spawn(trusted.doc(poll + "/votes/" + member(team, 0))
                           .set({{"uid", member(team, 0)},
                                 {"optionIndexes", docdb::Array{to}},
                                 {"votedAt", docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now())}}),
                       QStringLiteral("bench vote"));
        },
        [&] { return countOf(to) == before + 1; }));
    engine.unlisten(pollListener);
    settle();

    // The treasurer records a payment: the request's collected figure moves.
    docdb::DocumentPtr requestNow;
    const quint64 requestListener = engine.listenDocument(
        request, [] { return docdb::Caller{.trusted = true}; },
        [&](const docdb::DocumentPtr& doc) { requestNow = doc; }, {});
    pump([&] { return requestNow != nullptr; });
    const auto collected = [&] {
      const docdb::Value* value =
          requestNow ? docdb::lookupField(requestNow->data, docdb::FieldPath("collectedCents")) : nullptr;
      return value && value->type() == docdb::ValueType::Integer ? value->toInteger() : -1;
    };
    const qint64 was = collected();
    const qint64 paid = round % 2 ? 0 : 4000;
    payments.push_back(timed(
        [&] {
          async::spawn(trusted.doc(request + "/payments/" + member(team, 2)).set(paymentOf(member(team, 2), paid)),
                       QStringLiteral("bench payment"));
        },
        [&] { return collected() != was; }));
    engine.unlisten(requestListener);
    settle();

    QElapsedTimer searching;
    searching.start();
    const size_t found =
        engine.search(path + "/messages", QStringLiteral("rink"), 50, docdb::Caller{.uid = member(team, 3)}).size();
    searches.push_back(found == 50 ? double(searching.nsecsElapsed()) / 1e6 : -1);
  }
  for (quint64 id : listeners) engine.unlisten(id);
  figures.message = median(messages);
  figures.vote = median(votes);
  figures.payment = median(payments);
  figures.search = median(searches);
  qv::core::BackendApp::shutdownDefault();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 30;
  std::vector<int> sizes;
  for (qsizetype i = 2; i < arguments.size(); ++i) sizes.push_back(arguments[i].toInt());
  if (sizes.empty()) sizes = {10, 100, 1000};

  QTextStream out(stdout);
  out << "teams  build s  open s  message ms  vote ms  payment ms  search ms  server idle MB (anonymous)\n";
  std::vector<std::pair<int, double>> resident;
  for (int teams : sizes) {
    QTemporaryDir folder;
    Figures figures = measure(teams, rounds, folder.path());
    {
      qv::bench::Server server(folder.path());
      QElapsedTimer idle;
      idle.start();
      while (idle.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      figures.serverMegabytes = statusMegabytes(server.process.processId(), "VmRSS");
      figures.serverAnonymous = statusMegabytes(server.process.processId(), "RssAnon");
    }
    resident.emplace_back(teams, figures.serverAnonymous);
    out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8 (%9)\n")
               .arg(teams, 5)
               .arg(figures.buildSeconds, 7, 'f', 1)
               .arg(figures.openSeconds, 6, 'f', 1)
               .arg(figures.message, 10, 'f', 2)
               .arg(figures.vote, 7, 'f', 2)
               .arg(figures.payment, 10, 'f', 2)
               .arg(figures.search, 9, 'f', 2)
               .arg(figures.serverMegabytes, 14, 'f', 1)
               .arg(figures.serverAnonymous, 0, 'f', 1);
    out.flush();
  }
  if (resident.size() >= 2) {
    const auto& [fewest, low] = resident.front();
    const auto& [most, high] = resident.back();
    out << QStringLiteral("server anonymous memory per idle team: %1 KiB\n")
               .arg((high - low) * 1024 / (most - fewest), 0, 'f', 1);
  }
  return 0;
}

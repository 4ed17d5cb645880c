// Plain figures, no benchmark loop: whether a team's actions cost the same
// on a backend of 10, 100 and 1,000 teams (bench/scale/flat_data.h has the
// data set, the same league of 40 teams and 400 games at every size). Each
// size is a fresh data folder. For one team, the median of ROUNDS runs of
// each action, first in process (the embedded backend with every server
// feature, as the app's; trusted writes, the members' message lists through
// the access rules):
//   - a message reaching 20 listening sessions (the members' live queries of
//     the newest 30),
//   - an answer to the next event reaching its answers (Team HQ's figures),
//   - a vote reaching the poll's counts (the vote keeper),
//   - a recorded payment reaching the request's figures (the dues keeper),
//   - a league result reaching the standings computed from the games,
//   - a member searching the team's thread for a word every message holds
//     (as every other team's do) for the first page of 50;
// then over the real quorvale-backend on loopback (bench/scale/flat_remote.h),
// with the idle server's resident memory and from it the memory per team.
//
//   bench_flat [ROUNDS] [SIZES...]   (defaults: 15 rounds; 10 100 1000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "app/composition/feature_lists.h"
#include "backend/core/local_backend.h"
#include "bench/scale/flat_data.h"
#include "bench/scale/flat_remote.h"
#include "bench/scale/flat_timing.h"
#include "core/backend/backend_app.h"
#include "core/records/record.h"
#include "features/chat/models/message.h"
#include "features/dues/models/payment.h"
#include "features/leagues/data/organization_repository.h"
#include "features/leagues/models/standings.h"
#include "features/polls/models/poll.h"
#include "features/schedule/data/event_repository.h"
#include "platform/docdb/document.h"
#include "platform/docdb/engine.h"

namespace {

using namespace qv::platform;
using namespace qv::bench::flat;
using qv::bench::pump;
using qv::core::DateTime;
using qv::core::toData;

// The two build and open times are in seconds, and the rest are medians in milliseconds.
// measureEmbedded fills all but buildSeconds, which main sets afterwards.
struct Figures {
  double buildSeconds = 0;
  double openSeconds = 0;  // the embedded backend over the built folder, its keepers catching up
  double message = 0;
  double answer = 0;
  double vote = 0;
  double payment = 0;
  double result = 0;
  double search = 0;
};

// The newest document of a trusted listener, by path.
class Watched {
 public:
  // Returns once the first document has arrived, or after pump's 30 seconds, so callers can read a
  // starting value straight away. The engine has to outlive this object.
  Watched(docdb::Engine& engine, const QString& path) : m_engine(engine) {
    m_id = engine.listenDocument(
        path, [] { return docdb::Caller{.trusted = true}; }, [this](const docdb::DocumentPtr& doc) { m_doc = doc; },
        {});
    pump([&] { return m_doc != nullptr; });
  }
  // The callback writes into this object, so it has to be unregistered before the object goes.
  // Copying is ruled out for the same reason: two copies would share one listener id.
  ~Watched() { m_engine.unlisten(m_id); }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  // Null until a document has arrived, so callers check the pointer before they read the value.
  const docdb::Value* field(const char* name) const {
    return m_doc ? docdb::lookupField(m_doc->data, docdb::FieldPath(QString::fromLatin1(name))) : nullptr;
  }

 private:
  docdb::Engine& m_engine;
  quint64 m_id = 0;
  docdb::DocumentPtr m_doc;
};

double messageReachingTheMembers(docdb::Database& trusted, const DataSet& data, int round) {
  docdb::Engine& engine = trusted.engine();
  // The last team is the one measured, here and in the other team actions: index 9 of 10 teams,
  // 999 of 1,000.
  const int team = data.teams - 1;
  const QString path = QStringLiteral("teams/") + teamId(team);
  docdb::QuerySpec newest;
  newest.path = path + "/messages";
  newest.orders.push_back({docdb::FieldPath(QStringLiteral("createdAt")), true});
  newest.limit = 30;
  // One slot per member holds the path of the message at the head of that member's list. An empty
  // slot means that nothing has arrived yet.
  std::vector<QString> seen(kMembers);
  std::vector<quint64> listeners;
  for (int k = 0; k < kMembers; ++k) {
    const QString uid = memberUid(data, team, k);
    // Each listener asks as its own member and not as a trusted caller, so the access rules are
    // part of what is timed, unlike for the trusted write below.
    listeners.push_back(engine.listenQuery(
        newest, [uid] { return docdb::Caller{.uid = uid}; },
        [&seen, k](const std::vector<docdb::DocumentPtr>& docs) {
          seen[size_t(k)] = docs.empty() ? QString() : docs.front()->path;
        },
        [](std::exception_ptr) { std::fputs("bench_flat: a listener failed\n", stderr); }));
  }
  // Every member's first list has to be in before the message is written, or the start of the
  // listeners would be timed with it.
  pump([&] { return std::none_of(seen.begin(), seen.end(), [](const QString& s) { return s.isEmpty(); }); });
  // The round makes the path new each time, so finding it at the head of a list proves that this
  // round's message has arrived.
  const QString message = path + QStringLiteral("/messages/new%1").arg(round);
  // The first function starts the write without waiting for it and the second tells when its
  // effect is visible everywhere. The other actions use the same pair.
  const double ms = timed(
      [&] {
        async::spawn(trusted.doc(message).set(toData(qv::chat::Message{.senderUid = memberUid(data, team, 1),
                                                                       .senderName = QStringLiteral("Member 1"),
                                                                       .text = QStringLiteral("See you at the rink"),
                                                                       .createdAt = DateTime::now()})),
                     QStringLiteral("bench message"));
      },
      [&] { return std::all_of(seen.begin(), seen.end(), [&](const QString& s) { return s == message; }); });
  // The callbacks refer to the local list of slots, so they have to be removed before it goes out
  // of scope.
  for (quint64 id : listeners) engine.unlisten(id);
  return ms;
}

double answerReachingTheFigures(docdb::Database& trusted, const DataSet& data, int round) {
  const QString team = teamId(data.teams - 1);
  const QString uid = memberUid(data, data.teams - 1, 2);
  const qv::schedule::EventRepository events(trusted, async::Clock::system());
  // Stays empty until the watched list first contains this member's answer, which the wait below
  // relies on before anything is timed.
  std::optional<qv::schedule::RsvpStatus> answer;
  const async::Subscription answers =
      events.watchRsvps(team, seasonId(), nextEventId()).listen([&](const std::vector<qv::schedule::Rsvp>& rsvps) {
        for (const qv::schedule::Rsvp& rsvp : rsvps) {
          if (rsvp.uid == uid) answer = rsvp.status;
        }
      });
  pump([&] { return answer.has_value(); });
  // Odd rounds answer going and even ones maybe, so from the second round on each write changes
  // the stored answer and the old value cannot end the wait early.
  const auto next = round % 2 ? qv::schedule::RsvpStatus::going : qv::schedule::RsvpStatus::maybe;
  return timed(
      [&] {
        async::spawn(events.rsvpDocument(team, seasonId(), nextEventId(), uid)
                         .set(qv::schedule::Rsvp{.uid = uid, .status = next, .respondedAt = DateTime::now()}),
                     QStringLiteral("bench answer"));
      },
      [&] { return answer == next; });
}

double voteReachingTheCounts(docdb::Database& trusted, const DataSet& data, int round) {
  const int team = data.teams - 1;
  const QString poll = QStringLiteral("teams/%1/polls/%2").arg(teamId(team), pollId(0));
  const Watched counts(trusted.engine(), poll);
  // Gives -1 when the document, the field or the option's place in the list is missing, so a short
  // or absent list is never read past its end.
  const auto countOf = [&](qint64 option) {
    const docdb::Value* value = counts.field("voteCounts");
    return value && value->type() == docdb::ValueType::Array && value->toArray().size() > size_t(option)
               ? value->toArray()[size_t(option)].toInteger()
               : -1;
  };
  // Member 3 voted for option 0; the rounds move the vote between 1 and 2.
  const qint64 to = round % 2 ? 1 : 2;
  // Has to be read before the vote is cast, as the wait ends at exactly one more: 4 votes before
  // means waiting for 5.
  const qint64 before = countOf(to);
  const QString uid = memberUid(data, team, 3);
  return timed(
      [&] {
        async::spawn(trusted.doc(poll + "/votes/" + uid)
                         .set(toData(qv::polls::Vote{.uid = uid, .optionIndexes = {to}, .votedAt = DateTime::now()})),
                     QStringLiteral("bench vote"));
      },
      [&] { return countOf(to) == before + 1; });
}

double paymentReachingTheFigures(docdb::Database& trusted, const DataSet& data, int round) {
  const int team = data.teams - 1;
  const QString request =
      QStringLiteral("teams/%1/seasons/%2/paymentRequests/%3").arg(teamId(team), seasonId(), requestId(0));
  const Watched figures(trusted.engine(), request);
  // Gives -1 while the figure is missing or not an integer.
  const auto collected = [&] {
    const docdb::Value* value = figures.field("collectedCents");
    return value && value->type() == docdb::ValueType::Integer ? value->toInteger() : -1;
  };
  // Read before the write; any change from it ends the wait, which serves both the rounds that
  // raise the sum and those that lower it.
  const qint64 was = collected();
  // Member 2 (unpaid in the data) pays the whole due one round and has it
  // taken back the next.
  const QString uid = memberUid(data, team, 2);
  qv::dues::Payment payment{.uid = uid, .amountDueCents = kDueCents, .paidCents = 0};
  // Round 0 stores the whole due as paid with one entry, and round 1 stores 0 paid with no
  // entries. Each round therefore moves the sum, and the next starts from a different state.
  if (round % 2 == 0) {
    payment.status = qv::dues::PaymentStatus::paid;
    payment.paidCents = kDueCents;
    payment.entries = {qv::dues::PaymentEntry{
        .amountCents = kDueCents, .paidAt = DateTime::now(), .markedBy = memberUid(data, team, 0)}};
  }
  return timed(
      [&] {
        async::spawn(trusted.doc(request + "/payments/" + uid).set(toData(payment)), QStringLiteral("bench payment"));
      },
      [&] { return collected() != was; });
}

double resultReachingTheStandings(docdb::Database& trusted, int round) {
  std::vector<std::pair<QString, QString>> names;
  for (int i = 0; i < kLeagueTeams; ++i) names.emplace_back(leagueTeamId(i), leagueTeamName(i));
  const int game = firstOpenLeagueGame();
  // The home team follows from the game's number: with 40 teams, game 45 belongs to team 5. This
  // has to match how the data set assigns home teams, or the wins watched would be another team's.
  const QString home = leagueTeamId(game % kLeagueTeams);
  std::optional<int> homeWins;
  const async::Subscription games =
      qv::leagues::OrganizationRepository(trusted)
          .watchOrgGames(leagueId(), seasonId())
          .listen([&](const std::vector<qv::leagues::LeagueGame>& all) {
            // The table is computed again from all games at each change, inside the listener, so
            // the time measured includes that work and not only the delivery.
            for (const qv::leagues::StandingRow& row : qv::leagues::computeStandings(all, names)) {
              if (row.teamId == home) homeWins = row.wins;
            }
          });
  pump([&] { return homeWins.has_value(); });
  const std::optional<int> before = homeWins;
  // Even rounds set 3 to 0 for the home team and odd rounds 0 to 3 on the same game, so its wins
  // rise and fall in turn and each round has a change to wait for.
  const bool homeWinsNow = round % 2 == 0;
  return timed(
      [&] {
        async::spawn(
            trusted.doc(QStringLiteral("organizations/%1/games/%2").arg(leagueId(), leagueGameId(game)))
                .update(
                    {{"homeScore", homeWinsNow ? 3 : 0}, {"awayScore", homeWinsNow ? 0 : 3}, {"status", "finalScore"}}),
            QStringLiteral("bench result"));
      },
      [&] { return homeWins != before; });
}

double searchOfTheThread(docdb::Database& trusted, const DataSet& data) {
  const int team = data.teams - 1;
  QElapsedTimer searching;
  // The search returns its result directly, so it is timed around the call without turning the
  // event loop.
  searching.start();
  const size_t found = trusted.engine()
                           .search(QStringLiteral("teams/%1/messages").arg(teamId(team)), QStringLiteral("rink"), 50,
                                   docdb::Caller{.uid = memberUid(data, team, 3)})
                           .size();
  // A page that is not full gives -1, so that a search which found too little does not pass for a
  // quick one.
  return found == 50 ? double(searching.nsecsElapsed()) / 1e6 : -1;
}

Figures measureEmbedded(const DataSet& data, int rounds, const QString& folder) {
  Figures figures;
  QElapsedTimer opening;
  // Started before the backend is opened and read after settle, so the open time includes the work
  // the backend catches up on. It is measured in milliseconds and stored in seconds.
  opening.start();
  qv::core::BackendApp& app = qv::core::BackendApp::initializeDefault(
      {.dataFolder = folder,
       .hashStrength = auth::PasswordHasher::Strength::minimal,
       .serverFeatures = qv::app::serverFeatures(qv::core::AppEnvironment::local),
       .server = qv::core::BackendServer{}});
  docdb::Database& trusted = app.backend().services().database;
  settle();
  figures.openSeconds = double(opening.elapsed()) / 1000;

  std::vector<double> messages, answers, votes, payments, results, searches;
  for (int round = 0; round < rounds; ++round) {
    messages.push_back(messageReachingTheMembers(trusted, data, round));
    // Lets the work one action sets off come to rest, so that it is not charged to the next. The
    // search writes nothing and needs no such pause.
    settle();
    answers.push_back(answerReachingTheFigures(trusted, data, round));
    settle();
    votes.push_back(voteReachingTheCounts(trusted, data, round));
    settle();
    payments.push_back(paymentReachingTheFigures(trusted, data, round));
    settle();
    results.push_back(resultReachingTheStandings(trusted, round));
    settle();
    searches.push_back(searchOfTheThread(trusted, data));
  }
  figures.message = median(messages);
  figures.answer = median(answers);
  figures.vote = median(votes);
  figures.payment = median(payments);
  figures.result = median(results);
  figures.search = median(searches);
  // Comes after the last use of the database, which belongs to the backend being shut down. The
  // next size opens the default backend again over another folder.
  qv::core::BackendApp::shutdownDefault();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  // The sizes start at the second argument, so giving any of them means giving the rounds first.
  const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 15;
  std::vector<int> sizes;
  for (qsizetype i = 2; i < arguments.size(); ++i) sizes.push_back(arguments[i].toInt());
  if (sizes.empty()) sizes = {10, 100, 1000};

  QTextStream out(stdout);
  out << "medians in ms; in process | over the real server on loopback\n"
         "teams  build s  open s | message  answer  vote  payment  result  search |"
         " message  answer  vote  payment  result | server idle MB (anonymous)\n";
  std::vector<std::pair<int, double>> resident;
  for (int teams : sizes) {
    // Each size gets a folder of its own, removed at the end of its pass.
    QTemporaryDir folder;
    // The members are signed up in the folder first, because the data set needs what that returns
    // before its documents are built.
    const DataSet data{.teams = teams, .measuredMembers = signUpMembers(folder.path())};
    const double build = buildData(data, folder.path());
    // The embedded backend runs over a copy of the documents: the server's
    // folder also holds its sealed accounts.
    QTemporaryDir embedded;
    // SQLite can hold committed changes in the -wal file that are not yet in the main one, so both
    // are copied. The -wal file need not exist, hence the check.
    for (const QString& file : {QStringLiteral("fernhollow.sqlite"), QStringLiteral("fernhollow.sqlite-wal")}) {
      if (QFile::exists(folder.filePath(file))) QFile::copy(folder.filePath(file), embedded.filePath(file));
    }
    // Works on the copy, so the rounds run here do not change the documents that the real server
    // is measured on next.
    Figures local = measureEmbedded(data, rounds, embedded.path());
    local.buildSeconds = build;
    const RemoteFigures remote = measureRemote(data, rounds, folder.path());
    resident.emplace_back(teams, remote.anonymousMegabytes);
    const auto ms = [](double value) { return QString::number(value, 'f', 2); };
    out << QStringLiteral("%1  %2  %3 |")
               .arg(teams, 5)
               .arg(local.buildSeconds, 7, 'f', 1)
               .arg(local.openSeconds, 6, 'f', 1)
        << ' ' << ms(local.message) << "  " << ms(local.answer) << "  " << ms(local.vote) << "  " << ms(local.payment)
        << "  " << ms(local.result) << "  " << ms(local.search) << " | " << ms(remote.message) << "  "
        << ms(remote.answer) << "  " << ms(remote.vote) << "  " << ms(remote.payment) << "  " << ms(remote.result)
        << " | " << QString::number(remote.residentMegabytes, 'f', 1) << " ("
        << QString::number(remote.anonymousMegabytes, 'f', 1) << ")\n";
    // Larger sizes can take long, so each finished row is shown at once.
    out.flush();
  }
  // Takes the first and last sizes as given, so the fixed cost of the server cancels out. From 30
  // MB at 10 teams to 129 MB at 1,000, it is 99 times 1,024 over 990, or 102.4 KiB a team. A
  // single size gives no slope and prints nothing.
  if (resident.size() >= 2) {
    const auto& [fewest, low] = resident.front();
    const auto& [most, high] = resident.back();
    out << QStringLiteral("server anonymous memory per idle team: %1 KiB\n")
               .arg((high - low) * 1024 / (most - fewest), 0, 'f', 1);
  }
  return 0;
}

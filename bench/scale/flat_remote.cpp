/*
 * Times how long a write sent to a running server takes to show up in the live streams of
 * signed-in apps. signUpMembers comes first, since its uids go into the data set and Members later
 * signs in to the same accounts. measureRemote then starts a server on the built folder, reads its
 * memory and runs the five measurements in rounds. Each measurement subscribes, pumps until the
 * first figures have arrived, and only then times the write up to the moment the watched figure
 * changes.
 */
#include "bench/scale/flat_remote.h"

#include <QFile>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/remote/remote_apps.h"
#include "bench/scale/flat_timing.h"
#include "features/chat/data/message_repository.h"
#include "features/chat/models/message_thread.h"
#include "features/dues/data/payment_repository.h"
#include "features/leagues/data/organization_repository.h"
#include "features/leagues/models/standings.h"
#include "features/polls/data/poll_repository.h"
#include "features/schedule/data/event_repository.h"

namespace qv::bench::flat {
namespace {

constexpr const char* kPassword = "bench-password-81";

// signUpMembers creates an account under this address and Members signs in with it, so both depend
// on k giving the same result.
QString emailOf(int k) { return QStringLiteral("member%1@bench.example").arg(k); }

// A field of the process's /proc status in MiB ("VmRSS", "RssAnon").
double statusMegabytes(qint64 pid, const QByteArray& field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // Files under /proc report a size of zero, so a loop that asks for the end of the file could
  // stop at once; readAll takes whatever there is.
  for (const QByteArray& line : status.readAll().split('\n')) {
    // The colon keeps a longer field name with the same beginning from matching. The value is in
    // kB: "VmRSS:   204800 kB" is cut to "204800 kB", then to 204800, and gives 200.
    if (line.startsWith(field + ':'))
      return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

// Rethrowing is the way to reach the message inside an exception_ptr. The run goes on afterwards,
// and a wait that depended on the stream ends without its figure.
void reportError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_flat: a stream failed: %s\n", e.what());
  }
}

// Starts a write without waiting; spawn logs a failure, and the wait for
// its effect then times out (the figure reads -1).
void act(platform::async::Task<> write, const char* what) {
  platform::async::spawn(std::move(write), QStringLiteral("bench_flat: %1").arg(QLatin1String(what)));
}

// The measured team's members, each on an app of their own.
struct Members {
  // Members sign in one after another, and currentUser is read only once the sign-in has been
  // awaited. Index k therefore means the same person in apps, in uids and in memberUid's measured
  // accounts.
  explicit Members(const QUrl& url) {
    for (int k = 0; k < kMembers; ++k) {
      auto app = std::make_unique<RemoteApp>(url);
      platform::async::waitFor(app->signIn->signInWithEmailAndPassword(emailOf(k), kPassword));
      uids.append(app->signIn->currentUser()->uid);
      apps.push_back(std::move(app));
    }
  }
  docdb::Database& database(int k) { return *apps[size_t(k)]->database; }

  // Held by pointer so that a RemoteApp stays at one address while the vector grows.
  std::vector<std::unique_ptr<RemoteApp>> apps;
  QStringList uids;
};

double messageReachingTheMembers(Members& members, const QString& team, int round) {
  const chat::MessageThread thread = chat::MessageThread::ofTeam(team);
  // Sized once and declared before the subscriptions, so it outlives them and the references in
  // their callbacks stay valid.
  std::vector<QString> newest(kMembers);
  std::vector<platform::async::Subscription> lists;
  for (int k = 0; k < kMembers; ++k) {
    lists.push_back(chat::MessageRepository(members.database(k))
                        .threadQuery(thread)
                        .limit(30)
                        .snapshots()
                        .listen(
                            [&newest, k](const docdb::TypedQuerySnapshot<chat::Message>& page) {
                              const std::vector<chat::Message> messages = page.records();
                              newest[size_t(k)] = messages.empty() ? QString() : messages.front().text;
                            },
                            reportError));
  }
  // The built chat has text in every message, so an empty string means that list has not loaded
  // yet. Waiting here keeps the first load out of the timing.
  pump([&] { return std::none_of(newest.begin(), newest.end(), [](const QString& s) { return s.isEmpty(); }); });
  // The round number makes the text new each time; a fixed one would already be on the lists from
  // the round before.
  const QString text = QStringLiteral("See you at the rink %1").arg(round);
  return timed(
      [&] {
        const chat::Message message{.senderUid = members.uids[1],
                                    .senderName = QStringLiteral("Member 1"),
                                    .text = text,
                                    .createdAt = core::DateTime::now()};
        // The lambda takes its values as parameters because a coroutine copies those into its
        // frame, while captures would go with the temporary lambda before the write finishes. It
        // also drops the QString result, as act takes a task without one.
        act(
            [](chat::MessageRepository repository, chat::MessageThread to,
               chat::Message sent) -> platform::async::Task<> {
              platform::async::Task<QString> adding = repository.addMessage(std::move(to), std::move(sent));
              co_await adding;
            }(chat::MessageRepository(members.database(1)), thread, message),
            "message");
      },
      [&] { return std::all_of(newest.begin(), newest.end(), [&](const QString& s) { return s == text; }); });
}

double answerReachingTheFigures(Members& members, const QString& team, int round) {
  const schedule::EventRepository admin(members.database(0), platform::async::Clock::system());
  std::optional<schedule::RsvpStatus> answer;
  const QString uid = members.uids[2];
  const platform::async::Subscription answers = admin.watchRsvps(team, seasonId(), nextEventId())
                                                    .listen(
                                                        [&](const std::vector<schedule::Rsvp>& rsvps) {
                                                          for (const schedule::Rsvp& rsvp : rsvps) {
                                                            if (rsvp.uid == uid) answer = rsvp.status;
                                                          }
                                                        },
                                                        reportError);
  pump([&] { return answer.has_value(); });
  // Each round has to change the stored answer, or the condition would hold before the write.
  // Member 2 starts as going, since 2 % 3 is not 0, so round 0 writes maybe, round 1 going, round
  // 2 maybe.
  const schedule::RsvpStatus next = round % 2 ? schedule::RsvpStatus::going : schedule::RsvpStatus::maybe;
  return timed(
      [&] {
        act(schedule::EventRepository(members.database(2), platform::async::Clock::system())
                .writeRsvp(team, seasonId(), nextEventId(),
                           schedule::Rsvp{.uid = uid, .status = next, .respondedAt = core::DateTime::now()}),
            "answer");
      },
      [&] { return answer == next; });
}

double voteReachingTheCounts(Members& members, const QString& team, int round) {
  QList<qint64> counts;
  const platform::async::Subscription polls = polls::PollRepository(members.database(0))
                                                  .watchPolls(team)
                                                  .listen(
                                                      [&](const std::vector<polls::Poll>& all) {
                                                        for (const polls::Poll& poll : all) {
                                                          if (poll.id == pollId(0)) counts = poll.voteCounts;
                                                        }
                                                      },
                                                      reportError);
  pump([&] { return counts.size() == 3; });
  // Member 3 voted for option 0; the rounds move the vote between 1 and 2.
  const qint64 to = round % 2 ? 1 : 2;
  // The target is an option the member does not hold yet, so its count must rise by one. Starting
  // from 7, 7 and 6, round 0 waits for option 2 to go from 6 to 7, and round 1 for option 1 to go
  // from 7 to 8.
  const qint64 before = counts.value(to);
  return timed(
      [&] {
        act(polls::PollRepository(members.database(3))
                .setVote(team, pollId(0), members.uids[3], {to}, core::DateTime::now()),
            "vote");
      },
      [&] { return counts.value(to) == before + 1; });
}

double paymentReachingTheFigures(Members& members, const QString& team) {
  const dues::PaymentRepository admin(members.database(0));
  std::optional<qint64> collected;
  const platform::async::Subscription requests = admin.watchPaymentRequests(team, seasonId())
                                                     .listen(
                                                         [&](const std::vector<dues::PaymentRequest>& all) {
                                                           for (const dues::PaymentRequest& request : all) {
                                                             if (request.id == requestId(0))
                                                               collected = request.collectedCents;
                                                           }
                                                         },
                                                         reportError);
  pump([&] { return collected.has_value(); });
  // A copy, since the callback goes on changing collected. The first round starts from 4,000,000
  // cents and the next from 4,000,100; the due of 400,000 leaves room for 4,000 such payments.
  const std::optional<qint64> before = collected;
  // Member 4 has paid nothing of a large due: each round records a dollar.
  return timed(
      [&] {
        act(admin.recordAllocations({dues::PaymentAllocation{.requestId = requestId(0), .amountCents = 100}},
                                    members.uids[0], dues::PaymentMethod::cash, core::DateTime::now(), seasonId(), team,
                                    members.uids[4]),
            "payment");
      },
      [&] { return collected != before; });
}

double resultReachingTheStandings(Members& members, RemoteApp& owner, int round) {
  std::vector<std::pair<QString, QString>> names;
  for (int i = 0; i < kLeagueTeams; ++i) names.emplace_back(leagueTeamId(i), leagueTeamName(i));
  const int game = firstOpenLeagueGame();
  const QString home = leagueTeamId(game % kLeagueTeams);
  std::optional<int> homeWins;
  const platform::async::Subscription games =
      leagues::OrganizationRepository(members.database(0))
          .watchOrgGames(leagueId(), seasonId())
          .listen(
              [&](const std::vector<leagues::LeagueGame>& all) {
                // The standings are worked out again from the whole season on every snapshot, so
                // that work is part of the measured time.
                for (const leagues::StandingRow& row : leagues::computeStandings(all, names)) {
                  if (row.teamId == home) homeWins = row.wins;
                }
              },
              reportError);
  pump([&] { return homeWins.has_value(); });
  const std::optional<int> before = homeWins;
  // The home side wins one round and loses the next.
  const bool homeWinsNow = round % 2 == 0;
  return timed(
      [&] {
        const QVariantMap request{{QStringLiteral("orgId"), leagueId()},
                                  {QStringLiteral("gameId"), leagueGameId(game)},
                                  {QStringLiteral("homeScore"), homeWinsNow ? 3 : 0},
                                  {QStringLiteral("awayScore"), homeWinsNow ? 0 : 3}};
        act(
            [](platform::functions::HttpsCallable callable, QVariantMap data) -> platform::async::Task<> {
              platform::async::Task<QVariantMap> calling = callable.call(std::move(data));
              co_await calling;
            }(owner.functions->httpsCallable(QStringLiteral("recordGameResult")), request),
            "result");
      },
      [&] { return homeWins != before; });
}

}  // namespace

QStringList signUpMembers(const QString& folder) {
  Server server(folder);
  QStringList uids;
  for (int k = 0; k < kMembers; ++k) {
    // A new app for each account, gone at the end of the pass. The uids keep the order of k, and
    // the first becomes the team's admin.
    RemoteApp app(server.url);
    platform::async::waitFor(app.signIn->createUserWithEmailAndPassword(emailOf(k), kPassword));
    uids.append(app.signIn->currentUser()->uid);
  }
  return uids;
}

RemoteFigures measureRemote(const DataSet& data, int rounds, const QString& folder) {
  RemoteFigures figures;
  Server server(folder);
  // Both memory figures are read after this pause and before any member signs in, so they show the
  // server without the benchmark's clients.
  settle(3000);
  figures.residentMegabytes = statusMegabytes(server.process.processId(), "VmRSS");
  figures.anonymousMegabytes = statusMegabytes(server.process.processId(), "RssAnon");

  Members members(server.url);
  const QString team = teamId(data.teams - 1);
  std::vector<double> messages, answers, votes, payments, results;
  for (int round = 0; round < rounds; ++round) {
    // Each round runs all five measurements in turn, so a slow stretch of the machine is spread
    // over them, with a settle after each to part one write from the next.
    messages.push_back(messageReachingTheMembers(members, team, round));
    settle();
    answers.push_back(answerReachingTheFigures(members, team, round));
    settle();
    votes.push_back(voteReachingTheCounts(members, team, round));
    settle();
    payments.push_back(paymentReachingTheFigures(members, team));
    settle();
    results.push_back(resultReachingTheStandings(members, *members.apps[0], round));
    settle();
  }
  // One slow round barely moves a median. A round that timed out goes in as -1 and counts as the
  // lowest value: 12, -1 and 14 give 12.
  figures.message = median(messages);
  figures.answer = median(answers);
  figures.vote = median(votes);
  figures.payment = median(payments);
  figures.result = median(results);
  return figures;
}

}  // namespace qv::bench::flat

/*
 * Builds a backend for the polls' tests and gives them helpers that speak of people by short name.
 * The constructor signs each account in to learn its uid, and the seeding after it needs those
 * uids, as does every helper that goes through `uid`. Documents a test takes for granted are
 * stored through `seed`, while `writeCode`, `updateCode` and `readCode` act as the account signed
 * in last and give back a code to compare.
 */
#pragma once

// The polls' tests stand on this: the accounts, teams and polls servers and
// team t1 with ada (admin), cy (coach), bob and pat (players); eve is on no
// team. ada is signed in at the end.

#include <gtest/gtest.h>

#include <QString>
#include <map>

#include "backend/accounts/accounts_server.h"
#include "backend/polls/polls_server.h"
#include "backend/teams/teams_server.h"
#include "core/log/app_logger.h"
#include "core/records/record.h"
#include "core/services/logger_provider.h"
#include "features/teams/data/teams_fixture.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::polls::testing {

namespace docdb = platform::docdb;
using teams::testing::stamp;

class PollsFixture : public ::testing::Test {
 protected:
  // The logger put in here is the one whose entries `log` records; with another, `log` would miss
  // what the code under test writes.
  PollsFixture()
      : harness({.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                                    &backend::polls::installPollsServer},
                 .overrides = {core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance())}}) {
    // The order matters: the last name stays signed in, and the uids must be known before the
    // seeding below uses them.
    for (const char* name : {"eve", "pat", "bob", "cy", "ada"}) uids[name] = harness.signIn(name);
    seed.team("t1", {{"name", "Otters"}});
    seed.member("t1", uid("ada"), "admin", {{"displayName", "Ada"}});
    seed.member("t1", uid("cy"), "coach", {{"displayName", "Cy"}});
    seed.member("t1", uid("bob"), "player", {{"displayName", "Bob"}});
    seed.member("t1", uid("pat"), "player");
    // Membership is stored twice, in the team's members and in each user's teamIds, so a member
    // added above belongs in this list too.
    for (const char* name : {"ada", "cy", "bob", "pat"}) seed.user(uid(name), {{"teamIds", docdb::Array{"t1"}}});
    seed.user(uid("eve"), {{"teamIds", docdb::Array{}}});
  }

  // Takes only names the constructor signed in: for another, operator[] adds and returns an empty
  // uid.
  QString uid(const char* name) { return uids[QString::fromLatin1(name)]; }

  // A stored poll by `creator` with options Friday and Sunday, open, no votes.
  docdb::Map pollData(const char* creator, docdb::Map extra = {}) {
    // voteCounts has one entry for each option, so a test that overrides the options passes counts
    // of the same length.
    docdb::Map data{{"question", "Postgame spot?"},
                    {"options", docdb::Array{"Friday", "Sunday"}},
                    {"voteCounts", docdb::Array{qint64(0), qint64(0)}},
                    {"status", "open"},
                    {"createdBy", uid(creator)},
                    {"createdAt", stamp(seed.now())}};
    // The caller's fields win over the defaults: {"status", "closed"} replaces "open", where a
    // plain insert would keep it.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    return data;
  }
  void seedPoll(const QString& pollId, const char* creator, docdb::Map extra = {}) {
    seed.set("teams/t1/polls/" + pollId, pollData(creator, std::move(extra)));
  }
  docdb::Map voteData(const char* voter, docdb::Array indexes) {
    return {{"uid", uid(voter)},
            {"optionIndexes", std::move(indexes)},
            {"optionIndex", nullptr},
            {"votedAt", stamp(seed.now())}};
  }

  // What the signed-in client's write or read answers: "ok" or the code.
  QString writeCode(const QString& path, docdb::Map data) {
    // The await stays inside the lambda so that a refusal is thrown where codeOf can catch it.
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).set(std::move(data))); });
  }
  QString updateCode(const QString& path, docdb::FieldUpdates updates) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).update(std::move(updates))); });
  }
  QString readCode(const QString& path) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).get()); });
  }

  // Declared before `seed`, which is built from it: members are built in the order of their
  // declaration.
  platform::testing::FeatureHarness harness;
  teams::testing::TeamSeeds seed{harness};
  std::map<QString, QString> uids;
  platform::testing::Recorder<core::LogEntry> log{core::AppLogger::instance().entries()};
};

}  // namespace qv::polls::testing

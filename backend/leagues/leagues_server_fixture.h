/*
 * Gives league tests a harness with the leagues' server side installed, three signed-in accounts
 * and one seeded league. Setup and read-back go through seed and stored, which use the trusted
 * database, while the helpers named ...Code act as a named client and answer the error code. A
 * test can thus arrange data, try an access as someone and look at what was stored. The harness
 * has one current user, which as() changes and leaves changed.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "backend/leagues/leagues_server.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::leagues {

namespace docdb = platform::docdb;

// The leagues' server side in the harness with three accounts: a league o1
// owned by ada with bob as its admin and t1 as its team, on which cy plays.
class LeaguesServerTest : public ::testing::Test {
 protected:
  // `more`: further server sides the test calls.
  explicit LeaguesServerTest(std::vector<ServerFeature> more = {})
      : harness({.serverFeatures = withLeagues(std::move(more))}) {
    // signIn answers the uid that the seeds below build their paths from, so the accounts come
    // first. ada is last and is still the current user when a test starts.
    cy = harness.signIn(QStringLiteral("cy"));
    bob = harness.signIn(QStringLiteral("bob"));
    ada = harness.signIn(QStringLiteral("ada"));
    // o1 has no ownerUid and ada has no admin record: her ownership rests on createdBy.
    seed("organizations/o1", {{"name", "Metro"},
                              {"createdBy", ada},
                              {"createdAt", docdb::Timestamp{1000, 0}},
                              {"teamIds", docdb::Array{docdb::Value("t1")}}});
    seed("organizations/o1/admins/" + bob, {{"uid", bob}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/members/" + cy, {{"uid", cy}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  }

  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  // None stands for a missing document, so a test that dereferences the answer must expect the
  // document to exist.
  std::optional<docdb::Map> stored(const QString& path) {
    const docdb::DocumentSnapshot snapshot = harness.await(harness.trusted().doc(path).get());
    return snapshot.exists() ? std::optional(snapshot.data()) : std::nullopt;
  }

  // The error code of a client's access ("ok" when allowed), as `uid`.
  QString as(const QString& name, const std::function<void()>& access) {
    harness.signIn(name);
    return platform::testing::codeOf(access);
  }
  QString getCode(const QString& name, const QString& path) {
    return as(name, [&] { harness.await(harness.database().doc(path).get()); });
  }
  QString listCode(const QString& name, const QString& path) {
    return as(name, [&] { harness.await(harness.database().collection(path).get()); });
  }
  QString setCode(const QString& name, const QString& path, docdb::Map data) {
    // `data` is moved out inside the lambda, so the access holds for a single run.
    return as(name, [&] { harness.await(harness.database().doc(path).set(std::move(data))); });
  }
  QString updateCode(const QString& name, const QString& path, docdb::FieldUpdates fields) {
    return as(name, [&] { harness.await(harness.database().doc(path).update(std::move(fields))); });
  }
  QString deleteCode(const QString& name, const QString& path) {
    return as(name, [&] { harness.await(harness.database().doc(path).deleteDocument()); });
  }
  QString callCode(const QString& name, const QString& callable, QVariantMap data) {
    return as(name, [&] { harness.await(harness.functions().httpsCallable(callable).call(std::move(data))); });
  }

  platform::testing::FeatureHarness harness;
  QString ada, bob, cy;

 private:
  // Static because it runs while `harness` is still being built, before the members after it
  // exist.
  static std::vector<ServerFeature> withLeagues(std::vector<ServerFeature> more) {
    more.insert(more.begin(), &installLeaguesServer);
    return more;
  }
};

}  // namespace qv::backend::leagues

/*
 * Gives the team server tests a running backend and short helpers around it. Helpers that seed or
 * inspect go through harness.trusted(), while those ending in Code act through harness.database()
 * or the callables as whoever is signed in, and return an error code to compare. Each helper waits
 * for its operation to finish, so a test reads as plain sequential steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "backend/teams/invite_throttle.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_app.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::teams {

namespace docdb = platform::docdb;

// The teams' server side in the harness, with three accounts and helpers to
// seed documents past the rules, call the callables and write as a client.
class TeamsServerTest : public ::testing::Test {
 protected:
  // Ada signs in last and is therefore the current user when a test begins, unless it signs in
  // someone else. The mail list is taken after all three sign-ins, so mails() leaves out whatever
  // they caused.
  TeamsServerTest() : harness({.serverFeatures = {&installTeamsServer}}) {
    cy = harness.signIn(QStringLiteral("cy"));
    bob = harness.signIn(QStringLiteral("bob"));
    ada = harness.signIn(QStringLiteral("ada"));
    earlierMails = mailFiles();
  }

  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  // A missing document gives nullopt, which keeps it apart from one that exists but is empty.
  std::optional<docdb::Map> stored(const QString& path) {
    const docdb::DocumentSnapshot snapshot = harness.await(harness.trusted().doc(path).get());
    return snapshot.exists() ? std::optional(snapshot.data()) : std::nullopt;
  }
  QString field(const QString& path, const QString& key) {
    const std::optional<docdb::Map> data = stored(path);
    if (!data || !data->contains(key) || data->at(key).type() == docdb::ValueType::Null)
      return QStringLiteral("<none>");
    return data->at(key).type() == docdb::ValueType::String ? data->at(key).toString() : QStringLiteral("<other>");
  }
  docdb::Array teamIdsOf(const QString& uid) {
    const std::optional<docdb::Map> data = stored("users/" + uid);
    // A user without a document and one without the field both count as being on no team.
    if (!data || !data->contains("teamIds")) return {};
    return data->at("teamIds").toArray();
  }

  // A team with members by role, seeded past the rules.
  void seedTeam(const QString& teamId, const std::vector<std::pair<QString, QString>>& members,
                const QString& seasonId = QStringLiteral("s1")) {
    // The first member is recorded as the creator, so `members` must not be empty.
    seed("teams/" + teamId, {{"name", "Otters"},
                             {"createdBy", members.front().first},
                             {"createdAt", docdb::Timestamp{1000, 0}},
                             {"sport", "soccer"},
                             {"currentSeasonId", seasonId}});
    seed("teams/" + teamId + "/seasons/" + seasonId, {{"name", "Fall"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    for (const auto& [uid, role] : members) {
      seed("teams/" + teamId + "/members/" + uid,
           {{"uid", uid}, {"role", role}, {"joinedAt", docdb::Timestamp{1000, 0}}});
      // The list holds this team alone, so seeding a second team with the same user replaces the
      // first id and does not add to it.
      seed("users/" + uid, {{"teamIds", docdb::Array{teamId}}});
    }
  }

  QVariantMap call(const QString& name, QVariantMap data = {}) {
    return harness.await(harness.functions().httpsCallable(name).call(std::move(data)));
  }
  QString callCode(const QString& name, QVariantMap data = {}) {
    // Turns a thrown error into its code, so refusals can be checked in a table of cases.
    return platform::testing::codeOf([&] { call(name, std::move(data)); });
  }
  platform::functions::FunctionsException callFailure(const QString& name, QVariantMap data) {
    // For tests that need more of the error than its code. A call that succeeds throws
    // logic_error, so an expected refusal that does not come cannot pass unnoticed.
    try {
      call(name, std::move(data));
    } catch (const platform::functions::FunctionsException& error) {
      return error;
    }
    throw std::logic_error("the call succeeded");
  }

  // Merges by default, so a client write touches only the fields given; pass other options to test
  // replacing a whole document.
  QString writeCode(const QString& path, docdb::Map data, docdb::SetOptions options = docdb::SetOptions::mergeAll()) {
    return platform::testing::codeOf(
        [&] { harness.await(harness.database().doc(path).set(std::move(data), options)); });
  }
  QString readCode(const QString& path) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).get()); });
  }
  // Listing a collection is checked apart from reading one document, since access rules can allow
  // one and refuse the other.
  QString listCode(const QString& path) {
    return platform::testing::codeOf([&] { harness.await(harness.database().collection(path).get()); });
  }
  QString deleteCode(const QString& path) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).deleteDocument()); });
  }

  QStringList mailFiles() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    // QDir::Time puts the newest first and Reversed turns that round, which gives mails() its
    // oldest-first order.
    return outbox.entryList({"*.eml"}, QDir::Files, QDir::Time | QDir::Reversed);
  }
  // The texts of the mails sent since the accounts were made, oldest first.
  QStringList mails() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    QStringList texts;
    for (const QString& name : mailFiles()) {
      // Compared by file name against the list taken in the constructor.
      if (earlierMails.contains(name)) continue;
      QFile file(outbox.filePath(name));
      // A file that cannot be opened is left out, so the result can be shorter than the list of
      // new files.
      if (file.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(file.readAll());
    }
    return texts;
  }

  platform::testing::FeatureHarness harness;
  QString ada, bob, cy;
  QStringList earlierMails;
};

}  // namespace qv::backend::teams

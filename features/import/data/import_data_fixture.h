/*
 * Sets up a harness with the chosen server features, signs in two users and seeds a team, its
 * season and both memberships. Tests then act through the harness and check the outcome with the
 * document and mail helpers. The sign-ins must come before the seeds, which use the returned ids,
 * and the list of existing mails is taken last.
 */
#pragma once

// A team with a coach and a player, the team, league and import server
// sides installed, for the import's data and state tests.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "backend/core/local_backend.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/mail/outbox.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_app.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::importing::testing {

namespace docdb = platform::docdb;

class ImportDataTest : public ::testing::Test {
 protected:
  // A derived fixture can pass its own feature list, which replaces the three defaults instead of
  // adding to them.
  explicit ImportDataTest(std::vector<backend::ServerFeature> features = {&backend::teams::installTeamsServer,
                                                                          &backend::leagues::installLeaguesServer,
                                                                          &backend::importing::installImportServer},
                          std::vector<platform::state::Override> overrides = {})
      : harness({.serverFeatures = std::move(features), .overrides = std::move(overrides)}) {
    player = harness.signIn("player");
    // The coach signs in after the player, so a test that needs the player to act has to sign in
    // again.
    coach = harness.signIn("coach");
    seed("teams/t1", {{"name", "Otters"},
                      {"createdBy", coach},
                      {"createdAt", docdb::Timestamp{1000, 0}},
                      {"sport", "soccer"},
                      {"currentSeasonId", "s1"}});
    seed("teams/t1/seasons/s1", {{"name", "Fall"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/members/" + coach, {{"uid", coach}, {"role", "coach"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/members/" + player, {{"uid", player}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    // Taken once setup is done, so newMails() leaves out mail written before the test body.
    earlierMails = mailFiles();
  }

  // Waits for the write, so a test can rely on the document right after the call.
  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  std::vector<docdb::Map> documents(const QString& path) {
    const docdb::QuerySnapshot found = harness.await(harness.trusted().collection(path).get());
    std::vector<docdb::Map> data;
    for (const docdb::DocumentSnapshot& snapshot : found.docs()) data.push_back(snapshot.data());
    return data;
  }
  QStringList mailFiles() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    return outbox.entryList({"*.eml"}, QDir::Files);
  }
  // Compares file names with the list from the constructor, which is not updated here. A second
  // call therefore returns the same mails again along with later ones.
  QStringList newMails() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    QStringList texts;
    for (const QString& name : mailFiles()) {
      if (earlierMails.contains(name)) continue;
      QFile file(outbox.filePath(name));
      if (file.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(file.readAll());
    }
    return texts;
  }

  platform::testing::FeatureHarness harness;
  QString coach, player;
  QStringList earlierMails;
};

}  // namespace qv::importing::testing

/*
 * Writes, reads and removes documents through the harness's trusted database handle, waiting for
 * each operation so that a test can rely on the result as soon as the call returns. Most helpers
 * build a document with default fields and a time from the harness's clock, then pass it to set,
 * which does the writing.
 */
#pragma once

// Seeding league documents past the access rules, for the leagues' tests.

#include <QString>
#include <chrono>

#include "core/records/timestamp_converter.h"
#include "features/teams/data/teams_fixture.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::leagues::testing {

namespace docdb = platform::docdb;
using teams::testing::Delivered;

class LeagueSeeds {
 public:
  explicit LeagueSeeds(platform::testing::FeatureHarness& harness) : m_harness(harness) {}

  void set(const QString& path, docdb::Map data) {
    m_harness.await(m_harness.trusted().doc(path).set(std::move(data)));
  }
  void remove(const QString& path) { m_harness.await(m_harness.trusted().doc(path).deleteDocument()); }
  docdb::DocumentSnapshot get(const QString& path) { return m_harness.await(m_harness.trusted().doc(path).get()); }

  // Writes only the league document: the founder gets no admin record, so a test that needs one
  // calls admin as well.
  void organization(const QString& orgId, docdb::Map extra = {}) {
    docdb::Map data{{"name", orgId}, {"createdBy", "founder"}, {"createdAt", stamp(0)}};
    // Entries in `extra` win over the defaults, so passing a name replaces the one taken from the
    // id.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    set("organizations/" + orgId, std::move(data));
  }
  void admin(const QString& orgId, const QString& uid, const char* role) {
    set("organizations/" + orgId + "/admins/" + uid, {{"uid", uid}, {"role", role}, {"joinedAt", stamp(0)}});
  }
  // A document of one of the league's subcollections, created `minutes`
  // after the harness's start, so a larger number is newer.
  void under(const QString& orgId, const char* collection, const QString& id, int minutes, docdb::Map data) {
    // Overwrites a createdAt already in `data`, so the age comes from `minutes` alone.
    data.insert_or_assign(QStringLiteral("createdAt"), stamp(minutes));
    set("organizations/" + orgId + "/" + QString::fromLatin1(collection) + "/" + id, std::move(data));
  }
  void team(const QString& teamId, docdb::Map extra = {}) {
    docdb::Map data{{"name", teamId}, {"createdBy", "founder"}, {"createdAt", stamp(0)}};
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    set("teams/" + teamId, std::move(data));
  }
  void member(const QString& teamId, const QString& uid, const char* role) {
    set("teams/" + teamId + "/members/" + uid, {{"uid", uid}, {"role", role}, {"joinedAt", stamp(0)}});
  }
  void user(const QString& uid, docdb::Map data) { set("users/" + uid, std::move(data)); }

  // The stored form of the harness's start plus `minutes`.
  docdb::Value stamp(int minutes) const { return *core::timestampToJson(now().addSeconds(minutes * 60)); }
  // Follows the harness's clock and not the machine's, which keeps the seeded times predictable.
  core::DateTime now() const {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(m_harness.clock().now().time_since_epoch());
    return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
  }

 private:
  // Held by reference, so the harness must outlive the seeds.
  platform::testing::FeatureHarness& m_harness;
};

}  // namespace qv::leagues::testing

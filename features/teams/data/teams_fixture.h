/*
 * Lets tests put documents into the harness's database and watch what a stream makes of them.
 * TeamSeeds writes through the trusted database and waits for each write, so a document is stored
 * when the call returns. Its dates come from the harness's clock, which makes them repeatable and
 * comparable with server stamps. Delivered subscribes when it is built and collects values and
 * errors in two lists, in order of arrival within each.
 */
#pragma once

// Seeding team documents past the access rules, and a listener that keeps
// the errors themselves, for the teams' and the schedule's tests.

#include <gtest/gtest.h>

#include <QString>
#include <exception>
#include <vector>

#include "core/records/timestamp_converter.h"
#include "platform/async/stream.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::teams::testing {

namespace docdb = platform::docdb;

// Keeps what a stream delivers, errors as they were thrown.
template <class T>
struct Delivered {
  std::vector<T> values;
  std::vector<std::exception_ptr> errors;
  // Declared last and so destroyed first, while the two lists its callbacks write to still exist.
  platform::async::Subscription subscription;

  // The callbacks hold this object's address, so it must stay where it was built for as long as it
  // is subscribed.
  explicit Delivered(const platform::async::Stream<T>& stream) {
    subscription = stream.listen([this](const T& value) { values.push_back(value); },
                                 [this](std::exception_ptr error) { errors.push_back(error); });
  }
};

inline docdb::Value stamp(const core::DateTime& time) { return *core::timestampToJson(time); }

class TeamSeeds {
 public:
  explicit TeamSeeds(platform::testing::FeatureHarness& harness) : m_harness(harness) {}

  void set(const QString& path, docdb::Map data) {
    m_harness.await(m_harness.trusted().doc(path).set(std::move(data)));
  }
  void remove(const QString& path) { m_harness.await(m_harness.trusted().doc(path).deleteDocument()); }
  docdb::DocumentSnapshot get(const QString& path) { return m_harness.await(m_harness.trusted().doc(path).get()); }

  // Writes the fields a team needs, then lays `extra` over them: {"name", "Hawks"} replaces the
  // default name, which is the team's id, and a new key is added. This is also how tests plant
  // values that do not read.
  void team(const QString& teamId, docdb::Map extra = {}) {
    docdb::Map data{{"name", teamId}, {"createdBy", "founder"}, {"createdAt", stamp(now())}};
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    set("teams/" + teamId, std::move(data));
  }
  void member(const QString& teamId, const QString& uid, const char* role, docdb::Map extra = {}) {
    // The uid is stored in the data as well as in the path, because the record reads it from the
    // data.
    docdb::Map data{{"uid", uid}, {"role", role}, {"joinedAt", stamp(now())}};
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    set("teams/" + teamId + "/members/" + uid, std::move(data));
  }
  // Seasons created `order` minutes after the harness's start, so a larger
  // order is a newer season.
  void season(const QString& teamId, const QString& seasonId, int order, const QString& name = {}) {
    set("teams/" + teamId + "/seasons/" + seasonId,
        {{"name", name.isEmpty() ? seasonId : name}, {"createdAt", stamp(now().addSeconds(order * 60))}});
  }
  void rosterEntry(const QString& teamId, const QString& seasonId, const QString& uid, docdb::Map extra = {}) {
    // The uid is the one field without a default, so a bare entry reads as active and without
    // name, position or number.
    docdb::Map data{{"uid", uid}};
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    set("teams/" + teamId + "/seasons/" + seasonId + "/rosterEntries/" + uid, std::move(data));
  }
  void user(const QString& uid, docdb::Map data) { set("users/" + uid, std::move(data)); }

  core::DateTime now() const {
    // Cuts the clock's time to whole microseconds, the unit DateTime is built from, so a stamp
    // read back can equal now().
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(m_harness.clock().now().time_since_epoch());
    return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
  }

 private:
  // Held by reference: the harness must outlive the seeds.
  platform::testing::FeatureHarness& m_harness;
};

}  // namespace qv::teams::testing

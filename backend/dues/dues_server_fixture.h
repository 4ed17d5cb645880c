/*
 * Gives the dues tests a backend with a seeded team and two ways into its database. Seeding and
 * the stored, payment and request helpers go through the trusted handle, past the rules, while
 * readCode, writeCode, updateCode and listed act as the user signed in last and so test the rules.
 * Callables run as that user too. The harness is shared by all the helpers, so a sign-in changes
 * what the later calls may do.
 */
#pragma once

// The dues' server side in the harness: a team with a manager (ada, admin),
// a coach (bob), a captain (cy) and two players (dee, eve) on season s1's
// roster, helpers to raise requests, read documents past the rules and
// compare a request's aggregates with its payments.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "backend/dues/dues_server.h"
#include "backend/dues/request_aggregates.h"
#include "core/records/record.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::dues::testing {

namespace docdb = platform::docdb;

// The dues server is added after the features a caller passes, so a test can run it together with
// others.
inline platform::testing::FeatureHarnessOptions duesServerOptions(std::vector<ServerFeature> more = {}) {
  more.push_back(&installDuesServer);
  return {.serverFeatures = std::move(more)};
}

class DuesServerTest : public ::testing::Test {
 protected:
  // A derived test that needs further server features passes its own options, which should come
  // from duesServerOptions to keep the dues server in.
  explicit DuesServerTest(platform::testing::FeatureHarnessOptions options = duesServerOptions())
      : harness(std::move(options)) {
    // The order matters: ada comes last and stays signed in, so a test can raise a request at
    // once.
    for (const char* name : {"eve", "dee", "cy", "bob", "ada"}) uids.insert(name, harness.signIn(name));
    ada = uids["ada"], bob = uids["bob"], cy = uids["cy"], dee = uids["dee"], eve = uids["eve"];
    seed("teams/t1",
         {{"name", "Otters"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"currentSeasonId", "s1"}});
    seed("teams/t1/seasons/s1", {{"name", "Fall"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    for (const auto& [uid, role] :
         {std::pair{ada, "admin"}, {bob, "coach"}, {cy, "captain"}, {dee, "player"}, {eve, "player"}}) {
      // uids maps names to uids, so key() looks the name up backwards; the display name of each
      // member is the short name used in the tests.
      seed("teams/t1/members/" + uid,
           {{"uid", uid}, {"role", role}, {"displayName", uids.key(uid)}, {"joinedAt", docdb::Timestamp{1000, 0}}});
      seed("users/" + uid, {{"displayName", uids.key(uid)}, {"teamIds", docdb::Array{"t1"}}});
    }
    // The roster is separate from the membership: ada is a member with no entry here, and bob's
    // entry is marked managerOnly.
    for (const QString& uid : {cy, dee, eve}) seed("teams/t1/seasons/s1/rosterEntries/" + uid, {{"uid", uid}});
    seed("teams/t1/seasons/s1/rosterEntries/" + bob, {{"uid", bob}, {"managerOnly", true}});
  }

  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  std::optional<docdb::Map> stored(const QString& path) {
    const docdb::DocumentSnapshot snapshot = harness.await(harness.trusted().doc(path).get());
    return snapshot.exists() ? std::optional(snapshot.data()) : std::nullopt;
  }
  qv::dues::Payment payment(const QString& requestId, const QString& uid) {
    const QString path = requestPath(requestId) + "/payments/" + uid;
    // A record that doesn't exist is read as an empty map, so a test sees a payment without stored
    // values instead of a failure here.
    return qv::dues::paymentFromData(stored(path).value_or(docdb::Map{}), uid);
  }
  qv::dues::PaymentRequest request(const QString& requestId) {
    docdb::Map data = stored(requestPath(requestId)).value_or(docdb::Map{});
    // The id comes from the document's path, so a stored field of that name is dropped before the
    // conversion.
    data.erase("id");
    return core::fromData<qv::dues::PaymentRequest>(data, requestId);
  }
  static QString requestPath(const QString& requestId) {
    return QStringLiteral("teams/t1/seasons/s1/paymentRequests/") + requestId;
  }

  QVariantMap call(const QString& name, QVariantMap data) {
    return harness.await(harness.functions().httpsCallable(name).call(std::move(data)));
  }
  QString callCode(const QString& name, QVariantMap data) {
    return platform::testing::codeOf([&] { call(name, std::move(data)); });
  }
  static QVariantMap requestFields(QVariantMap extra = {}) {
    QVariantMap data{{"teamId", "t1"},      {"seasonId", "s1"},     {"title", "Fall fees"},
                     {"amountCents", 4000}, {"category", "league"}, {"remindBeforeDue", false}};
    // insert() replaces the value of a key already present, so extra can override a default as
    // well as add a field: {"amountCents", 100} raises a request for 100 instead of 4000.
    for (auto it = extra.begin(); it != extra.end(); ++it) data.insert(it.key(), it.value());
    return data;
  }
  // Raised by the signed-in user; its id.
  QString raise(QVariantMap extra = {}) {
    return call("createPaymentRequest", requestFields(std::move(extra))).value("requestId").toString();
  }

  // The request's stored aggregates against those of its stored payments.
  void expectAggregatesCurrent(const QString& requestId) {
    // The keeper updates the aggregates after a write, so its pending work has to finish before
    // the request is read.
    harness.settle();
    const qv::dues::PaymentRequest stored = request(requestId);
    const docdb::QuerySnapshot payments =
        harness.await(harness.trusted().collection(requestPath(requestId) + "/payments").get());
    std::vector<qv::dues::Payment> records;
    for (const docdb::DocumentSnapshot& doc : payments.docs())
      records.push_back(qv::dues::paymentFromData(doc.data(), doc.id()));
    // The expected figures are computed afresh from the payments, so a total that has drifted over
    // several writes shows up here.
    const RequestAggregates expected = aggregatesOf(stored, records);
    EXPECT_EQ(stored.paidCount, expected.paidCount) << requestId.toStdString();
    EXPECT_EQ(stored.totalCount, expected.totalCount);
    EXPECT_EQ(stored.collectedCents, expected.collectedCents);
    EXPECT_EQ(stored.billedCents, expected.billedCents);
    // Only whether the request is settled is compared, not the time at which it was.
    EXPECT_EQ(stored.settledAt.has_value(), expected.settled());
  }

  QString readCode(const QString& path) {
    // "ok" means the read was allowed, not that there is a document: a missing one can give it
    // too.
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).get()); });
  }
  QString writeCode(const QString& path, docdb::Map data, docdb::SetOptions options = {}) {
    return platform::testing::codeOf(
        [&] { harness.await(harness.database().doc(path).set(std::move(data), options)); });
  }
  QString updateCode(const QString& path, docdb::FieldUpdates updates) {
    return platform::testing::codeOf([&] { harness.await(harness.database().doc(path).update(std::move(updates))); });
  }
  // The ids the signed-in user's query of a collection returns.
  QStringList listed(const QString& path) {
    const docdb::QuerySnapshot snapshot = harness.await(harness.database().collection(path).get());
    QStringList ids;
    for (const docdb::DocumentSnapshot& doc : snapshot.docs()) ids << doc.id();
    // Sorted by uid, so a comparison doesn't depend on the order the query returns.
    ids.sort();
    return ids;
  }

  platform::testing::FeatureHarness harness;
  QHash<QString, QString> uids;  // name → uid
  QString ada, bob, cy, dee, eve;
};

}  // namespace qv::backend::dues::testing

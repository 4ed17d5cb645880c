/*
 * Builds the paths of the dues documents and reads them into records. Each path function extends
 * the one above it, from team to season to requests to payments, so a collection's place is
 * decided in one spot. The readers differ in how they treat bad data: unreadable members are
 * skipped, while an unreadable request or payment makes the whole read fail.
 */
#include "backend/dues/dues_documents.h"

#include <chrono>

#include "core/records/record.h"
#include "features/dues/models/dues_paths.h"
#include "features/teams/models/team_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::dues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::dues;

}  // namespace

docdb::DocumentReference teamDocument(docdb::Database& trusted, const QString& teamId) {
  return trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection)).doc(teamId);
}

docdb::DocumentReference seasonDocument(docdb::Database& trusted, const QString& teamId, const QString& seasonId) {
  return teamDocument(trusted, teamId).collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc(seasonId);
}

docdb::CollectionReference requestsCollection(docdb::Database& trusted, const QString& teamId,
                                              const QString& seasonId) {
  return seasonDocument(trusted, teamId, seasonId).collection(QString::fromLatin1(kPaymentRequestsCollection));
}

docdb::CollectionReference paymentsCollection(docdb::Database& trusted, const QString& teamId, const QString& seasonId,
                                              const QString& requestId) {
  return requestsCollection(trusted, teamId, seasonId)
      .doc(requestId)
      .collection(QString::fromLatin1(kPaymentsCollection));
}

// Hangs off the team, not the season, so a member has one unread document per team and marks from
// different seasons land in it together.
docdb::DocumentReference unreadDocument(docdb::Database& trusted, const QString& teamId, const QString& uid) {
  return teamDocument(trusted, teamId).collection(QString::fromLatin1(qv::teams::kUnreadCollection)).doc(uid);
}

// The ids are taken by value because the coroutine may still need them after the caller's strings
// are gone; the database is a reference and must outlive the task.
async::Task<std::vector<qv::teams::TeamMember>> readMembers(docdb::Database& trusted, QString teamId) {
  const docdb::CollectionReference members =
      teamDocument(trusted, teamId).collection(QString::fromLatin1(qv::teams::kMembersCollection));
  async::Task<docdb::QuerySnapshot> reading = members.get();
  const docdb::QuerySnapshot snapshot = co_await reading;
  std::vector<qv::teams::TeamMember> read;
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
    try {
      read.push_back(core::fromData<qv::teams::TeamMember>(doc.data()));
    } catch (const std::exception&) {
      // A member document that does not read is no member to bill or remind.
    }
  }
  co_return read;
}

async::Task<std::optional<PaymentRequest>> readRequest(docdb::Database& trusted, QString teamId, QString seasonId,
                                                       QString requestId) {
  const docdb::DocumentReference reference = requestsCollection(trusted, teamId, seasonId).doc(requestId);
  async::Task<docdb::DocumentSnapshot> reading = reference.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) co_return std::nullopt;
  docdb::Map data = snapshot.data();
  // Any id stored as a field is dropped so that the record takes its id from the document's own
  // name, passed separately below.
  data.erase(QStringLiteral("id"));
  co_return core::fromData<PaymentRequest>(data, snapshot.id());
}

async::Task<std::vector<Payment>> readPayments(docdb::Database& trusted, QString teamId, QString seasonId,
                                               QString requestId) {
  const docdb::CollectionReference payments = paymentsCollection(trusted, teamId, seasonId, requestId);
  async::Task<docdb::QuerySnapshot> reading = payments.get();
  const docdb::QuerySnapshot snapshot = co_await reading;
  std::vector<Payment> read;
  // There is no try here, unlike in readMembers: leaving out a payment silently would make
  // anything counted or summed from the list wrong.
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) read.push_back(paymentFromData(doc.data(), doc.id()));
  co_return read;
}

// Takes the time from the given clock rather than the system, so a test can move it. Anything
// finer than a microsecond is cut off.
core::DateTime nowOf(const async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

}  // namespace qv::backend::dues

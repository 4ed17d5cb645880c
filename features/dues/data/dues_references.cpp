/*
 * Builds the references to a season's payment requests and to the payments beneath each request,
 * and converts between stored maps and records. Two raw helpers hold the path logic, and the
 * public functions add a converter or a document id to them, so a change of path belongs in the
 * helpers.
 */
#include "features/dues/data/dues_references.h"

#include "core/records/record.h"
#include "features/dues/models/dues_paths.h"
#include "features/teams/data/team_references.h"

namespace qv::dues {

namespace {

namespace docdb = platform::docdb;

docdb::Converter<PaymentRequest> requestConverter() {
  return {.fromSnapshot = paymentRequestFromSnapshot,
          .toData = [](const PaymentRequest& request) { return core::toData(request); }};
}

docdb::Converter<Payment> paymentConverter() {
  // Wrapped in a lambda because paymentFromData takes the data and the document id separately; the
  // id stands in for a missing uid.
  return {.fromSnapshot =
              [](const docdb::DocumentSnapshot& snapshot) { return paymentFromData(snapshot.data(), snapshot.id()); },
          .toData = [](const Payment& payment) { return core::toData(payment); }};
}

docdb::CollectionReference rawRequests(docdb::Database& database, const QString& teamId, const QString& seasonId) {
  // raw() drops the season's own record type, since the collection below it holds requests.
  return teams::seasonDocument(database, teamId, seasonId)
      .raw()
      .collection(QString::fromLatin1(kPaymentRequestsCollection));
}

docdb::CollectionReference rawPayments(docdb::Database& database, const QString& teamId, const QString& seasonId,
                                       const QString& requestId) {
  return rawRequests(database, teamId, seasonId).doc(requestId).collection(QString::fromLatin1(kPaymentsCollection));
}

}  // namespace

PaymentRequest paymentRequestFromSnapshot(const docdb::DocumentSnapshot& snapshot) {
  docdb::Map data = snapshot.data();
  // The stored "id" is removed from a local copy so that the document's own id is the only one
  // left. A document r1 whose data says r9 reads as r1.
  data.erase(QStringLiteral("id"));
  return core::fromData<PaymentRequest>(data, snapshot.id());
}

docdb::TypedCollectionReference<PaymentRequest> paymentRequestsCollection(docdb::Database& database,
                                                                          const QString& teamId,
                                                                          const QString& seasonId) {
  return rawRequests(database, teamId, seasonId).withConverter(requestConverter());
}

docdb::TypedDocumentReference<PaymentRequest> paymentRequestDocument(docdb::Database& database, const QString& teamId,
                                                                     const QString& seasonId,
                                                                     const QString& requestId) {
  return paymentRequestsCollection(database, teamId, seasonId).doc(requestId);
}

docdb::TypedCollectionReference<Payment> paymentsCollection(docdb::Database& database, const QString& teamId,
                                                            const QString& seasonId, const QString& requestId) {
  return rawPayments(database, teamId, seasonId, requestId).withConverter(paymentConverter());
}

docdb::DocumentReference paymentDocument(docdb::Database& database, const QString& teamId, const QString& seasonId,
                                         const QString& requestId, const QString& uid) {
  // The member's uid is the document id, so a member has at most one payment per request. The
  // reference carries no converter, which lets callers update single fields.
  return rawPayments(database, teamId, seasonId, requestId).doc(uid);
}

}  // namespace qv::dues

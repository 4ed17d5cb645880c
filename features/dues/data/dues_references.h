#pragma once

#include <QString>

#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "platform/docdb/database.h"
#include "platform/docdb/typed.h"

namespace qv::dues {

// The dues documents bound to their records, under the team's season. Ids
// become path segments through the database's checked references.
platform::docdb::TypedCollectionReference<PaymentRequest> paymentRequestsCollection(platform::docdb::Database& database,
                                                                                    const QString& teamId,
                                                                                    const QString& seasonId);
platform::docdb::TypedDocumentReference<PaymentRequest> paymentRequestDocument(platform::docdb::Database& database,
                                                                               const QString& teamId,
                                                                               const QString& seasonId,
                                                                               const QString& requestId);
// Payments keep their uid in the data (the document id when it has none).
platform::docdb::TypedCollectionReference<Payment> paymentsCollection(platform::docdb::Database& database,
                                                                      const QString& teamId, const QString& seasonId,
                                                                      const QString& requestId);
platform::docdb::DocumentReference paymentDocument(platform::docdb::Database& database, const QString& teamId,
                                                   const QString& seasonId, const QString& requestId,
                                                   const QString& uid);

// A stored request: the document id as its id, whatever the data holds under "id".
PaymentRequest paymentRequestFromSnapshot(const platform::docdb::DocumentSnapshot& snapshot);

}  // namespace qv::dues

/*
 * Reads a stored payment. A missing or null uid is filled in from the document id on a copy, so
 * the caller's data stays unchanged.
 */
#include "features/dues/models/payment.h"

namespace qv::dues {

Payment paymentFromData(const platform::docdb::Map& data, const QString& documentId) {
  const auto uid = data.find(QStringLiteral("uid"));
  if (uid != data.end() && !uid->second.isNull()) return core::fromData<Payment>(data);
  platform::docdb::Map withUid = data;
  withUid.insert_or_assign(QStringLiteral("uid"), documentId);
  return core::fromData<Payment>(withUid);
}

}  // namespace qv::dues

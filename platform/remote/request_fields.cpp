/*
 * Reads a text field from a request's CBOR body.
 */
#include "platform/remote/request_fields.h"

#include <QCborValue>

#include "platform/remote/protocol/remote_error.h"

namespace qv::platform::remote {

QString textField(const QCborMap& body, const char* key) {
  const QCborValue value = body.value(QLatin1String(key));
  // An absent key reads as undefined, so it is refused too; an empty string passes.
  if (!value.isString()) throw RemoteError::malformed(QStringLiteral("%1 is not text").arg(QLatin1String(key)));
  return value.toString();
}

}  // namespace qv::platform::remote

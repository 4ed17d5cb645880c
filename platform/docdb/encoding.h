#pragma once

#include <QByteArray>

#include "platform/docdb/value.h"

namespace qv::platform::docdb::encoding {

// Compact tagged binary form of stored data. Transforms are never stored.
QByteArray encodeMap(const Map& data);
// Throws "internal" for bytes that are not a well-formed encoding.
Map decodeMap(const QByteArray& bytes);

// Equal database values (1 and 1.0, -0.0 and 0) give equal keys: the key of
// the equality index.
QByteArray equalityKey(const Value& value);

}  // namespace qv::platform::docdb::encoding

#pragma once

#include <QByteArray>

#include "platform/docdb/value.h"

namespace qv::platform::docdb::encoding {

// The deepest nesting the reader accepts; never below what the writer lets in.
constexpr int kMaxReadDepth = 100;
static_assert(kMaxReadDepth >= kMaxNestingDepth, "the reader must read every document the writer accepts");

// Compact tagged binary form of stored data. Transforms are never stored.
QByteArray encodeMap(const Map& data);
// The same bytes appended to `to`: a commit encodes its documents into one buffer.
void appendMap(QByteArray& to, const Map& data);
// Throws "internal" for bytes that are not a well-formed encoding.
Map decodeMap(const QByteArray& bytes);

// Equal database values (1 and 1.0, -0.0 and 0) give equal keys: the key of
// the equality index.
QByteArray equalityKey(const Value& value);

}  // namespace qv::platform::docdb::encoding

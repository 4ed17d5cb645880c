#pragma once

#include <memory>

#include "platform/docdb/field_path.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb {

// A stored document version. Immutable and shared between the store's
// readers, listeners and snapshots.
struct Document {
  QString path;
  Map data;
};
using DocumentPtr = std::shared_ptr<const Document>;

// The value at a field path, or null when absent (a stored null is a Value).
const Value* lookupField(const Map& data, const FieldPath& field);

}  // namespace qv::platform::docdb

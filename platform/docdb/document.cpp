#include "platform/docdb/document.h"

namespace qv::platform::docdb {

const Value* lookupField(const Map& data, const FieldPath& field) {
  const Map* current = &data;
  const Value* found = nullptr;
  for (const QString& segment : field.segments()) {
    if (!current) return nullptr;
    const auto it = current->find(segment);
    if (it == current->end()) return nullptr;
    found = &it->second;
    current = found->asMap();
  }
  return found;
}

}  // namespace qv::platform::docdb

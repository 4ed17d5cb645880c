#include "platform/docdb/document.h"

#include <cstring>

namespace qv::platform::docdb {

namespace {

// Up to this many fields a walk that compares sizes first beats the tree's
// search, whose every step is a full string comparison.
constexpr size_t kWalkedFields = 16;

const Value* fieldOf(const Map& map, const QString& name) {
  if (map.size() <= kWalkedFields) {
    for (const auto& [key, value] : map) {
      if (key.size() == name.size() &&
          std::memcmp(key.constData(), name.constData(), size_t(name.size()) * sizeof(QChar)) == 0)
        return &value;
    }
    return nullptr;
  }
  const auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const Value* lookupField(const Map& data, const FieldPath& field) {
  const Map* current = &data;
  const Value* found = nullptr;
  for (const QString& segment : field.segments()) {
    if (!current) return nullptr;
    found = fieldOf(*current, segment);
    if (!found) return nullptr;
    current = found->asMap();
  }
  return found;
}

}  // namespace qv::platform::docdb

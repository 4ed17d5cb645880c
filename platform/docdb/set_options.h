#pragma once

#include <optional>
#include <vector>

#include "platform/docdb/field_path.h"

namespace qv::platform::docdb {

// How set writes: whole (the default), merged deeply into the stored
// document, or merged for the given fields only.
struct SetOptions {
  bool merge = false;
  std::optional<std::vector<FieldPath>> mergeFields;

  static SetOptions mergeAll() { return SetOptions{true, std::nullopt}; }
  static SetOptions mergeOnly(std::vector<FieldPath> fields) { return SetOptions{true, std::move(fields)}; }
};

}  // namespace qv::platform::docdb

#pragma once

#include <ostream>

namespace qv::importing {

// What one row of an import preview will do: be submitted, wait for a fix,
// or (league teams) be added although its name exists, or be left out.
// Plain C++: the pipeline that counts statuses has no Qt.
enum class ImportRowStatus { ready, needsFix, duplicate, skipped };

// The printed form, "ImportRowStatus.needsFix"; test failures print it too.
inline void PrintTo(ImportRowStatus status, std::ostream* out) {
  static constexpr const char* kNames[] = {"ready", "needsFix", "duplicate", "skipped"};
  *out << "ImportRowStatus." << kNames[static_cast<int>(status)];
}

}  // namespace qv::importing

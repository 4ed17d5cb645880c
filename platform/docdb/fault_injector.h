#pragma once

#include <QString>
#include <vector>

#include "platform/docdb/error.h"

namespace qv::platform::docdb {

// Test hook: the next `count` operations on a path matching `pattern` (rule
// pattern syntax; document paths for document operations, collection paths
// for queries) fail with `code`.
class FaultInjector {
 public:
  void failNext(const QString& pattern, int count, ErrorCode code);
  // Throws the planned failure for this path, if any is left.
  void check(const QString& path);
  void clear() { m_faults.clear(); }

 private:
  struct Fault {
    QString pattern;
    int remaining;
    ErrorCode code;
  };
  std::vector<Fault> m_faults;
};

}  // namespace qv::platform::docdb

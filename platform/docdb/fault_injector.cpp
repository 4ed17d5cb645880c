/*
 * Planned failures are kept in the order they were added, and a check throws the first whose
 * pattern matches, using up one of its count.
 */
#include "platform/docdb/fault_injector.h"

#include "platform/docdb/rules.h"

namespace qv::platform::docdb {

void FaultInjector::failNext(const QString& pattern, int count, ErrorCode code) {
  if (count > 0) m_faults.push_back(Fault{pattern, count, code});
}

void FaultInjector::check(const QString& path) {
  for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
    if (!pathMatches(it->pattern, path)) continue;
    const ErrorCode code = it->code;
    // Erasing invalidates the iterator, so the code is copied out first.
    if (--it->remaining == 0) m_faults.erase(it);
    throw DocDbError(code, QStringLiteral("Injected failure"));
  }
}

}  // namespace qv::platform::docdb

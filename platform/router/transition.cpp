/*
 * Resolves a kind with at most two hash lookups; when both miss, the result has zero duration and
 * an empty `apply`, which must not be called.
 */
#include "platform/router/transition.h"

namespace qv::platform::router {

Transition TransitionSet::find(const QString& kind) const {
  if (auto found = m_byKind.constFind(kind); found != m_byKind.constEnd()) return *found;
  if (auto fallback = m_byKind.constFind(m_defaultKind); fallback != m_byKind.constEnd()) return *fallback;
  return {};
}

}  // namespace qv::platform::router

#pragma once

#include <memory>

#include "platform/state/ref.h"

namespace qv::teams {

// Whether the computation a provider's build started is still its current
// one: false once the provider is built again or released. A computation
// that waits tells by it that its outcome will be dropped, and stops before
// doing anything more (watching, logging).
class BuildScope {
 public:
  // Made while the build runs, before the computation first waits.
  explicit BuildScope(platform::state::Ref& ref) : m_current(std::make_shared<bool>(true)) {
    ref.onDispose([current = m_current] { *current = false; });
  }
  bool current() const { return *m_current; }

 private:
  std::shared_ptr<bool> m_current;
};

}  // namespace qv::teams

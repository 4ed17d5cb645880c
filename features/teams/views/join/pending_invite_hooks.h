#pragma once

#include <QString>
#include <functional>

namespace qv::platform::state {
class Container;
}

namespace qv::teams {

// Where the app keeps the join location of a signed-out visitor, so that
// signing in leads back to it; the app hands these in with the page.
struct PendingInviteHooks {
  std::function<void(platform::state::Container& container, const QString& location)> save;
  std::function<void(platform::state::Container& container)> clear;
};

}  // namespace qv::teams

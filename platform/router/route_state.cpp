/*
 * Scans the query pairs in their order, so the first of several equal keys wins.
 */
#include "platform/router/route_state.h"

namespace qv::platform::router {

std::optional<QString> RouteState::queryParameter(const QString& key) const {
  for (const auto& [name, value] : queryParameters) {
    if (name == key) return value;
  }
  return std::nullopt;
}

}  // namespace qv::platform::router

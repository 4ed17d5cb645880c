/*
 * Attaches an environment scope to a host widget and looks it up from other widgets, both through
 * ViewScope.
 */
#include "app/root/environment_scope.h"

#include "platform/state/view_scope.h"

namespace qv::app {

void EnvironmentScope::provide(QWidget* host, EnvironmentScope scope) {
  platform::state::ViewScope<EnvironmentScope>::provide(host, std::move(scope));
}

const EnvironmentScope& EnvironmentScope::of(const QWidget* widget) {
  return platform::state::ViewScope<EnvironmentScope>::of(widget);
}

}  // namespace qv::app

/*
 * Turns the environment name compiled into the build into an enum value, and that value into the
 * app's title.
 */
#include "core/services/app_environment.h"

#include "config/build_settings.h"

namespace qv::core {

AppEnvironment buildEnvironment() {
  // An unknown name also ends up as prod, not just a blank one.
  return enumFromName<AppEnvironment>(QString::fromLatin1(build::kEnvironment)).value_or(AppEnvironment::prod);
}

QString appTitle(AppEnvironment environment) {
  if (environment == AppEnvironment::prod) return QStringLiteral("Quorvale");
  return QStringLiteral("Quorvale (%1)").arg(enumName(environment));
}

}  // namespace qv::core

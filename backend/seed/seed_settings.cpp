/*
 * Takes the seeded accounts' password and mail domain from the build's constants, and stops a seed
 * with a coded error outside the local environment.
 */
#include "backend/seed/seed_settings.h"

#include "config/build_settings.h"

namespace qv::backend::seed {

SeedSettings seedSettingsForBuild() {
  return {QString::fromUtf8(build::kShortcutPassword), QString::fromUtf8(build::kShortcutMailDomain)};
}

// The base class holds the message as UTF-8; the code stays apart, so callers can branch on it
// without parsing text.
SeedError::SeedError(QString code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(std::move(code)) {}

void requireLocalEnvironment(core::AppEnvironment environment) {
  if (environment == core::AppEnvironment::local) return;
  throw SeedError(QStringLiteral("not-local"),
                  QStringLiteral("The demo data is only for the local environment; this build is %1.")
                      .arg(core::enumName(environment)));
}

}  // namespace qv::backend::seed

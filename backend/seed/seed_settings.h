#pragma once

#include <QString>
#include <stdexcept>

#include "core/services/app_environment.h"

namespace qv::backend::seed {

// What the seeded accounts share: the build's shortcut password and the
// local mail domain of their addresses.
struct SeedSettings {
  QString password;
  QString mailDomain;
};

SeedSettings seedSettingsForBuild();

// A seed that cannot run: outside the local environment, over a data folder
// already seeded, or with a build that has no shortcut password.
class SeedError : public std::runtime_error {
 public:
  SeedError(QString code, const QString& message);
  const QString& code() const { return m_code; }

 private:
  QString m_code;
};

// Throws SeedError "not-local" for any environment but local.
void requireLocalEnvironment(core::AppEnvironment environment);

}  // namespace qv::backend::seed

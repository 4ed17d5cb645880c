#pragma once

#include "backend/seed/seed_settings.h"
#include "platform/async/task.h"

namespace qv::core {
class BackendApp;
}

namespace qv::backend::seed {

struct SeedSummary {
  int accounts = 0;
  int teams = 0;
};

// Seeds the local backend with the sign-in shortcut accounts and the teams
// of their scenarios, through the backend's own callables and the app's
// writes, so that the data is what the app itself would have written. It
// ends signed out. Refuses (SeedError) outside the local environment,
// without a shortcut password, and over a backend seeded before.
platform::async::Task<SeedSummary> seedLocalBackend(core::BackendApp& app, SeedSettings settings,
                                                    core::AppEnvironment environment);

}  // namespace qv::backend::seed

#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "backend/seed/seed_settings.h"
#include "platform/async/task.h"

namespace qv::core {
class BackendApp;
}

namespace qv::backend::seed {

struct SeedSummary {
  int accounts = 0;
  int teams = 0;
  int leagues = 0;
  int events = 0;
  // The invite codes seeded for the shortcut accounts, by account key.
  std::map<QString, QStringList> inviteCodes;
};

// Seeds the local backend with the sign-in shortcut accounts and the teams
// and leagues of their scenarios, through the backend's own callables and
// the app's writes, so that the data is what the app itself would have
// written. The leagues have no callables yet: their documents (the league,
// its owner's and admins' records, the activity log, the pending invites and
// their entries in the backend's code index) are written with the backend's
// own session in the stored shapes of the league records, which is what the
// league callables will write when they land (league_scenarios.h). It ends
// signed out. Refuses (SeedError) outside the local environment,
// without a shortcut password, and over a backend seeded before.
platform::async::Task<SeedSummary> seedLocalBackend(core::BackendApp& app, SeedSettings settings,
                                                    core::AppEnvironment environment);

}  // namespace qv::backend::seed

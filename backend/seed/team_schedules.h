#pragma once

#include <QString>
#include <QStringList>

#include "platform/async/task.h"

namespace qv::backend::seed {

class SeedSession;

// The games and practices of a team's current season, created by its admin
// through the app's event writes, and the RSVPs its members answer as
// themselves. Times are relative to the seed's local today.
struct TeamSchedulePlan {
  QString teamId;
  QString admin;        // the key of the account that creates the events
  QStringList members;  // the keys of the accounts that answer, admin included if it plays
  int firstWeek = 0;    // weeks from this one, negative for the past
  int lastWeek = 0;
  QStringList opponents;
  QString homeGround;
  QString practiceGround;
};

// Returns how many events it created.
platform::async::Task<int> seedTeamSchedule(SeedSession& session, TeamSchedulePlan plan);

}  // namespace qv::backend::seed

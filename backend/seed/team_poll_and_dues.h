#pragma once

#include <QString>
#include <QStringList>

#include "platform/async/task.h"

namespace qv::backend::seed {

class SeedSession;

// An open poll the members vote on and the season's fees, raised by the
// admin and paid by the first few members, so the team's home shows both.
platform::async::Task<> seedTeamPollAndDues(SeedSession& session, QString teamId, QString admin, QStringList members);

}  // namespace qv::backend::seed

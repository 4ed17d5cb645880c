#pragma once

#include <QString>

#include "platform/async/task.h"

namespace qv::backend::seed {

class SeedSession;

// Harbor Hawks' dues, raised and marked by the treasurer through the dues
// callables and the payment writes of the app: season fees that fell due a
// week ago and jerseys due in three weeks, both billed to every member.
// The payer has paid both, the partial payer the fees only, the slacker
// nothing; the treasurer waives their own shares.
platform::async::Task<> seedHarborHawksDues(SeedSession& session, QString teamId);

}  // namespace qv::backend::seed

#include "backend/polls/polls_server.h"

#include <memory>

#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "backend/polls/poll_rules.h"
#include "backend/polls/send_poll_reminder_callable.h"
#include "backend/polls/vote_count_keeper.h"

namespace qv::backend::polls {

void installPollsServer(ServerInstall& install) {
  BackendServices& services = install.services;
  // Follows the votes for as long as the handlers that hold it live, which
  // is as long as the backend.
  auto keeper = std::make_shared<VoteCountKeeper>(services.database, services.clock);
  install.callables.registerCallable(QStringLiteral("sendPollReminder"), [&services, keeper](CallableRequest request) {
    return sendPollReminder(services, std::move(request));
  });
  addPollRules(install.rules, services.clock);
}

}  // namespace qv::backend::polls

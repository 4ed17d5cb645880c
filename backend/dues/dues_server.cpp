/*
 * Wires the dues into the backend at start-up: it registers three callables by name, each passing
 * its request on to a free function with the shared services, and adds the access rules.
 */
#include "backend/dues/dues_server.h"

#include <memory>

#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "backend/dues/aggregate_keeper.h"
#include "backend/dues/create_payment_request_callable.h"
#include "backend/dues/dues_rules.h"
#include "backend/dues/reminder_callables.h"

namespace qv::backend::dues {

void installDuesServer(ServerInstall& install) {
  // The handlers below capture this reference and run after this function has returned, so the
  // services have to outlive them.
  BackendServices& services = install.services;
  // Follows the requests for as long as the handlers that hold it live,
  // which is as long as the backend.
  auto keeper = std::make_shared<AggregateKeeper>(services.database, services.clock);
  // Of the three handlers this one alone holds the keeper; without that capture it would be
  // destroyed on return.
  install.callables.registerCallable(
      QStringLiteral("createPaymentRequest"),
      [&services, keeper](CallableRequest request) { return createPaymentRequest(services, std::move(request)); });
  install.callables.registerCallable(QStringLiteral("sendPaymentReminder"), [&services](CallableRequest request) {
    return sendPaymentReminder(services, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("sendBalanceReminders"), [&services](CallableRequest request) {
    return sendBalanceReminders(services, std::move(request));
  });
  addDuesRules(install.rules);
}

}  // namespace qv::backend::dues

/*
 * Connects the account callables, the rules for user documents and one index to a server being
 * installed. Each handler only passes its request on, with services captured by reference, so
 * those must outlive the registered callables.
 */
#include "backend/accounts/accounts_server.h"

#include <memory>

#include "backend/accounts/delete_account_callable.h"
#include "backend/accounts/password_reset_callable.h"
#include "backend/accounts/push_token_callable.h"
#include "backend/accounts/reset_mail_limit.h"
#include "backend/accounts/user_document_rules.h"
#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "platform/docdb/database.h"

namespace qv::backend::accounts {

void installAccountsServer(ServerInstall& install) {
  BackendServices& services = install.services;
  // The handler's shared copy keeps this one limit alive after the function returns, so what it
  // remembers carries over from one reset request to the next. A limit built per request would
  // start afresh each time.
  auto resetMails = std::make_shared<ResetMailLimit>(services.clock);
  install.callables.registerCallable(QStringLiteral("sendPasswordReset"),
                                     [&services, resetMails](CallableRequest request) {
                                       return sendPasswordReset(services.auth, *resetMails, std::move(request));
                                     });
  install.callables.registerCallable(QStringLiteral("deleteAccount"), [&services](CallableRequest request) {
    return deleteAccount(services, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("registerPushToken"), [&services](CallableRequest request) {
    return registerPushToken(services, std::move(request));
  });
  addUserDocumentRules(install.rules, services.clock);
  // The deletion's check for a team's other admins.
  install.database.declareIndex(QStringLiteral("members"), QStringLiteral("role"));
}

}  // namespace qv::backend::accounts

#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
class FunctionsException;
}  // namespace qv::platform::functions

namespace qv::accounts {

// The account callables. Failures arrive as the callable's FunctionsException.
class AccountFunctionsRepository {
 public:
  explicit AccountFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // {email, redirect only when given}; the answer is not read.
  platform::async::Task<> callSendPasswordReset(QString email, std::optional<QString> redirect) const;
  platform::async::Task<QVariantMap> callDeleteAccount() const;
  // The invite codes the local seed made for the shortcut accounts, by
  // account key; only the local backend answers it.
  platform::async::Task<std::map<QString, QStringList>> callShortcutInviteCodes() const;

  bool operator==(const AccountFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

// Why the server refused a deletion: the `reason` of a "failed-precondition"
// whose details carry one ("requires-recent-login"), else none.
std::optional<QString> deleteAccountReason(const platform::functions::FunctionsException& error);

}  // namespace qv::accounts

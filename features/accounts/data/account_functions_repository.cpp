#include "features/accounts/data/account_functions_repository.h"

#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::accounts {

platform::async::Task<> AccountFunctionsRepository::callSendPasswordReset(QString email,
                                                                          std::optional<QString> redirect) const {
  QVariantMap request{{QStringLiteral("email"), email}};
  if (redirect) request.insert(QStringLiteral("redirect"), *redirect);
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(QStringLiteral("sendPasswordReset"));
  co_await callable.call(std::move(request));
}

platform::async::Task<QVariantMap> AccountFunctionsRepository::callDeleteAccount() const {
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(QStringLiteral("deleteAccount"));
  QVariantMap noData;
  co_return co_await callable.call(std::move(noData));
}

platform::async::Task<std::map<QString, QStringList>> AccountFunctionsRepository::callShortcutInviteCodes() const {
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(QStringLiteral("shortcutInviteCodes"));
  QVariantMap noData;
  const QVariantMap answer = co_await callable.call(std::move(noData));
  const QVariantMap byKey = answer.value(QStringLiteral("codes")).toMap();
  std::map<QString, QStringList> codes;
  for (auto entry = byKey.begin(); entry != byKey.end(); ++entry)
    codes.emplace(entry.key(), entry.value().toStringList());
  co_return codes;
}

std::optional<QString> deleteAccountReason(const platform::functions::FunctionsException& error) {
  if (error.code() != QLatin1String("failed-precondition")) return std::nullopt;
  const QVariant reason = error.details().value(QStringLiteral("reason"));
  if (reason.typeId() != QMetaType::QString) return std::nullopt;
  return reason.toString();
}

}  // namespace qv::accounts

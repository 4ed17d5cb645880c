/*
 * Hands a device's push token to a backend function as a map of uid and token; a failed call
 * reaches whoever awaits the task.
 */
#include "features/accounts/data/push_token_registration.h"

#include <QVariantMap>

#include "platform/functions/functions.h"

namespace qv::accounts {

platform::async::Task<> listDevicePushToken(platform::functions::Functions& functions, QString uid, QString token) {
  const platform::functions::HttpsCallable callable = functions.httpsCallable(QStringLiteral("registerPushToken"));
  QVariantMap data{{QStringLiteral("uid"), uid}, {QStringLiteral("token"), token}};
  co_await callable.call(std::move(data));
}

}  // namespace qv::accounts

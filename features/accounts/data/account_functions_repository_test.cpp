// The account callables' requests as the server receives them, and the
// reason a deletion was refused.
#include "features/accounts/data/account_functions_repository.h"

#include <gtest/gtest.h>

#include "backend/core/backend.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::accounts {
namespace {

using platform::functions::FunctionsException;

QList<QVariantMap>& resetRequests() {
  static QList<QVariantMap> requests;
  return requests;
}

platform::async::Task<QVariantMap> recordReset(backend::CallableRequest request) {
  resetRequests().append(request.data);
  co_return QVariantMap{};
}

void installResetRecorder(backend::ServerInstall& install) {
  install.callables.registerCallable(QStringLiteral("sendPasswordReset"), recordReset);
}

TEST(AccountFunctionsRepositoryTest, TheResetRequestCarriesARedirectOnlyWhenOneIsGiven) {
  platform::testing::FeatureHarness harness({.serverFeatures = {&installResetRecorder}});
  resetRequests().clear();
  const AccountFunctionsRepository functions(harness.functions());
  harness.await(functions.callSendPasswordReset(QStringLiteral("ada@example.com"), std::nullopt));
  harness.await(functions.callSendPasswordReset(QStringLiteral("ada@example.com"), QStringLiteral("/teams/create")));
  ASSERT_EQ(resetRequests().size(), 2);
  EXPECT_EQ(resetRequests()[0], (QVariantMap{{"email", "ada@example.com"}}));
  EXPECT_EQ(resetRequests()[1], (QVariantMap{{"email", "ada@example.com"}, {"redirect", "/teams/create"}}));
}

TEST(AccountFunctionsRepositoryTest, ADeletionReasonIsTheTextOfAFailedPreconditionsDetails) {
  const QVariantMap recent{{"reason", "requires-recent-login"}};
  EXPECT_EQ(deleteAccountReason(FunctionsException("failed-precondition", "m", recent)),
            QStringLiteral("requires-recent-login"));
  EXPECT_EQ(deleteAccountReason(FunctionsException("failed-precondition", "m")), std::nullopt);
  EXPECT_EQ(deleteAccountReason(FunctionsException("failed-precondition", "m", {{"reason", 3}})), std::nullopt);
  EXPECT_EQ(deleteAccountReason(FunctionsException("permission-denied", "m", recent)), std::nullopt);
}

}  // namespace
}  // namespace qv::accounts

#include "app/composition/feature_lists.h"

#include <gtest/gtest.h>

#include "platform/functions/functions.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::app {
namespace {

// The sign-in shortcuts' codes are answered to a signed-out caller in local
// builds only; dev and prod servers know no such callable.
TEST(FeatureListsTest, OnlyTheLocalServerAnswersTheShortcutInviteCodes) {
  const struct {
    core::AppEnvironment environment;
    const char* code;
  } cases[] = {
      {core::AppEnvironment::local, "ok"},
      {core::AppEnvironment::dev, "not-found"},
      {core::AppEnvironment::prod, "not-found"},
  };
  for (const auto& c : cases) {
    platform::testing::FeatureHarness harness({.serverFeatures = serverFeatures(c.environment)});
    const platform::functions::HttpsCallable callable = harness.functions().httpsCallable("shortcutInviteCodes");
    EXPECT_EQ(platform::testing::codeOf([&] { harness.await(callable.call(QVariantMap{})); }), c.code)
        << core::enumName(c.environment).toStdString();
  }
}

}  // namespace
}  // namespace qv::app

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/analytics/analytics.h"

namespace qv::platform::analytics {
namespace {

using async::waitFor;

// Analytics events reach the file through the one JSON-lines writer: a
// screen named by a location with an invite or reset code, or a parameter
// under a secret's name, never reaches it in clear.
TEST(AnalyticsRedactionTest, TheEventFileHoldsNoSecrets) {
  QTemporaryDir dir;
  const QString path = dir.filePath("analytics.jsonl");
  Analytics analytics(std::make_shared<FileAnalyticsSink>(path));
  waitFor(analytics.logScreenView("/join?code=INVITE77"));
  waitFor(analytics.logScreenView("/auth/action?oobCode=OOBSECRET"));
  waitFor(analytics.logEvent("join_team", {{"code", "INVITE88"}, {"method", "email"}}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  for (const char* secret : {"INVITE77", "OOBSECRET", "INVITE88"}) EXPECT_FALSE(stored.contains(secret)) << secret;
  EXPECT_TRUE(stored.contains("join_team"));
  EXPECT_TRUE(stored.contains("email"));
  EXPECT_EQ(file.permissions() & 0x0077, 0);
}

}  // namespace
}  // namespace qv::platform::analytics

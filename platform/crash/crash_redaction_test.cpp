#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/crash/crash_reporter.h"

namespace qv::platform::crash {
namespace {

using async::waitFor;

// Crash reports reach the file through the one JSON-lines writer: secrets
// in the error, the trace, the reason and the custom keys never reach it.
TEST(CrashRedactionTest, TheReportFileHoldsNoSecrets) {
  QTemporaryDir dir;
  const QString path = dir.filePath("crash-reports.jsonl");
  CrashReporter reporter(std::make_shared<FileCrashSink>(path));
  reporter.setCustomKey("functionsErrorCode", "permission-denied");
  reporter.setCustomKey("lastLink", "/auth/action?mode=resetPassword&oobCode=OOBSECRET");
  waitFor(reporter.recordError("redeem failed for /join?code=INVITE77", "#0 signIn(password=PASSSECRET)",
                               "Bearer BEARERSECRET rejected"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  for (const char* secret : {"OOBSECRET", "INVITE77", "PASSSECRET", "BEARERSECRET"})
    EXPECT_FALSE(stored.contains(secret)) << secret;
  EXPECT_TRUE(stored.contains("permission-denied"));
  EXPECT_EQ(file.permissions() & 0x0077, 0);
}

}  // namespace
}  // namespace qv::platform::crash

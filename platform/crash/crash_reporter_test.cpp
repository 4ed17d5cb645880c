/*
 * Checks what the reporter hands to a sink and what the file sink leaves on disk. One test keeps
 * the records in memory to look at their fields; the others use a real path in a temporary folder.
 * Each waits for the recording task, so the write is over before its outcome is checked.
 */
#include "platform/crash/crash_reporter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/crash/testing/recording_crash_sink.h"
#include "platform/device/device_error.h"

namespace qv::platform::crash {
namespace {

using async::waitFor;

TEST(CrashReporterTest, ReportsCarryTheKeysSetBeforeThem) {
  auto sink = std::make_shared<RecordingCrashSink>();
  CrashReporter reporter(sink);
  waitFor(reporter.recordError("first", "", "Before any key"));
  reporter.setCustomKey("functionsErrorCode", "not-found");
  reporter.setCustomKey("functionsErrorCode", "permission-denied");
  waitFor(reporter.recordError("denied", "#0 main", "You can't do that"));

  ASSERT_EQ(sink->records.size(), 2u);
  // The reporter has a key by now, but the first report must keep the empty set it was made with.
  EXPECT_TRUE(sink->records[0].customKeys.isEmpty());
  const CrashRecord& second = sink->records[1];
  EXPECT_EQ(second.error, "denied");
  EXPECT_EQ(second.stackTrace, "#0 main");
  EXPECT_EQ(second.reason, "You can't do that");
  EXPECT_FALSE(second.fatal);
  EXPECT_EQ(second.customKeys.value("functionsErrorCode"), "permission-denied");
}

TEST(CrashReporterTest, TheFileSinkAppendsOwnerOnlyJsonLines) {
  QTemporaryDir dir;
  // The env folder doesn't exist yet, so the first write has to create it.
  const QString path = dir.filePath("env/crash-reports.jsonl");
  CrashReporter reporter(std::make_shared<FileCrashSink>(path));
  reporter.setCustomKey("k", "v");
  waitFor(reporter.recordError("boom", "trace", "reason one"));
  // The break in the reason must be escaped, or this record would take two lines and the count
  // below would be 4.
  waitFor(reporter.recordError("again", "", "reason\ntwo"));

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last break
  EXPECT_TRUE(lines[2].isEmpty());
  const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
  EXPECT_EQ(second.value("error").toString(), "again");
  EXPECT_EQ(second.value("reason").toString(), "reason\ntwo");
  EXPECT_EQ(second.value("customKeys").toObject().value("k").toString(), "v");
  EXPECT_FALSE(second.value("fatal").toBool());
  // 0x0077 covers Qt's group and other permission bits.
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
}

TEST(CrashReporterTest, AFailingWriteFailsTheTask) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  // The parent path is a plain file. It exists, so no folder is made, and opening a file below it
  // fails.
  CrashReporter reporter(std::make_shared<FileCrashSink>(dir.filePath("blocker/crash.jsonl")));
  EXPECT_THROW(waitFor(reporter.recordError("e", "", "r")), device::DeviceError);
}

}  // namespace
}  // namespace qv::platform::crash

/*
 * Sends messages carrying different kinds of secret through the logger and checks the file the
 * console writes. The file exists beforehand with one entry and wide permissions, so the test also
 * shows that old content is kept and access narrowed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/log/app_logger.h"
#include "core/log/log_console.h"

namespace qv::core {
namespace {

// The console's file goes through the one JSON-lines writer: every kind of
// secret is redacted there, and a file left readable by others is narrowed.
TEST(LogRedactionTest, TheConsoleFileHoldsNoSecretOfAnyKind) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log-console.jsonl"));
  {
    // The inner scope closes the file, so its content is on disk before the console loads it.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("{\"time\":\"2026-01-01T00:00:00.000\",\"level\":\"info\",\"message\":\"earlier\"}\n");
  }
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  auto& console = LogConsole::instance();
  console.setPersistenceFile(path);
  console.registerLogger(AppLogger::instance());
  console.switchOn();
  AppLogger& log = AppLogger::instance();
  log.logInfo(QStringLiteral("[join] /join?code=INVITE77"));
  log.logInfo(QStringLiteral("[reset] /auth/action?mode=resetPassword&oobCode=OOBSECRET"));
  log.logWarning(QStringLiteral("[callable] refused Bearer BEARERSECRET"));
  log.logInfo(QStringLiteral("[auth] token eyJzdWIiOiJ1MSIsImlhdCI6MX0.SIGNATURESECRET"));
  // The second secret sits in the exception text, which is stored under its own key and needs
  // redacting as well as the message.
  log.logError(QStringLiteral("[form] password=PASSSECRET"),
               std::make_exception_ptr(std::runtime_error("oobCode=OOB2")));

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  for (const char* secret : {"INVITE77", "OOBSECRET", "BEARERSECRET", "SIGNATURESECRET", "PASSSECRET", "OOB2"})
    EXPECT_FALSE(stored.contains(secret)) << secret;
  EXPECT_TRUE(stored.contains("earlier"));
  EXPECT_TRUE(stored.contains("oobCode=<redacted>"));
  // The mask covers Qt's group and other permission bits, so nobody but the owner may have access.
  EXPECT_EQ(file.permissions() & 0x0077, 0);
}

}  // namespace
}  // namespace qv::core

/*
 * Exercises the path from a logging call through the stream to the console, its file and its view,
 * plus the redaction of invite codes. Logger and console are process-wide singletons, so entries
 * from one test can still be in the console during the next. The tests assert straight after
 * logging and therefore rely on entries being delivered before the call returns.
 */
#include "core/log/app_logger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

#include "core/log/log_console.h"
#include "core/log/log_console_view.h"
#include "core/log/secret_redaction.h"

namespace qv::core {
namespace {

// Collects what the logger sends while it lives. The entries are declared before the subscription,
// so they exist when listening starts and are destroyed after it. The listener captures this, so
// an instance must stay where it was created.
struct Captured {
  std::vector<LogEntry> entries;
  platform::async::Subscription subscription =
      AppLogger::instance().entries().listen([this](const LogEntry& e) { entries.push_back(e); });
};

// Derives from runtime_error, which isProgrammingError does not count, so it stands for a failure
// outside the code.
class BackendFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TEST(AppLoggerTest, WarningAttachesProgrammingErrorsAndFoldsOthers) {
  Captured log;
  auto& logger = AppLogger::instance();
  logger.logWarning(QStringLiteral("Sign-out cleanup failed: tokens"),
                    std::make_exception_ptr(BackendFailure("unavailable")), QStringLiteral("#0 frame"));
  // invalid_argument is a logic_error, so it is attached and the message stays as written.
  logger.logWarning(QStringLiteral("createUserDocIfMissing failed"),
                    std::make_exception_ptr(std::invalid_argument("bad uid")));
  logger.logWarning(QStringLiteral("plain"));
  ASSERT_EQ(log.entries.size(), 3u);

  EXPECT_EQ(log.entries[0].message, QStringLiteral("Sign-out cleanup failed: tokens: unavailable"));
  EXPECT_FALSE(log.entries[0].hasError());
  EXPECT_EQ(log.entries[0].stackTrace, QStringLiteral("#0 frame"));

  EXPECT_EQ(log.entries[1].message, QStringLiteral("createUserDocIfMissing failed"));
  EXPECT_TRUE(log.entries[1].hasError());
  EXPECT_EQ(log.entries[1].errorText, QStringLiteral("bad uid"));

  EXPECT_EQ(log.entries[2].message, QStringLiteral("plain"));
  EXPECT_EQ(log.entries[2].level, LogLevel::warning);
}

TEST(AppLoggerTest, ErrorAlwaysAttaches) {
  Captured log;
  AppLogger::instance().logError(QStringLiteral("That didn't save."),
                                 std::make_exception_ptr(BackendFailure("permission-denied")));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_TRUE(log.entries[0].hasError());
  EXPECT_EQ(log.entries[0].level, LogLevel::error);
}

// The parameter name matches in either case and with an encoded "=", and the following parameters
// survive. "postcode=" must stay, as it merely ends in the same letters.
TEST(SecretRedactionTest, InviteCodesNeverLeaveMemory) {
  const std::pair<const char*, const char*> cases[] = {
      {"[handleRedirect] /join?code=AB12CD -> /teams", "[handleRedirect] /join?code=<redacted> -> /teams"},
      {"/leagues/join?x=1&code=ZZ9&y=2", "/leagues/join?x=1&code=<redacted>&y=2"},
      {"/join?Code%3DAB12", "/join?Code%3D<redacted>"},
      {"postcode=12345 stays", "postcode=12345 stays"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(redactSecrets(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
  }
}

TEST(LogConsoleTest, RegistersOnceRecordsWhileOnAndPersistsRedacted) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("log-console.jsonl"));
  auto& console = LogConsole::instance();
  console.setPersistenceFile(path);
  console.registerLogger(AppLogger::instance());
  // A second subscription would record the next message twice and break the before + 1 check
  // below.
  console.registerLogger(AppLogger::instance());
  EXPECT_EQ(console.loggerCount(), 1);

  console.switchOn();
  // Counted first because earlier tests may have left entries behind.
  const size_t before = console.entries().size();
  AppLogger::instance().logInfo(QStringLiteral("[handleRedirect] /join?code=SECRET1 -> /teams"));
  ASSERT_EQ(console.entries().size(), before + 1);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  EXPECT_FALSE(stored.contains("SECRET1"));
  EXPECT_TRUE(stored.contains("code=<redacted>"));
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

  // The console keeps the raw message in memory, so this checks the view's own redaction. Being a
  // widget, it needs a running QApplication.
  LogConsoleView view(console);
  EXPECT_TRUE(view.text().contains(QStringLiteral("code=<redacted>")));
  EXPECT_FALSE(view.text().contains(QStringLiteral("SECRET1")));
}

TEST(LogConsoleTest, FileStaysBounded) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bounded.jsonl"));
  auto& console = LogConsole::instance();
  console.setPersistenceFile(path);
  console.registerLogger(AppLogger::instance());
  console.switchOn();
  const QString big(4000, QLatin1Char('x'));
  // 400 lines of over 4000 characters come to more than 1.6 million bytes, well past the limit of
  // 1,048,576, so the file has to be cut at least once.
  for (int i = 0; i < 400; ++i) AppLogger::instance().logInfo(big + QString::number(i));
  EXPECT_LE(QFileInfo(path).size(), LogConsole::kMaxFileBytes);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The newest entry must survive the cutting.
  EXPECT_TRUE(file.readAll().contains((big + QStringLiteral("399")).toUtf8()));
  EXPECT_LE(console.entries().size(), static_cast<size_t>(LogConsole::kMaxEntriesInMemory));
}

}  // namespace
}  // namespace qv::core

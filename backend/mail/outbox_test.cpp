/*
 * Checks the outbox through the files it leaves in a temporary folder: their number, headers, line
 * endings and permissions, and that a refused mail leaves none.
 */
#include "backend/mail/outbox.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/async/testing/fake_clock.h"

namespace qv::backend::mail {
namespace {

TEST(OutboxTest, WritesOneOwnerOnlyMailFilePerMail) {
  QTemporaryDir dir;
  platform::async::FakeClock clock(std::chrono::system_clock::time_point(std::chrono::hours(500000)));
  Outbox outbox(dir.filePath("outbox"), clock);
  const QString first = outbox.send({"ada@example.com", "Réinitialiser", "Line one\nLine two"});
  outbox.send({"bob@example.com", "Hello", "Hi"});

  EXPECT_EQ(QDir(outbox.folder()).entryList({"*.eml"}, QDir::Files).size(), 2);
  QFile file(first);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("To: ada@example.com\r\n"));
  // The accented letter makes the subject non-ASCII, so it must arrive as a Base64 encoded word.
  EXPECT_TRUE(text.contains("Subject: =?UTF-8?B?" + QString("Réinitialiser").toUtf8().toBase64() + "?=\r\n"));
  // Covers three things at once: the blank line that ends the headers, LF turned into CRLF, and
  // the line end added after the last line.
  EXPECT_TRUE(text.endsWith("\r\n\r\nLine one\r\nLine two\r\n"));
  // Qt reports the owner's rights under both the Owner and the User flags; with those masked out,
  // any bit left would be a right for the group, for others or to execute.
  EXPECT_EQ(file.permissions() &
                ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            0);
}

TEST(OutboxTest, RefusesHeadersThatWouldInjectMore) {
  QTemporaryDir dir;
  Outbox outbox(dir.filePath("outbox"), platform::async::Clock::system());
  EXPECT_THROW(outbox.send({"ada@example.com\r\nBcc: eve@example.com", "Hi", ""}), std::invalid_argument);
  EXPECT_THROW(outbox.send({"ada@example.com", "Hi\nBcc: eve@example.com", ""}), std::invalid_argument);
  // Both headers are checked before a file is opened, so a refusal leaves nothing behind.
  EXPECT_TRUE(QDir(outbox.folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace qv::backend::mail

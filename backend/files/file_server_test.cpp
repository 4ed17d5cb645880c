/*
 * Drives a FileServer with HTTP requests against a FileStore in a temporary folder, under a clock
 * the tests move by hand. Tickets are granted on the store directly, then used through the
 * server's addresses, so each status checks the store's decision and its translation to HTTP
 * together.
 */
#include "backend/files/file_server.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "backend/files/file_store.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/testing/support/http_request.h"

namespace qv::backend::files {
namespace {

using namespace std::chrono_literals;

using platform::testing::HttpAnswer;
using platform::testing::sendHttp;

// Declaration order matters: the server refers to the store, and the store to the clock and
// folder, so each is built after what it uses and destroyed before it.
class FileServerTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // The time stands still until a test advances it, so a ticket cannot expire by a slow run.
  platform::async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  FileStore store{dir.filePath("files"), clock};
  FileServer server{store};
};

TEST_F(FileServerTest, AcceptsTheDeclaredUploadOnceAndServesItReadOnly) {
  EXPECT_EQ(server.baseUrl().host(), "127.0.0.1");
  const UploadTicket ticket = store.grantUpload("image/jpeg", 10);
  EXPECT_EQ(sendHttp("PUT", server.uploadUrl(ticket), "image/jpeg", "0123456789").status, 201);
  // Five bytes would fit the limit of 10, so the refusal comes from the spent ticket and not from
  // the size.
  EXPECT_EQ(sendHttp("PUT", server.uploadUrl(ticket), "image/jpeg", "again").status, 404) << "second use";

  const HttpAnswer download = sendHttp("GET", server.downloadUrl(ticket.fileName));
  EXPECT_EQ(download.status, 200);
  EXPECT_EQ(download.body, "0123456789");
  EXPECT_EQ(download.contentType, "image/jpeg");
  EXPECT_EQ(download.sniffing, "nosniff");
  EXPECT_EQ(download.disposition, "attachment");
  // The path has a GET route alone, so a PUT is refused, and the next line shows the content
  // unchanged.
  EXPECT_NE(sendHttp("PUT", server.downloadUrl(ticket.fileName), "image/jpeg", "x").status, 201);
  EXPECT_EQ(sendHttp("GET", server.downloadUrl(ticket.fileName)).body, "0123456789");
}

TEST_F(FileServerTest, RefusesUploadsOutsideTheirTicket) {
  const UploadTicket ticket = store.grantUpload("video/mp4", 4);
  // Neither this refusal nor the next uses the ticket up, which is why the same ticket can still
  // expire below.
  EXPECT_EQ(sendHttp("PUT", server.uploadUrl(ticket), "video/mp4", "12345").status, 413) << "over the declared length";
  EXPECT_EQ(sendHttp("PUT", server.uploadUrl(ticket), "text/html", "1234").status, 415) << "wrong content type";
  EXPECT_EQ(sendHttp("GET", server.downloadUrl(ticket.fileName)).status, 404) << "nothing stored yet";
  // Advancing by exactly the lifetime is enough, as a ticket is expired once now reaches
  // expiresAt.
  clock.advance(FileStore::kDefaultUploadLifetime);
  EXPECT_EQ(sendHttp("PUT", server.uploadUrl(ticket), "video/mp4", "1234").status, 410) << "expired";
  // The request before removed the expired ticket, so it is now unknown: 404 instead of 410.
  EXPECT_EQ(sendHttp("PUT", server.uploadUrl(ticket), "video/mp4", "1234").status, 404) << "expired stays refused";
}

TEST_F(FileServerTest, ServesOnlyGeneratedNames) {
  const QString name = store.store("abc", "text/plain");
  // The encoded slashes stay in one path segment and decode to a name with slashes, which the
  // store must refuse. The ".type" path names a companion file that does exist on disk.
  for (const QString& path : {QStringLiteral("/files/..%2Ffiles%2F") + name, QStringLiteral("/files/") + name + ".type",
                              QStringLiteral("/files/") + name.toUpper(), QStringLiteral("/files/nothing")}) {
    EXPECT_EQ(sendHttp("GET", QUrl(server.baseUrl().toString() + path)).status, 404) << path.toStdString();
  }
  const QRegularExpression generated(QStringLiteral("^[0-9a-f]{64}(\\.type)?$"));
  for (const QString& file : QDir(dir.filePath("files")).entryList(QDir::Files)) {
    EXPECT_TRUE(generated.match(file).hasMatch()) << file.toStdString();
  }
}

}  // namespace
}  // namespace qv::backend::files

// The attachment callables and the PUT, against the real file store and its
// loopback server.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTcpServer>

#include "backend/chat/chat_fixture.h"
#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "core/backend/backend_app.h"
#include "features/chat/data/chat_media_repository.h"
#include "features/chat/data/message_repository.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace qv::chat::testing {
namespace {

using platform::testing::codeOf;

// Runs the repository against the fixture's backend, with the store's own base URL as the allowed
// origin.
class ChatMediaRepositoryTest : public ChatFixture {
 protected:
  // Returns a temporary, which lasts until the end of the full expression and so through the await
  // around a call on it.
  ChatMediaRepository media() { return ChatMediaRepository(harness.functions()); }
  QUrl fileStore() { return harness.app().backend().services().fileServer.baseUrl(); }
  // Posts the message that an upload belongs to and returns its id. The attachment's id "a1" is
  // the one the tests pass when they ask for an upload address.
  QString postFileMessage(const MessageThread& thread) {
    Message message = messageBy("ada", "");
    message.attachments = {MessageAttachment{.id = "a1", .type = AttachmentType::file, .fileName = "Rota.pdf"}};
    return harness.await(MessageRepository(harness.database()).addMessage(thread, message));
  }
  std::vector<qint64> sent;
  QNetworkAccessManager network;
};

TEST_F(ChatMediaRepositoryTest, RequestsNameTheirThreadByOneKey) {
  EXPECT_EQ(threadRequestKeys(MessageThread::ofTeam("t1")), (QVariantMap{{"teamId", "t1"}}));
  EXPECT_EQ(threadRequestKeys(MessageThread::ofConversation("c1")), (QVariantMap{{"conversationId", "c1"}}));
}

// Follows one file from the request for an address, through the PUT, to the stored message. It
// uses a conversation where the next test uses a team, so both kinds of thread key reach the
// backend.
TEST_F(ChatMediaRepositoryTest, AFileTravelsThroughTheStoreEndToEnd) {
  const QString conversation =
      harness
          .await(harness.functions().httpsCallable("createConversation").call({{"otherUids", QStringList{uid("bob")}}}))
          .value("conversationId")
          .toString();
  const MessageThread thread = MessageThread::ofConversation(conversation);
  const QString messageId = postFileMessage(thread);
  const UploadTarget target =
      harness.await(media().createFileUploadUrl(thread, messageId, "a1", "application/pdf", "Rota.pdf"));
  const QByteArray bytes(300'000, 'r');
  harness.await(
      putUpload(network, target.uploadUrl, fileStore(), bytes, "application/pdf", [&](qint64 done, qint64 total) {
        // Reports without a positive total are skipped, since one arriving last would spoil the
        // check of sent.back().
        if (total > 0) sent.push_back(done);
      }));
  // Lets pending work run before the stored message is read.
  harness.settle();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), bytes.size());
  // Reads the document by its path, independently of the repositories under test.
  const auto stored = core::fromData<Message>(seed.get(thread.messagesPath() + "/" + messageId).data(), messageId);
  // postFileMessage() set neither a status nor a size, so these values show that the upload
  // reached the message.
  EXPECT_EQ(stored.attachments.front().status, AttachmentStatus::ready);
  EXPECT_EQ(stored.attachments.front().sizeBytes, bytes.size());
}

TEST_F(ChatMediaRepositoryTest, APutThatIsRefusedDroppedOrElsewhereFails) {
  const MessageThread team = MessageThread::ofTeam("t1");
  const UploadTarget target =
      harness.await(media().createFileUploadUrl(team, postFileMessage(team), "a1", "application/pdf", "Rota.pdf"));
  // Turns an UploadError into "failed"; an exception of another type is not caught and fails the
  // test.
  const auto putCode = [&](const QUrl& url, const QUrl& origin, const QString& type) {
    try {
      harness.await(putUpload(network, url, origin, "bytes", type, {}));
      return QStringLiteral("ok");
    } catch (const UploadError&) {
      return QStringLiteral("failed");
    }
  };
  // The address was requested for application/pdf, so sending text/html to it is refused by the
  // server.
  EXPECT_EQ(putCode(target.uploadUrl, fileStore(), "text/html"), "failed") << "415";
  // Fails on the origin check, before any connection is tried.
  EXPECT_EQ(putCode(QUrl("https://elsewhere.example/upload/x"), fileStore(), "application/pdf"), "failed");
  // Listening briefly yields a free local port; once closed, nothing answers there.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QUrl dropped(QStringLiteral("http://127.0.0.1:%1/upload/x").arg(closed.serverPort()));
  closed.close();
  // The origin is taken from the same address, so the origin check passes and the failure comes
  // from the connection.
  EXPECT_EQ(putCode(dropped, dropped.adjusted(QUrl::RemovePath), "application/pdf"), "failed") << "no answer";
  // The same address still accepts the right type, so the earlier refusal did not use it up.
  EXPECT_EQ(putCode(target.uploadUrl, fileStore(), "application/pdf"), "ok");
}

}  // namespace
}  // namespace qv::chat::testing

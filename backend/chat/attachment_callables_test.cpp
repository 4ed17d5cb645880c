// The attachment callables over the file store and its loopback server.
#include <gtest/gtest.h>

#include "backend/chat/attachment_callables.h"
#include "backend/chat/chat_fixture.h"
#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "core/backend/backend_app.h"
#include "core/records/record.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/support/http_request.h"

namespace qv::chat::testing {
namespace {

using platform::testing::codeOf;
using platform::testing::sendHttp;

// The length is passed with the signature, and the filler only gives the bytes some body. The
// photo test relies on these leading bytes, not the declared type, deciding the stored type.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(24, '\x01');
// Without the explicit 4, QByteArray would stop at the leading zero byte and drop the whole size
// field.
const QByteArray kMp4 = QByteArray("\x00\x00\x00\x18", 4) + "ftypmp42" + QByteArray(16, '\x02');

// Posts three messages in team t1, each with a single attachment of a different kind, so a test
// can pick a kind by the attachment's id. The helpers build a request from that id, send it, and
// read back what the message document then holds.
class AttachmentCallablesTest : public ChatFixture {
 protected:
  AttachmentCallablesTest() {
    // ChatFixture leaves ada signed in. The posts go through the client's session, so bob must be
    // signed in before them, and he stays the caller until a test signs in someone else.
    harness.signIn("bob");
    for (const auto& [name, type] :
         {std::pair{"a-file", AttachmentType::file}, std::pair{"a-video", AttachmentType::video},
          std::pair{"a-photo", AttachmentType::image}}) {
      Message message = messageBy("bob", "");
      message.attachments = {MessageAttachment{.id = name, .type = type, .fileName = "Rota.pdf"}};
      messageIds[name] = post(MessageThread::ofTeam("t1"), message);
    }
  }
  // Entries in extra are inserted last, so they replace a base field of the same key and otherwise
  // add to it. The attachment must already have an entry in messageIds, since operator[] would
  // quietly give an unknown one an empty message id.
  QVariantMap request(const QString& attachment, QVariantMap extra = {}) {
    QVariantMap data{{"teamId", "t1"}, {"messageId", messageIds[attachment]}, {"attachmentId", attachment}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) data.insert(it.key(), it.value());
    return data;
  }
  // A refusal comes out of await as a FunctionsException, which callCode turns into its code and
  // the quota test catches itself.
  QVariantMap call(const QString& name, const QVariantMap& data) {
    return harness.await(harness.functions().httpsCallable(name).call(data));
  }
  // A stored file at this run's store.
  QUrl served(const QString& reference) const {
    return QUrl(harness.app().backend().services().fileServer.baseUrl().toString() + reference);
  }
  // Gives "ok" when the call succeeds, which the quota loop uses as its condition.
  QString callCode(const QString& name, const QVariantMap& data) {
    return codeOf([&] { call(name, data); });
  }
  // Looks at the first attachment only, which is enough for the fixture's single-attachment
  // messages. It reads the document afresh, so each call shows the state at that moment.
  MessageAttachment stored(const QString& attachment) {
    const docdb::DocumentSnapshot doc = seed.get("teams/t1/messages/" + messageIds[attachment]);
    return core::fromData<Message>(doc.data(), doc.id()).attachments.front();
  }
  QVariantMap fileRequest(const QString& fileName) {
    return request("a-file", {{"contentType", "application/pdf"}, {"fileName", fileName}});
  }

  // Attachment id to the id of the message that holds it. Two attachments of one message map to
  // the same id.
  std::map<QString, QString> messageIds;
};

TEST_F(AttachmentCallablesTest, AFileIsPutToTheStoreAndFillsItsAttachment) {
  const QVariantMap granted = call("createChatFileUploadUrl", fileRequest("Rota.pdf"));
  const QUrl upload(granted.value("uploadUrl").toString());
  EXPECT_FALSE(granted.value("stagingPath").toString().contains("Rota")) << "the name is the store's own";
  EXPECT_EQ(sendHttp("PUT", upload, "application/pdf", "%PDF-1.7 rota").status, 201);
  // The PUT's answer doesn't wait for the attachment to be filled in, so the message is read only
  // after the pending work has run.
  harness.settle();

  const MessageAttachment done = stored("a-file");
  EXPECT_EQ(done.status, AttachmentStatus::ready);
  // "%PDF-1.7" is 8 bytes, the space 1 and "rota" 4, which makes 13.
  EXPECT_EQ(done.sizeBytes, 13);
  EXPECT_EQ(done.contentType, "application/pdf");
  ASSERT_TRUE(done.url.has_value());
  EXPECT_TRUE(done.url->startsWith("/files/")) << "what names the file, not this run's address";
  const auto download = sendHttp("GET", served(*done.url));
  EXPECT_EQ(download.body, "%PDF-1.7 rota");
  EXPECT_EQ(download.sniffing, "nosniff");
  EXPECT_EQ(sendHttp("PUT", upload, "application/pdf", "again").status, 404) << "one PUT a grant";
  EXPECT_EQ(callCode("createChatFileUploadUrl", fileRequest("Rota.pdf")), "failed-precondition")
      << "no longer uploading";
}

// One live ticket an attachment, a daily quota a sender, expired tickets
// swept.
TEST_F(AttachmentCallablesTest, AnAttachmentHoldsOneLiveTicketAndASenderADaysWorth) {
  std::vector<QUrl> uploads;
  // All five grants count towards the day's quota, though each one replaces the ticket before it.
  for (int i = 0; i < 5; ++i)
    uploads.emplace_back(call("createChatFileUploadUrl", fileRequest("Rota.pdf")).value("uploadUrl").toString());
  backend::BackendServices& services = harness.app().backend().services();
  EXPECT_EQ(services.files.liveUploadCount(), 1) << "each grant replaces the one before";
  // Only the last URL still has a ticket behind it, so the four earlier ones are unknown to the
  // server.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sendHttp("PUT", uploads[i], "application/pdf", "old").status, 404) << i;
  EXPECT_EQ(sendHttp("PUT", uploads.back(), "application/pdf", "%PDF").status, 201);
  harness.settle();
  EXPECT_EQ(stored("a-file").status, AttachmentStatus::ready);

  const QVariantMap video = request("a-video", {{"contentType", "video/mp4"}});
  // Starts at the five file grants above, because files and videos share one quota. The loop then
  // adds 195 video grants before the first refusal, which gives 200.
  int granted = 5;
  while (callCode("createChatVideoUploadUrl", video) == "ok") ++granted;
  EXPECT_EQ(granted, 200) << "a day's tickets for one sender";
  try {
    call("createChatVideoUploadUrl", video);
    ADD_FAILURE() << "not refused";
  } catch (const platform::functions::FunctionsException& refused) {
    EXPECT_EQ(refused.code(), "resource-exhausted");
    EXPECT_EQ(refused.message(), "You've sent a lot of files today. Try again tomorrow.");
  }
  // 25 hours carries the clock past both the daily quota and the life of the last video ticket.
  harness.advance(std::chrono::hours(25));
  EXPECT_EQ(callCode("createChatVideoUploadUrl", video), "ok") << "a new day";
  EXPECT_EQ(services.files.liveUploadCount(), 1) << "the expired ticket swept";
}

// Two uploads of one message landing at once both fill their attachment.
TEST_F(AttachmentCallablesTest, TwoFinishesOnOneMessageBothLand) {
  Message message = messageBy("bob", "");
  message.attachments = {MessageAttachment{.id = "f1", .type = AttachmentType::file, .fileName = "a.pdf"},
                         MessageAttachment{.id = "f2", .type = AttachmentType::file, .fileName = "b.pdf"}};
  // Both ids lead to the same message, so request works for either attachment.
  messageIds["f1"] = messageIds["f2"] = post(MessageThread::ofTeam("t1"), message);
  const auto grant = [&](const char* id) {
    return QUrl(call("createChatFileUploadUrl",
                     request(id, {{"contentType", "application/pdf"}, {"fileName", QString::fromLatin1(id)}}))
                    .value("uploadUrl")
                    .toString());
  };
  // Both tickets are taken before either PUT. They belong to different attachments, so the second
  // doesn't replace the first.
  const QUrl first = grant("f1");
  const QUrl second = grant("f2");
  EXPECT_EQ(sendHttp("PUT", first, "application/pdf", "one").status, 201);
  EXPECT_EQ(sendHttp("PUT", second, "application/pdf", "two").status, 201);
  // Settling only after both PUTs lets the two finishes overlap. If one wrote back an attachment
  // list it had read before the other's change, that change would be lost and one status would not
  // be ready.
  harness.settle();
  // Read directly, because stored would show only the first of the two attachments.
  const docdb::DocumentSnapshot doc = seed.get("teams/t1/messages/" + messageIds["f1"]);
  const Message landed = core::fromData<Message>(doc.data(), doc.id());
  ASSERT_EQ(landed.attachments.size(), 2);
  for (const MessageAttachment& attachment : landed.attachments)
    EXPECT_EQ(attachment.status, AttachmentStatus::ready) << attachment.id.toStdString();
}

TEST_F(AttachmentCallablesTest, AVideoWhoseBytesAreNoMp4IsMarkedFailed) {
  const QUrl upload(call("createChatVideoUploadUrl", request("a-video", {{"contentType", "video/mp4"}}))
                        .value("uploadUrl")
                        .toString());
  // A PUT refused for its type doesn't use up the ticket: the next one goes to the same URL and is
  // taken.
  EXPECT_EQ(sendHttp("PUT", upload, "text/html", "<script>").status, 415) << "the granted type only";
  // The declared type matches the grant, so the PUT itself succeeds. The bytes are judged
  // afterwards, and the verdict shows only in the attachment's status.
  EXPECT_EQ(sendHttp("PUT", upload, "video/mp4", "<html><script>alert(1)</script>").status, 201);
  harness.settle();
  EXPECT_EQ(stored("a-video").status, AttachmentStatus::failed);
  EXPECT_FALSE(stored("a-video").url.has_value());
}

TEST_F(AttachmentCallablesTest, APhotoIsStoredAsTheImageItsBytesShow) {
  const QVariantMap answer =
      call("finalizeChatImageAttachment",
           request("a-photo", {{"imageBase64", QString::fromLatin1(kPng.toBase64())}, {"contentType", "image/jpeg"}}));
  // No settle is needed here, since the callable has updated the message by the time it answers.
  const MessageAttachment done = stored("a-photo");
  EXPECT_EQ(done.status, AttachmentStatus::ready);
  EXPECT_EQ(done.contentType, "image/png") << "sniffed, not the declared type";
  EXPECT_EQ(done.url, answer.value("url").toString());
  EXPECT_TRUE(done.url->startsWith("/files/"));
  EXPECT_EQ(sendHttp("GET", served(*done.url)).body, kPng);
}

TEST_F(AttachmentCallablesTest, HostileRequestsAreRefusedWithNothingStored) {
  // Parent directories, a slash, a backslash and a control character: each is refused before any
  // ticket is granted.
  for (const char* name : {"../../etc/passwd", "a/b.pdf", "a\\b.pdf", "nul\x01.pdf"})
    EXPECT_EQ(callCode("createChatFileUploadUrl", fileRequest(QString::fromLatin1(name))), "invalid-argument") << name;
  const auto photo = [&](const QString& base64) {
    return callCode("finalizeChatImageAttachment",
                    request("a-photo", {{"imageBase64", base64}, {"contentType", "image/jpeg"}}));
  };
  // This is well-formed Base64, so it gets past decoding and is refused for what the bytes are.
  EXPECT_EQ(photo(QString::fromLatin1(QByteArray("<svg onload=alert(1)>").toBase64())), "invalid-argument")
      << "no image";
  EXPECT_EQ(photo("not base64!"), "invalid-argument");
  // The limit is 15728640 bytes. The expression gives 5242881 * 4 + 4 = 20971528 characters, which
  // decode to 15728646 bytes, 6 over the limit. A run of 'A' is valid Base64.
  EXPECT_EQ(photo(QString((backend::chat::kMaxChatPhotoBytes + 3) / 3 * 4 + 4, 'A')), "invalid-argument")
      << "too large";
  EXPECT_EQ(stored("a-photo").status, AttachmentStatus::uploading);

  // request already names teamId, so adding conversationId names two threads.
  QVariantMap both = request("a-video", {{"contentType", "video/mp4"}, {"conversationId", "c1"}});
  EXPECT_EQ(callCode("createChatVideoUploadUrl", both), "invalid-argument") << "team and conversation";
  QVariantMap neither = request("a-video", {{"contentType", "video/mp4"}});
  neither.remove("teamId");
  EXPECT_EQ(callCode("createChatVideoUploadUrl", neither), "invalid-argument");
  // The attachment exists and is still uploading, but its kind is file and the callable wants a
  // video.
  EXPECT_EQ(callCode("createChatVideoUploadUrl", request("a-file", {{"contentType", "video/mp4"}})),
            "failed-precondition")
      << "a file's entry";

  // ada is an admin of t1, so membership and even that role don't let her upload for bob's
  // message.
  harness.signIn("ada");
  EXPECT_EQ(callCode("createChatFileUploadUrl", fileRequest("Rota.pdf")), "permission-denied") << "not the sender";
  // dee belongs to t2 only, so the thread itself is closed to her.
  harness.signIn("dee");
  EXPECT_EQ(callCode("createChatFileUploadUrl", fileRequest("Rota.pdf")), "permission-denied") << "not a member";
  harness.signOut();
  EXPECT_EQ(callCode("createChatFileUploadUrl", fileRequest("Rota.pdf")), "unauthenticated");
}

}  // namespace
}  // namespace qv::chat::testing

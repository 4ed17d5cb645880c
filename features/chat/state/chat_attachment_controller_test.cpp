// Sending attachments: the limits on the bytes read, the message first, the
// upload through the registry, against the real file store.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "backend/chat/chat_fixture.h"
#include "features/chat/models/attachment_files.h"
#include "features/chat/state/attachment_pickers.h"
#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/state/chat_attachment_uploads.h"
#include "platform/docdb/database.h"
#include "platform/state/container.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::chat::testing {
namespace {

using platform::testing::keepListened;

// The eight-byte PNG signature and 40 filler bytes, 48 in all. There is no picture behind the
// signature, so nothing could decode it.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(40, '\x03');

// The fixture replaces what would need real media, the photo encoder and the video probe, and
// leaves the posting and uploading to run for real. A test sets `probed`, calls send, then checks
// the messages it returns and the text in `refusal`.
class ChatAttachmentControllerTest : public ChatFixture {
 protected:
  explicit ChatAttachmentControllerTest(std::vector<platform::state::Override> more = {})
      : ChatFixture(false, seams(std::move(more))) {}

  std::vector<platform::state::Override> seams(std::vector<platform::state::Override> more) {
    // Declining to re-encode makes a photo go as its own bytes, so a test can compare the stored
    // size and type with what it wrote.
    more.push_back(photoCompressorProvider.overrideWithValue(
        PhotoCompressor([](const QByteArray&) -> std::optional<QByteArray> { return std::nullopt; })));
    // The probe reads `probed` when it is called, not when the override is made, so a test can
    // change the length between two sends.
    more.push_back(videoDurationProbeProvider.overrideWithValue(
        VideoDurationProbe([this](QString) -> platform::async::Task<std::optional<double>> { co_return probed; })));
    return more;
  }

  // Writes a file into the temporary folder and returns its path. `out` is closed, and so flushed,
  // when the method returns, before the controller reads the file.
  QString file(const QString& name, const QByteArray& bytes) {
    QFile out(folder.filePath(name));
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return out.fileName();
  }
  // The thread's messages, and the state the send left.
  std::vector<Message> send(AttachmentSource source) {
    // Listening starts before the send and lasts to the end of the method, so the state read for
    // `refusal` is the one this send left.
    const auto state = keepListened(harness.container(), chatAttachmentProvider(team));
    harness.await(harness.container().read(chatAttachmentProvider(team).notifier())->sendAttachment(source, "Ada"));
    // Set anew on every send, to empty when there was no error, so an earlier refusal can't
    // satisfy a later check.
    refusal = state.read().hasError() ? state.read().error()->message() : QString();
    std::vector<Message> messages;
    // This reads the whole thread, not just the message of this send. A message left by an earlier
    // send in the same test would be counted too.
    const platform::docdb::QuerySnapshot stored =
        harness.await(harness.trusted().collection(team.messagesPath()).get());
    for (const auto& doc : stored.docs()) messages.push_back(core::fromData<Message>(doc.data(), doc.id()));
    return messages;
  }

  const MessageThread team = MessageThread::ofTeam("t1");
  QTemporaryDir folder;
  // The video length in seconds that the probe answers; empty means unknown.
  std::optional<double> probed;
  QString refusal;
};

TEST_F(ChatAttachmentControllerTest, LimitsHoldOnTheBytesReadAndNothingIsWritten) {
  // 16,000,000 bytes is over 15MB however the unit is counted, as 15,000,000 or as 15,728,640.
  EXPECT_TRUE(send({AttachmentSource::Kind::image, file("big.jpg", QByteArray(16'000'000, 'x'))}).empty());
  EXPECT_EQ(refusal, "Photos must be under 15MB.");
  // A missing picked file is refused for its size, while the missing photo below is reported as
  // unreadable: the two kinds fail at different checks.
  EXPECT_TRUE(send({AttachmentSource::Kind::pickedFile, folder.filePath("gone.pdf"), "gone.pdf"}).empty());
  EXPECT_EQ(refusal, "Files must have a valid size.");
  EXPECT_TRUE(send({AttachmentSource::Kind::image, folder.filePath("gone.jpg")}).empty());
  EXPECT_EQ(refusal, "That file couldn't be read.") << "a read failure, not a size refusal";
  // Just over the limit: cut down to whole seconds, 60.1 would become 60 and pass.
  probed = 60.1;
  EXPECT_TRUE(send({AttachmentSource::Kind::video, file("long.mp4", "video")}).empty());
  EXPECT_EQ(refusal, "Videos must be 60 seconds or shorter.");

  // Exactly 60 is still accepted, so the limit is inclusive.
  probed = 60.0;
  const std::vector<Message> sent = send({AttachmentSource::Kind::video, file("minute.mp4", "video")});
  // One message in the thread also confirms that none of the four refused sends above left
  // anything behind.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].attachments.front().type, AttachmentType::video);
  EXPECT_EQ(refusal, "");
}

TEST_F(ChatAttachmentControllerTest, APhotoTheCompressorCannotReadGoesAsItsOwnBytes) {
  const std::vector<Message> sent = send({AttachmentSource::Kind::image, file("shot.png", kPng)});
  ASSERT_EQ(sent.size(), 1u);
  const MessageAttachment& photo = sent[0].attachments.front();
  EXPECT_EQ(sent[0].text, "");
  EXPECT_EQ(sent[0].senderName, "Ada");
  // Ready as soon as the send has been awaited: the send covers the upload and the update of the
  // posted message, not only the post.
  EXPECT_EQ(photo.status, AttachmentStatus::ready);
  EXPECT_EQ(photo.sizeBytes, kPng.size());
  EXPECT_EQ(photo.contentType, "image/png");
  EXPECT_TRUE(harness.container().read(chatAttachmentUploadsProvider).isEmpty()) << "landed and removed";
}

TEST_F(ChatAttachmentControllerTest, AFileGoesWithTheTypeOfItsName) {
  // The file on disk is called "x", so both the type and the shown name can only come from
  // `fileName`. The upper-case extension still maps to a type, and the name keeps its case.
  const std::vector<Message> sent = send({AttachmentSource::Kind::pickedFile, file("x", "%PDF"), "Rota.PDF"});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].attachments.front().contentType, "application/pdf");
  EXPECT_EQ(sent[0].attachments.front().fileName, "Rota.PDF");
}

TEST(AttachmentSourceFor, TheChoiceAndTheNameDecideTheKind) {
  using Kind = AttachmentSource::Kind;
  // For a camera choice the choice wins over the name: a photo called shot.mp4 stays an image and
  // a recording called clip.jpg stays a video. Only chooseMedia looks at the extension, ignoring
  // case, and takes a name without one for an image.
  const struct {
    AttachmentChoice choice;
    QString path;
    Kind kind;
  } cases[] = {
      {AttachmentChoice::chooseFile, "/tmp/Rota.PDF", Kind::pickedFile},
      {AttachmentChoice::takePhoto, "/tmp/shot.mp4", Kind::image},
      {AttachmentChoice::recordVideo, "/tmp/clip.jpg", Kind::video},
      {AttachmentChoice::chooseMedia, "/tmp/clip.MOV", Kind::video},
      {AttachmentChoice::chooseMedia, "/tmp/shot.heic", Kind::image},
      {AttachmentChoice::chooseMedia, "/tmp/noextension", Kind::image},
  };
  for (const auto& c : cases) {
    const AttachmentSource source = attachmentSourceFor(c.choice, c.path);
    EXPECT_EQ(source.kind, c.kind) << c.path.toStdString();
    EXPECT_EQ(source.path, c.path);
  }
  // For a picked file the name is the last segment of the path.
  EXPECT_EQ(attachmentSourceFor(AttachmentChoice::chooseFile, "/tmp/Rota.PDF").fileName, "Rota.PDF");
}

// Picks the file it was given, or nothing (the user cancelled).
class GivenPick final : public AttachmentPickers {
 public:
  platform::async::Task<std::optional<QString>> pick(AttachmentChoice choice) override {
    asked.push_back(choice);
    co_return path;
  }
  // Empty until a test sets it, so a pick is a cancelled one by default.
  std::optional<QString> path;
  std::vector<AttachmentChoice> asked;
};

class PickAndSendTest : public ChatAttachmentControllerTest {
 protected:
  // The base is built before `pickers`, so only its address is taken here; nothing may pick until
  // construction is done.
  PickAndSendTest() : ChatAttachmentControllerTest({chatAttachmentPickersProvider.overrideWithValue(&pickers)}) {}

  // Like send, but starts from the picker. It leaves `refusal` alone.
  std::vector<Message> pickAndSend(AttachmentChoice choice) {
    harness.await(harness.container().read(chatAttachmentProvider(team).notifier())->pickAndSend(choice, "Ada"));
    const platform::docdb::QuerySnapshot stored =
        harness.await(harness.trusted().collection(team.messagesPath()).get());
    std::vector<Message> messages;
    for (const auto& doc : stored.docs()) messages.push_back(core::fromData<Message>(doc.data(), doc.id()));
    return messages;
  }

  GivenPick pickers;
};

TEST_F(PickAndSendTest, APickedLibraryVideoIsSentAsAVideoAndACancelledPickSendsNothing) {
  // No path has been given yet, so this pick counts as cancelled.
  EXPECT_TRUE(pickAndSend(AttachmentChoice::chooseMedia).empty());

  probed = 12.0;
  pickers.path = file("clip.MOV", "video");
  const std::vector<Message> sent = pickAndSend(AttachmentChoice::chooseMedia);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].attachments.front().type, AttachmentType::video);
  EXPECT_EQ(sent[0].senderName, "Ada");
  // Both picks reached the picker with the user's choice, the cancelled one included.
  EXPECT_EQ(pickers.asked, (std::vector{AttachmentChoice::chooseMedia, AttachmentChoice::chooseMedia}));
}

// Upload addresses are taken only on this origin, which the file store's is not.
class ElsewhereUploadTest : public ChatAttachmentControllerTest {
 protected:
  ElsewhereUploadTest()
      : ChatAttachmentControllerTest({chatUploadOriginProvider.overrideWithValue(QUrl("https://files.example"))}) {}
};

TEST_F(ElsewhereUploadTest, AnUploadThatFailsLeavesTheMessageUploadingAndItsEntryToRetry) {
  const auto uploads = keepListened(harness.container(), chatAttachmentUploadsProvider);
  const std::vector<Message> sent = send({AttachmentSource::Kind::pickedFile, file("x", "%PDF"), "Rota.pdf"});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(refusal, "") << "an upload's failure is the registry's";
  const MessageAttachment& attachment = sent[0].attachments.front();
  EXPECT_EQ(attachment.status, AttachmentStatus::uploading);
  // The registry's key is the attachment id stored in the message, which is how a posted message
  // finds its upload again.
  ASSERT_TRUE(uploads.read().contains(attachment.id));
  EXPECT_TRUE(uploads.read()[attachment.id].failed);
  EXPECT_TRUE(uploads.read()[attachment.id].retry);
}

}  // namespace
}  // namespace qv::chat::testing

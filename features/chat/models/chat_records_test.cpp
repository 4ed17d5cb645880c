// How the chat's records read and write their stored data.
#include <gtest/gtest.h>

#include <QHash>

#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/chat/models/attachment_choice.h"
#include "features/chat/models/conversation.h"
#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"

namespace qv::chat {
namespace {

namespace docdb = platform::docdb;

// A whole number of seconds, so the comparisons below do not depend on how finely a stored time
// keeps fractions.
const core::DateTime kSent = core::DateTime::fromMicrosecondsSinceEpoch(1'767'603'600'000'000);

// Holds just the sender, the text and the time. An extra entry replaces a field of the same key,
// which is how a test can swap a good createdAt for a wrong one.
docdb::Map storedMessage(docdb::Map extra = {}) {
  docdb::Map data{
      {"senderUid", "u1"}, {"senderName", "Ada"}, {"text", "Hi"}, {"createdAt", *core::timestampToJson(kSent)}};
  for (auto& [key, value] : extra) data.insert_or_assign(key, value);
  return data;
}

// Gives the exception's text, or an empty string when the read succeeds. A test that only needs a
// refusal checks that the result is not empty; one that cares about the wording compares it whole.
QString readFailure(const docdb::Map& data) {
  try {
    core::fromData<Message>(data, "m1");
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
  return {};
}

// The data carries an id of its own to show that the document id passed to fromData wins over it.
TEST(ChatRecordsTest, AMessageWithoutItsOptionalListsReadsEmptyAndUnpinned) {
  const Message message = core::fromData<Message>(storedMessage({{"id", "ignored"}}), "m1");
  EXPECT_EQ(message.id, "m1");
  EXPECT_TRUE(message.reactions.empty());
  EXPECT_TRUE(message.attachments.isEmpty());
  EXPECT_TRUE(message.mentionedUids.isEmpty());
  EXPECT_FALSE(message.pinned);
  EXPECT_FALSE(message.linkPreview.has_value());
  EXPECT_EQ(message.createdAt, kSent);
}

// A fraction stored for a whole-number field is cut, not rounded: 640.7 reads as 640. A whole
// number stored for a fractional field is accepted as it is, so 12 reads as 12.0.
TEST(ChatRecordsTest, AttachmentsReadTheirNumbersAndStatusByTheStoredRules) {
  const docdb::Map attachment{{"id", "a1"}, {"type", "video"}, {"width", 640.7}, {"durationSeconds", 12}};
  const Message message = core::fromData<Message>(storedMessage({{"attachments", docdb::Array{attachment}}}), "m1");
  ASSERT_EQ(message.attachments.size(), 1);
  EXPECT_EQ(message.attachments[0].status, AttachmentStatus::uploading) << "no status yet";
  EXPECT_EQ(message.attachments[0].width, 640);
  EXPECT_EQ(message.attachments[0].durationSeconds, 12.0);
  EXPECT_EQ(message.attachments[0].type, AttachmentType::video);

  // An absent status and an unknown one are different cases: the first reads as uploading, the
  // second fails the whole message. Each variant starts from a fresh copy, so only one thing is
  // wrong at a time.
  docdb::Map unknown = attachment;
  unknown.insert_or_assign("status", "lost");
  EXPECT_EQ(readFailure(storedMessage({{"attachments", docdb::Array{unknown}}})),
            "`lost` is not one of the supported values: uploading, processing, ready, failed");
  // The type has no fallback when absent, although the struct's member starts as image; that
  // initial value must not hide a missing type.
  docdb::Map untyped = attachment;
  untyped.erase("type");
  EXPECT_EQ(readFailure(storedMessage({{"attachments", docdb::Array{untyped}}})),
            "A value must be provided. Supported values: image, video, file");
}

TEST(ChatRecordsTest, ALinkPreviewIsReadOnlyWhenPresentAndWhole) {
  EXPECT_FALSE(core::fromData<Message>(storedMessage({{"linkPreview", nullptr}}), "m1").linkPreview.has_value());
  // The address is the preview's one field that is not optional, so a map with only a title is
  // refused, whereas a null preview just reads as none.
  EXPECT_FALSE(readFailure(storedMessage({{"linkPreview", docdb::Map{{"title", "No address"}}}})).isEmpty());
  EXPECT_FALSE(readFailure(storedMessage({{"reactions", docdb::Map{{"👍", "u1"}}}})).isEmpty()) << "not a list";
  EXPECT_FALSE(readFailure(storedMessage({{"createdAt", "yesterday"}})).isEmpty());
}

// The id is the record's key and lives in the document's path, not in its data. It therefore has
// to be handed to fromData again for the round trip to come out equal.
TEST(ChatRecordsTest, WritingAMessageKeepsItsNullsAndLeavesItsIdOut) {
  const Message message{.id = "m1", .senderUid = "u1", .senderName = "Ada", .text = "Hi", .createdAt = kSent};
  const docdb::Map data = core::toData(message);
  EXPECT_FALSE(data.contains("id"));
  for (const char* key : {"editedAt", "linkPreview", "lineupCard", "replyToMessageId"}) {
    // Asserted first, so the test stops here with the key's name instead of looking up a key that
    // is not there.
    ASSERT_TRUE(data.contains(key)) << key;
    EXPECT_TRUE(data.at(key).isNull()) << key;
  }
  EXPECT_EQ(core::fromData<Message>(data, "m1"), message);
}

TEST(ChatRecordsTest, AConversationsReadMarksMustHoldFlagsAndTimes) {
  // The participant lists and isGroup are left out on purpose: the conversation still reads, with
  // isGroup false.
  docdb::Map data{{"createdBy", "u1"},
                  {"createdAt", *core::timestampToJson(kSent)},
                  {"participantsSeen", docdb::Map{{"u1", true}}},
                  {"lastReadAt", docdb::Map{{"u1", *core::timestampToJson(kSent)}}}};
  const Conversation conversation = core::fromData<Conversation>(data, "c1");
  EXPECT_EQ(conversation.participantsSeen, (std::map<QString, bool>{{"u1", true}}));
  EXPECT_EQ(conversation.lastReadAt.at("u1"), kSent);
  EXPECT_FALSE(conversation.isGroup);
  // The text "yes" is not converted to a flag; one wrong value inside the map makes the whole read
  // throw.
  data.insert_or_assign("participantsSeen", docdb::Map{{"u1", "yes"}});
  EXPECT_THROW(core::fromData<Conversation>(data, "c1"), std::exception);
}

TEST(ChatRecordsTest, ThreadsAreEqualByKindAndIdAndPrintBoth) {
  EXPECT_EQ(MessageThread::ofTeam("t1"), MessageThread::ofTeam("t1"));
  EXPECT_NE(MessageThread::ofTeam("t1"), MessageThread::ofConversation("t1"));
  // Unequal values may in general share a hash. This expectation pins that the kind goes into it,
  // so a team and a conversation with the same id do not land on one hash.
  EXPECT_NE(qHash(MessageThread::ofTeam("t1")), qHash(MessageThread::ofConversation("t1")));
  EXPECT_EQ(MessageThread::ofTeam("t1").toString(), "MessageThread(team, t1)");
  EXPECT_EQ(MessageThread::ofConversation("c1").messagesPath(), "conversations/c1/messages");
  EXPECT_EQ(MessageThread::ofTeam("t1").teamId(), "t1");
  EXPECT_FALSE(MessageThread::ofTeam("t1").conversationId().has_value());
  EXPECT_EQ(core::printEnum(AttachmentStatus::ready), "AttachmentStatus.ready");
  EXPECT_EQ(core::printEnum(AttachmentChoice::chooseMedia), "AttachmentChoice.chooseMedia");
}

}  // namespace
}  // namespace qv::chat

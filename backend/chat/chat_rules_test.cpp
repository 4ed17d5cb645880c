// The chat's access rules against a hostile client: one case per rule.
#include <gtest/gtest.h>

#include "backend/chat/chat_fixture.h"
#include "core/records/timestamp_converter.h"
#include "features/chat/models/chat_limits.h"
#include "platform/docdb/database.h"

namespace qv::chat::testing {
namespace {

using platform::testing::codeOf;

// Runs client reads and writes as signed-in people against the rules, and compares the resulting
// code, "ok" or "permission-denied", with what each rule promises. The constructor lays down two
// conversations and a message of bob's in team t1, and each test then signs in whoever it wants to
// try. The caller is shared state in the harness: a signIn holds until the next one, so the order
// of sign-ins and expectations within a test matters. Refused attempts leave the data as it was,
// so a later step in the same test can build on the stored documents.
class ChatRulesTest : public ChatFixture {
 protected:
  // Leaves bob signed in, since post signs in the sender, so a test signs in its own caller before
  // its first expectation.
  ChatRulesTest() {
    // ada and bob talk directly; ada, bob and dee are a group.
    seed.set("conversations/c1", conversation({uid("ada"), uid("bob")}, false));
    seed.set("conversations/g1", conversation({uid("ada"), uid("bob"), uid("dee")}, true));
    // Goes through the create rule like a real post. Its text is short enough to be its own
    // snippet, which the reply tests quote word for word.
    bobsMessage = post("t1", "bob", messageBy("bob", "Kit in the van"));
  }

  // The stored shape has to convert to a Conversation, because mayUpdateConversation refuses when
  // the document before the change doesn't. It writes no `participants` list, so participantName
  // finds nobody here and a sender's name in a conversation is checked against the account's
  // displayName. Both read-mark maps start empty, so a first mark adds an entry.
  docdb::Map conversation(docdb::Array uids, bool group) {
    return {{"participantUids", std::move(uids)},
            {"isGroup", group},
            {"groupName", group ? docdb::Value("Carpool") : docdb::Value(nullptr)},
            {"participantsSeen", docdb::Map{}},
            {"lastReadAt", docdb::Map{}},
            {"createdBy", uid("ada")},
            {"createdAt", teams::testing::stamp(seed.now())}};
  }
  // Posts as that person into the team's chat, past nothing: through the rules.
  QString post(const QString& teamId, const char* name, const Message& message) {
    // The sign-in outlasts the call: whoever posts stays the caller afterwards.
    harness.signIn(QString::fromLatin1(name));
    return ChatFixture::post(MessageThread::ofTeam(teamId), message);
  }
  // A fresh id for each call makes the write a create, judged by isOwnNewMessage. Reusing an id
  // would turn it into an update, which answers to mayUpdateMessage instead.
  QString newMessageCode(const QString& collection, const Message& message) {
    return writeCode(collection + "/" + docdb::generateDocumentId(), core::toData(message));
  }
  QString readCode(const QString& path) {
    return codeOf([&] { harness.await(harness.database().doc(path).get()); });
  }
  // Asks for the whole collection without a filter, so the list rule answers rather than the rule
  // for one document.
  QString listCode(const QString& path) {
    return codeOf([&] { harness.await(harness.database().collection(path).get()); });
  }

  // The bare document id of bob's message in t1, not its path.
  QString bobsMessage;
};

TEST_F(ChatRulesTest, ATeamsMessagesTypingAndUnreadMarksAreItsMembersAlone) {
  harness.signIn("cy");
  ChatFixture::post(MessageThread::ofTeam("t1"), messageBy("cy", "Warm-up at six"));
  const QString message = "teams/t1/messages/" + bobsMessage;
  // Neither is on t1. Dee shares the group g1 with ada and bob, which must give her nothing in
  // their team.
  for (const char* outsider : {"eve", "dee"}) {
    harness.signIn(outsider);
    const QString own = uids[QString::fromLatin1(outsider)];
    EXPECT_EQ(readCode(message), "permission-denied") << outsider;
    EXPECT_EQ(listCode("teams/t1/messages"), "permission-denied") << outsider;
    EXPECT_EQ(listCode("teams/t1/typing"), "permission-denied") << outsider;
    EXPECT_EQ(newMessageCode("teams/t1/messages", messageBy(outsider, "Spam")), "permission-denied") << outsider;
    EXPECT_EQ(writeCode("teams/t1/typing/" + own, {{"uid", own}, {"updatedAt", teams::testing::stamp(seed.now())}}),
              "permission-denied")
        << outsider;
    // addChatRules has no rule for the unread path, so this checks the answer of the server's
    // rules as a whole.
    EXPECT_EQ(writeCode("teams/t1/unread/" + own, {{"chat", false}}), "permission-denied") << outsider;
  }
  harness.signOut();
  EXPECT_EQ(listCode("teams/t1/messages"), "permission-denied");
  harness.signIn("bob");
  EXPECT_EQ(readCode(message), "ok");
  EXPECT_EQ(listCode("teams/t1/messages"), "ok");
  // Bob is a member and reads the messages, yet unread marks are narrower: one member's are closed
  // to another.
  EXPECT_EQ(readCode("teams/t1/unread/" + uid("ada")), "permission-denied") << "another member's marks";
}

TEST_F(ChatRulesTest, AMessageIsPostedWholeAsItsSenderWithinTheLimits) {
  harness.signIn("bob");
  Message attachment = messageBy("bob", "");
  // The status is left at its default, which has to be uploading for isNewAttachment to accept it.
  // The message has no text at all, which an attachment makes no worse: an empty text fits.
  attachment.attachments = {MessageAttachment{.id = "a1", .type = AttachmentType::file, .fileName = "rota.pdf"}};
  EXPECT_EQ(newMessageCode("teams/t1/messages", attachment), "ok");
  EXPECT_EQ(newMessageCode("teams/t1/messages", messageBy("bob", QString(2000, 'x'))), "ok");
  // Characters as a person sees them, as the composer counts: 2,000 flags of two code points each.
  const QString flag = QString::fromUtf8("\U0001F1F3\U0001F1F4");
  // Each flag is two code points and four UTF-16 units, so 2,000 flags are 8,000 units and still
  // 2,000 characters. Counting units against the character limit would refuse this; one more flag
  // is over.
  EXPECT_EQ(newMessageCode("teams/t1/messages", messageBy("bob", flag.repeated(2000))), "ok");
  EXPECT_EQ(newMessageCode("teams/t1/messages", messageBy("bob", flag.repeated(2001))), "permission-denied");
  // The reverse case: a single visible character, but kMaxMessageTextUnits + 1 units. The
  // character count alone would let it through, so the second bound on units has to refuse it.
  EXPECT_EQ(newMessageCode("teams/t1/messages", messageBy("bob", "a" + QString(kMaxMessageTextUnits, QChar(0x301)))),
            "permission-denied")
      << "one character of endless combining marks";
  // The same card is sent three times below, by bob, cy and ada, so that only the sender's role
  // and the thread decide the answer.
  Message lineup = messageBy("bob", "Lines");
  lineup.lineupCard = LineupCard{.eventId = "e1", .seasonId = "s1", .header = "LINES", .rows = {{"L1", "Ada · Bob"}}};
  EXPECT_EQ(newMessageCode("teams/t1/messages", lineup), "permission-denied") << "a player shares no lineup";

  struct Case {
    const char* what;
    std::function<void(Message&)> change;
  };
  // Each change spoils one aspect of a message that would otherwise pass, so a case that comes
  // back "ok" points at the one check that gave way.
  const std::vector<Case> refused{
      {"as someone else", [&](Message& m) { m.senderUid = uid("ada"); }},
      {"pinned", [](Message& m) { m.pinned = true; }},
      {"edited", [&](Message& m) { m.editedAt = seed.now(); }},
      {"with reactions",
       [&](Message& m) {
         m.reactions = {{"👍", {uid("ada")}}};
       }},
      {"with a link preview", [](Message& m) { m.linkPreview = LinkPreview{.url = "https://elsewhere.example"}; }},
      {"too long", [](Message& m) { m.text = QString(2001, 'x'); }},
      {"an attachment with an address",
       [](Message& m) {
         m.attachments = {MessageAttachment{.id = "a1", .type = AttachmentType::image, .url = "https://x.example"}};
       }},
      {"an attachment already ready",
       [](Message& m) {
         m.attachments = {
             MessageAttachment{.id = "a1", .type = AttachmentType::image, .status = AttachmentStatus::ready}};
       }},
  };
  for (const Case& c : refused) {
    // Built anew for each case, so changes don't pile up.
    Message message = messageBy("bob", "Hi");
    c.change(message);
    EXPECT_EQ(newMessageCode("teams/t1/messages", message), "permission-denied") << c.what;
  }
  // readAs catches what fromData throws, so a document that doesn't convert ends as an ordinary
  // refusal and not as a server error.
  EXPECT_EQ(writeCode("teams/t1/messages/m1", {{"senderUid", uid("bob")}, {"text", 42}}), "permission-denied")
      << "junk";
  harness.signIn("cy");
  Message cysLineup = lineup;
  cysLineup.senderUid = uid("cy");
  cysLineup.senderName = "Cy";
  EXPECT_EQ(newMessageCode("teams/t1/messages", cysLineup), "ok") << "the staff share lineups";
  harness.signIn("ada");
  // Ada manages t1, but a team role counts for nothing in a conversation. The card is checked
  // before the sender's name, so it is the card that is refused.
  Message adasLineup = lineup;
  adasLineup.senderUid = uid("ada");
  adasLineup.senderName = "Ada";
  EXPECT_EQ(newMessageCode("conversations/c1/messages", adasLineup), "permission-denied")
      << "a lineup card outside a team";
}

// What the server knows, a message must carry as it is: who wrote it under
// which name, when, what it quotes and whom it mentions.
TEST_F(ChatRulesTest, AMessageCarriesWhatTheServerKnows) {
  harness.signIn("bob");
  // The text needs "@Ada" because mentionsNamedPeople looks for "@" followed by the name in ada's
  // member document.
  Message reply = messageBy("bob", "Sure @Ada");
  reply.replyToMessageId = bobsMessage;
  reply.replyToSenderName = "Bob";
  reply.replyToText = "Kit in the van";
  reply.mentionedUids = {uid("ada")};
  EXPECT_EQ(newMessageCode("teams/t1/messages", reply), "ok") << "a true reply and mention";
  EXPECT_EQ(newMessageCode("teams/t1/messages", messageBy("bob", "Two minutes off", 120)), "ok") << "a drifting clock";

  struct Case {
    const char* what;
    std::function<void(Message&)> change;
  };
  // The forged quotes start from the true reply and falsify one field, so the rest still matches
  // the stored message. In the mention cases, cy is on the team but "Hi" lacks "@Cy"; eve is in
  // the text but has no member document; and cy named twice fails on the second uid though the
  // text fits.
  const std::vector<Case> refused{
      {"under another member's name", [](Message& m) { m.senderName = "Ada"; }},
      {"ten years ahead", [&](Message& m) { m.createdAt = seed.now().addDays(3650); }},
      {"far back", [&](Message& m) { m.createdAt = seed.now().addDays(-30); }},
      {"a forged quote", [&](Message& m) { m = reply, m.replyToText = "I never said this"; }},
      {"a forged quoted sender", [&](Message& m) { m = reply, m.replyToSenderName = "Ada"; }},
      {"a quote of nothing", [&](Message& m) { m = reply, m.replyToMessageId = "nothing"; }},
      {"a quote without a reply", [](Message& m) { m.replyToText = "Made up"; }},
      {"a mention not in the text", [&](Message& m) { m.mentionedUids = {uid("cy")}; }},
      {"a mention of an outsider", [&](Message& m) { m.text = "@Eve", m.mentionedUids = {uid("eve")}; }},
      {"one mention twice",
       [&](Message& m) {
         m.text = "@Cy", m.mentionedUids = {uid("cy"), uid("cy")};
       }},
  };
  for (const Case& c : refused) {
    Message message = messageBy("bob", "Hi");
    c.change(message);
    EXPECT_EQ(newMessageCode("teams/t1/messages", message), "permission-denied") << c.what;
  }
  Message forged = messageBy("bob", "Ride?");
  forged.senderName = "Ada";
  EXPECT_EQ(newMessageCode("conversations/c1/messages", forged), "permission-denied") << "a conversation too";
  EXPECT_EQ(newMessageCode("conversations/c1/messages", messageBy("bob", "Ride?")), "ok");
}

TEST_F(ChatRulesTest, AnEditStampsItsTime) {
  const QString message = "teams/t1/messages/" + bobsMessage;
  harness.signIn("bob");
  // The text is allowed only with a fresh editedAt in the resulting document, and bob's message
  // has none yet.
  EXPECT_EQ(updateCode(message, {{"text", "Kit in the car"}}), "permission-denied") << "no edit time";
  EXPECT_EQ(
      updateCode(message, {{"text", "Kit in the car"}, {"editedAt", teams::testing::stamp(seed.now().addDays(-1))}}),
      "permission-denied")
      << "an edit time long past";
  EXPECT_EQ(updateCode(message, {{"text", "Kit in the car"}, {"editedAt", docdb::FieldValue::serverTimestamp()}}),
            "ok");
  // Ages the stored editedAt. An update is judged on the document as it would become, so a
  // text-only edit carries the old stamp along; without this hour that stamp would still count as
  // near the request.
  harness.advance(std::chrono::hours(1));
  EXPECT_EQ(updateCode(message, {{"editedAt", nullptr}}), "permission-denied") << "clearing the edit";
  EXPECT_EQ(updateCode(message, {{"text", "Kit in the bus"}}), "permission-denied") << "keeping an old edit time";
}

TEST_F(ChatRulesTest, TypingIsMarkedNowAndALeaverDeletesNothing) {
  harness.signIn("bob");
  const QString typing = "teams/t1/typing/" + uid("bob");
  EXPECT_EQ(writeCode(typing, {{"uid", uid("bob")}, {"updatedAt", teams::testing::stamp(seed.now().addDays(365))}}),
            "permission-denied")
      << "typing forever";
  EXPECT_EQ(writeCode(typing, {{"uid", uid("bob")}, {"updatedAt", docdb::FieldValue::serverTimestamp()}}), "ok");

  // Removes the membership but not the sign-in or the message: bob is still its stored sender, so
  // only the isTeamMember check refuses him.
  harness.await(harness.trusted().doc("teams/t1/members/" + uid("bob")).deleteDocument());
  EXPECT_EQ(codeOf([&] { harness.await(harness.database().doc("teams/t1/messages/" + bobsMessage).deleteDocument()); }),
            "permission-denied")
      << "bob left the team";
}

TEST_F(ChatRulesTest, OnlyTheSenderEditsAndTheStaffPinInATeam) {
  const QString message = "teams/t1/messages/" + bobsMessage;
  harness.signIn("ada");
  EXPECT_EQ(updateCode(message, {{"text", "Rewritten by the admin"}}), "permission-denied");
  // mayUpdateMessage grants senderName to nobody, not even a manager, and one refused key refuses
  // the whole update.
  EXPECT_EQ(updateCode(message, {{"attachments", docdb::Array{}}, {"senderName", "Ada"}}), "permission-denied");
  harness.signIn("bob");
  // It is bob's own message, but being the sender gives no right to the pin.
  EXPECT_EQ(updateCode(message, {{"pinned", true}}), "permission-denied") << "a player";
  EXPECT_EQ(updateCode(message, {{"text", QString(2001, 'y')}}), "permission-denied") << "too long";
  EXPECT_EQ(updateCode(message, {{"text", "Kit in the car"}, {"editedAt", teams::testing::stamp(seed.now())}}), "ok");
  harness.signIn("cy");
  EXPECT_EQ(updateCode(message, {{"pinned", true}}), "ok") << "a captain";
  harness.signIn("dee");
  EXPECT_EQ(updateCode(message, {{"pinned", false}}), "permission-denied") << "another team";
}

TEST_F(ChatRulesTest, AReactionChangesOnlyTheCallersOwnUid) {
  const QString message = "teams/t1/messages/" + bobsMessage;
  harness.signIn("ada");
  // A field path makes the emoji one key inside `reactions`, so an update replaces that emoji's
  // list and leaves the others alone.
  const auto reaction = [](const char* emoji) { return docdb::FieldPath{"reactions", QString::fromUtf8(emoji)}; };
  EXPECT_EQ(updateCode(message, {{reaction("👍"), docdb::Array{uid("ada")}}}), "ok");
  // With ada's uid taken out, the list goes from empty to bob alone, so others' reactions differ.
  // In the next attempt both sides are empty without her, and it is her count of two that fails.
  EXPECT_EQ(updateCode(message, {{reaction("🔥"), docdb::Array{uid("bob")}}}), "permission-denied") << "for bob";
  EXPECT_EQ(updateCode(message, {{reaction("🔥"), docdb::Array{uid("ada"), uid("ada")}}}), "permission-denied");
  const docdb::FieldPath tooLong{"reactions", QString(33, 'x')};
  EXPECT_EQ(updateCode(message, {{tooLong, docdb::Array{uid("ada")}}}), "permission-denied") << "too long";
  harness.signIn("bob");
  EXPECT_EQ(updateCode(message, {{reaction("👍"), docdb::Array{}}}), "permission-denied") << "removing ada's";
  // Without bob, the list is ada alone both before and after, and bob appears once, so this
  // passes.
  EXPECT_EQ(updateCode(message, {{reaction("👍"), docdb::Array{uid("ada"), uid("bob")}}}), "ok");
}

TEST_F(ChatRulesTest, AMessageIsDeletedByItsSenderOrAManager) {
  const QString cys = post("t1", "cy", messageBy("cy", "Running late"));
  const auto deleteCode = [&](const QString& id) {
    return codeOf([&] { harness.await(harness.database().doc("teams/t1/messages/" + id).deleteDocument()); });
  };
  harness.signIn("cy");
  // Cy's staff role is enough to pin but not to delete another's message. The refusals come before
  // ada's delete, which uses up bob's message.
  EXPECT_EQ(deleteCode(bobsMessage), "permission-denied") << "a captain is no manager";
  harness.signIn("bob");
  EXPECT_EQ(deleteCode(cys), "permission-denied");
  harness.signIn("ada");
  EXPECT_EQ(deleteCode(bobsMessage), "ok");
  harness.signIn("cy");
  EXPECT_EQ(deleteCode(cys), "ok");
}

TEST_F(ChatRulesTest, ATypingDocumentIsItsOwnMembers) {
  harness.signIn("bob");
  const docdb::Value now = teams::testing::stamp(seed.now());
  // The uid in the path and the one in the document must both be the caller's: this write fails on
  // the path, the next on the document.
  EXPECT_EQ(writeCode("teams/t1/typing/" + uid("ada"), {{"uid", uid("ada")}, {"updatedAt", now}}), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1/typing/" + uid("bob"), {{"uid", uid("ada")}, {"updatedAt", now}}), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1/typing/" + uid("bob"),
                      {{"uid", uid("bob")}, {"displayName", QString(121, 'b')}, {"updatedAt", now}}),
            "permission-denied");
  EXPECT_EQ(
      writeCode("teams/t1/typing/" + uid("bob"), {{"uid", uid("bob")}, {"displayName", "Bob"}, {"updatedAt", now}}),
      "ok");
  harness.signIn("ada");
  // Unlike a message, a typing document has no exception for managers.
  EXPECT_EQ(codeOf([&] { harness.await(harness.database().doc("teams/t1/typing/" + uid("bob")).deleteDocument()); }),
            "permission-denied");
  EXPECT_EQ(listCode("teams/t1/typing"), "ok");
}

TEST_F(ChatRulesTest, AConversationAndItsMessagesAreItsParticipantsAlone) {
  harness.signIn("bob");
  // Named with its base class because this fixture's own post hides it and writes only to teams.
  // It posts as bob, signed in just above.
  const QString bobs = ChatFixture::post(MessageThread::ofConversation("c1"), messageBy("bob", "Ride?"));
  harness.signIn("eve");
  EXPECT_EQ(readCode("conversations/c1"), "permission-denied");
  EXPECT_EQ(listCode("conversations/c1/messages"), "permission-denied");
  EXPECT_EQ(listCode("conversations/c1/typing"), "permission-denied");
  EXPECT_EQ(readCode("conversations/c1/messages/" + bobs), "permission-denied");
  EXPECT_EQ(newMessageCode("conversations/c1/messages", messageBy("eve", "Hello")), "permission-denied");
  // Eve lists herself as a participant, which doesn't help: the rules have no create for a
  // conversation.
  EXPECT_EQ(writeCode("conversations/c2", conversation({uid("eve"), uid("bob")}, false)), "permission-denied")
      << "only the backend creates conversations";
  // A list runs, and shows none of theirs.
  const auto mine = harness.await(harness.database()
                                      .collection("conversations")
                                      .where("participantUids", docdb::FilterOp::ArrayContains, uid("bob"))
                                      .get());
  // Both c1 and g1 match the filter, but isStoredParticipant is asked of each document and eve is
  // in neither, so the result is empty instead of refused.
  EXPECT_TRUE(mine.empty());

  harness.signIn("ada");
  EXPECT_EQ(readCode("conversations/c1"), "ok");
  EXPECT_EQ(updateCode("conversations/c1/messages/" + bobs, {{"pinned", true}}), "ok") << "any participant pins";
  EXPECT_EQ(updateCode("conversations/c1/messages/" + bobs, {{"text", "Edited by ada"}}), "permission-denied");
  EXPECT_EQ(
      codeOf([&] { harness.await(harness.database().doc("conversations/c1/messages/" + bobs).deleteDocument()); }),
      "permission-denied")
      << "no managers in a conversation";
}

TEST_F(ChatRulesTest, AParticipantChangesOnlyTheirOwnReadMarksAndAGroupsName) {
  harness.signIn("bob");
  const docdb::Value now = docdb::FieldValue::serverTimestamp();
  // Two keys change in one update and each is judged alone: the mark must be a true Boolean, the
  // read time a timestamp.
  EXPECT_EQ(updateCode("conversations/c1", {{docdb::FieldPath{"participantsSeen", uid("bob")}, true},
                                            {docdb::FieldPath{"lastReadAt", uid("bob")}, now}}),
            "ok");
  // Leaving out bob's entry, the map goes from empty to one holding ada, so changesOwnEntryOnly
  // refuses.
  EXPECT_EQ(updateCode("conversations/c1", {{docdb::FieldPath{"participantsSeen", uid("ada")}, true}}),
            "permission-denied");
  EXPECT_EQ(updateCode("conversations/c1", {{docdb::FieldPath{"lastReadAt", uid("ada")}, now}}), "permission-denied");
  EXPECT_EQ(updateCode("conversations/c1", {{docdb::FieldPath{"participantsSeen", uid("bob")}, "yes"}}),
            "permission-denied");
  EXPECT_EQ(updateCode("conversations/c1", {{"lastMessage", "Forged"}}), "permission-denied");
  EXPECT_EQ(updateCode("conversations/c1", {{"participantUids", docdb::Array{uid("bob"), uid("eve")}}}),
            "permission-denied");
  // The name itself would do; c1 is refused because its stored isGroup is false.
  EXPECT_EQ(updateCode("conversations/c1", {{"groupName", "Not a group"}}), "permission-denied");
  EXPECT_EQ(updateCode("conversations/g1", {{"groupName", QString(51, 'g')}}), "permission-denied");
  EXPECT_EQ(updateCode("conversations/g1", {{"groupName", "Sunday carpool"}}), "ok");
  harness.signIn("eve");
  // The entry is eve's own, but mayUpdateConversation first asks whether the stored conversation
  // lists the caller.
  EXPECT_EQ(updateCode("conversations/g1", {{docdb::FieldPath{"participantsSeen", uid("eve")}, true}}),
            "permission-denied");
}

}  // namespace
}  // namespace qv::chat::testing

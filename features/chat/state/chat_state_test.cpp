// The chat's providers and controllers against the in-memory database and
// the chat's server side.
#include <gtest/gtest.h>

#include "backend/chat/chat_fixture.h"
#include "core/services/preferences_service.h"
#include "features/chat/state/conversation_providers.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/state/message_providers.h"
#include "features/chat/state/message_search.h"
#include "features/chat/state/seen_ids.h"
#include "features/teams/state/team_unread_provider.h"
#include "platform/docdb/database.h"
#include "platform/state/container.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::chat::testing {
namespace {

using platform::testing::keepListened;
using platform::testing::settledData;

// Shared helpers for tests that drive a controller and then check both its state and the stored
// documents.
class ChatStateTest : public ChatFixture {
 protected:
  template <class P>
  auto controller(const P& provider) {
    return harness.container().read(provider.notifier());
  }
  // An absent list gives no texts, the same as an empty one. A plain vector converts to the
  // optional, so provider results can be passed directly.
  QStringList textsOf(const std::optional<std::vector<Message>>& messages) {
    QStringList texts;
    for (const Message& message : messages.value_or(std::vector<Message>{})) texts << message.text;
    return texts;
  }
};

TEST_F(ChatStateTest, MarkingATeamThreadReadClearsItsChatFlagAndStampsTheMember) {
  // The polls flag is there to show that reading the chat leaves other areas unread.
  seed.set("teams/t1/unread/" + uid("ada"), {{"chat", true}, {"polls", true}});
  const auto actions = keepListened(harness.container(), messageActionsProvider(MessageThread::ofTeam("t1")));
  harness.await(controller(messageActionsProvider(MessageThread::ofTeam("t1")))->markRead());
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid("ada")).data(), (docdb::Map{{"chat", false}, {"polls", true}}));
  EXPECT_EQ(seed.get("teams/t1/members/" + uid("ada")).data().at("chatLastReadAt"), teams::testing::stamp(seed.now()));
  // The printed form includes the thread's own, so two threads' providers can be told apart by it.
  EXPECT_EQ(messageActionsProvider(MessageThread::ofTeam("t1")).toString(),
            "messageActionsProvider(MessageThread(team, t1))");
}

TEST_F(ChatStateTest, AReadMarkThatFailsIsOnlyLogged) {
  // No such conversation exists, so the write behind the read mark has something to fail on.
  const MessageThread gone = MessageThread::ofConversation("gone");
  const auto actions = keepListened(harness.container(), messageActionsProvider(gone));
  harness.await(controller(messageActionsProvider(gone))->markRead());
  ASSERT_EQ(warnings().size(), 1);
  EXPECT_TRUE(warnings()[0].startsWith("Could not mark MessageThread(conversation, gone) read"))
      << warnings()[0].toStdString();
  // Other actions hold their error in the state; a failed read mark doesn't, so it can't show up
  // as an error to the user.
  EXPECT_TRUE(actions.read().hasValue()) << "the state stays as it was";

  harness.signOut();
  harness.await(controller(messageActionsProvider(gone))->markRead());
  // Still the one warning from before: when signed out, the mark neither writes nor logs.
  EXPECT_EQ(warnings().size(), 1) << "nothing without a signed-in user";
}

TEST_F(ChatStateTest, MessageablePeopleAreEachPersonOnceWithTheirTeamsSortedByName) {
  // Bob is now on both teams under different names, which must merge into one person.
  seed.member("t2", uid("bob"), "player", {{"displayName", "Bobby"}});
  seed.member("t2", "nameless", "player");
  // The order of teamIds matters: Otters (t1) comes before Herons (t2) in Bob's teams, and the
  // name from t2 is the one kept.
  seed.user(uid("ada"), {{"displayName", "Ada"}, {"teamIds", docdb::Array{"t1", "t2"}}});
  const std::vector<MessageablePerson> people = settledData(harness, messageablePeopleProvider);
  // Four people from two teams: Bob is counted once, and Ada is not listed among the people she
  // can message.
  ASSERT_EQ(people.size(), 4u);
  // A person without a name is kept and sorts before the named ones.
  EXPECT_EQ(people[0], (MessageablePerson{"nameless", std::nullopt, {"Herons"}}));
  EXPECT_EQ(people[1], (MessageablePerson{uid("bob"), "Bobby", {"Otters", "Herons"}})) << "the last team's name";
  EXPECT_EQ(people[2].displayName, "Cy");
  EXPECT_EQ(people[3].displayName, "Dee");
}

TEST_F(ChatStateTest, ConversationActionsAnswerTheNewIdOrNoneWithTheErrorHeld) {
  const auto actions = keepListened(harness.container(), conversationActionsProvider);
  const std::optional<QString> id =
      harness.await(controller(conversationActionsProvider)->create(std::nullopt, {uid("bob")}));
  ASSERT_TRUE(id.has_value());
  EXPECT_TRUE(seed.get("conversations/" + *id).exists());
  // The refused call answers with no id instead of throwing; the reason has to be read from the
  // state, as below.
  EXPECT_FALSE(harness.await(controller(conversationActionsProvider)->create(std::nullopt, {uid("eve")})).has_value());
  ASSERT_TRUE(actions.read().hasError());
  EXPECT_EQ(platform::testing::errorCode(actions.read().error()->exception), "permission-denied");
}

TEST_F(ChatStateTest, MarkingTheSameIdSeenTwiceWritesOnceAndSetsNeverMix) {
  // Three sets that differ in kind or in team, so a mark that leaked into another would be seen.
  const auto events = keepListened(harness.container(), seenIdsProvider("event", "t1"));
  const auto polls = keepListened(harness.container(), seenIdsProvider("poll", "t1"));
  const auto otherTeam = keepListened(harness.container(), seenIdsProvider("poll", "t2"));
  controller(seenIdsProvider("poll", "t1"))->markSeen("p1");
  const core::PreferencesService prefs = harness.container().read(core::teamPreferences("t1"));
  EXPECT_EQ(prefs.getStringListPreference("poll_seen_ids"), QStringList{"p1"});
  // Changed behind the controller's back: a second mark of p1 must not write.
  prefs.setStringListPreference("poll_seen_ids", {"p1", "p0"});
  controller(seenIdsProvider("poll", "t1"))->markSeen("p1");
  // Had the second mark written, p0 would be gone, as the controller knows only of p1.
  EXPECT_EQ(prefs.getStringListPreference("poll_seen_ids"), (QStringList{"p1", "p0"}));
  controller(seenIdsProvider("poll", "t1"))->markSeen("p2");
  // The state grows from the controller's own list, so p0, put straight into the preferences,
  // doesn't appear in it.
  EXPECT_EQ(polls.read(), (QStringList{"p1", "p2"}));
  EXPECT_TRUE(events.read().isEmpty());
  EXPECT_TRUE(otherTeam.read().isEmpty());
  // The team is part of the stored key, which keeps two teams' sets of one kind apart on the same
  // device.
  EXPECT_EQ(prefs.scopedPreferenceKey("poll_seen_ids"), "team_t1!_poll_seen_ids");
}

TEST_F(ChatStateTest, TheUnreadFlagsKeepOnlyFlags) {
  // Each call settles the provider anew, so the second one sees the document written in between.
  const auto flags = [&] { return settledData(harness, teams::teamUnreadProvider("t1", uid("ada"))); };
  EXPECT_TRUE(flags().isEmpty()) << "no document";
  seed.set("teams/t1/unread/" + uid("ada"), {{"chat", true}, {"polls", "yes"}});
  // The text "yes" is dropped, not taken for true.
  EXPECT_EQ(flags(), (teams::UnreadAreas{{"chat", true}}));
}

TEST_F(ChatStateTest, SearchTrimsSkipsBlanksAndStaysInItsThread) {
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("ada", "Orange bibs tonight"), messageBy("ada", "Blue bibs")});
  // This message matches "orange" as well, so only the limit to one thread can keep it out of the
  // results.
  seedMessages(MessageThread::ofTeam("t2"), {messageBy("ada", "Orange bibs for the Herons")});
  const MessageThread team = MessageThread::ofTeam("t1");
  const auto results = keepListened(harness.container(), messageSearchProvider(team));
  const auto search = controller(messageSearchProvider(team));

  harness.await(search->search("  orange  "));
  // The match ignores case as well as the blanks around the query.
  EXPECT_EQ(textsOf(*results.read().value()), QStringList{"Orange bibs tonight"});

  // A blank query clears without asking: the planned failure stays for the next real search.
  harness.database().faults().failNext("teams/t1/messages", 1, platform::docdb::ErrorCode::Unavailable);
  harness.await(search->search("   "));
  ASSERT_TRUE(results.read().hasValue());
  // The state has a value, but that value is an empty optional: no search is active, which differs
  // from a search that found nothing.
  EXPECT_FALSE(results.read().value()->has_value());
  // This search uses up the one planned failure, proving that the blank query never reached the
  // database.
  harness.await(search->search("bibs"));
  EXPECT_TRUE(results.read().hasError());
  // The same query again succeeds and replaces the error; both messages of the team contain
  // "bibs".
  harness.await(search->search("bibs"));
  EXPECT_EQ(textsOf(*results.read().value()).size(), 2);
  search->clear();
  EXPECT_FALSE(results.read().value()->has_value());
}

TEST_F(ChatStateTest, ThreadProvidersFollowTheirOwnThread) {
  // Each team has one pinned message, so a provider that followed the wrong thread would return
  // the other text.
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("ada", "Pinned", 1).with(&Message::pinned, true)});
  seedMessages(MessageThread::ofTeam("t2"), {messageBy("ada", "Elsewhere", 2).with(&Message::pinned, true)});
  EXPECT_EQ(textsOf(settledData(harness, pinnedMessagesProvider("t1"))), QStringList{"Pinned"});
  EXPECT_EQ(textsOf(settledData(harness, threadPinnedMessagesProvider(MessageThread::ofTeam("t2")))),
            QStringList{"Elsewhere"});
  const auto all = settledData(harness, pinnedMessagesProvider("t1"));
  // The id comes from the stored message, since seeding chose it. With one message in the thread,
  // the window around it holds just that one.
  const auto around = settledData(harness, messagesAroundProvider(MessageThread::ofTeam("t1"), *all.front().id));
  EXPECT_EQ(textsOf(around), QStringList{"Pinned"});
  EXPECT_EQ(messagesAroundProvider(MessageThread::ofTeam("t1"), "m1").toString(),
            "messagesAroundProvider(MessageThread(team, t1), m1)");
}

TEST_F(ChatStateTest, AReactionAddedThenRemovedLeavesItsKeyWithAnEmptyList) {
  const MessageThread team = MessageThread::ofTeam("t1");
  const QString id = post(team, messageBy("ada", "Bibs?"));
  const auto actions = keepListened(harness.container(), messageActionsProvider(team));
  // Reads the stored message afresh each time, so every toggle below is given the reactions as
  // they now stand.
  const auto shown = [&] { return core::fromData<Message>(seed.get("teams/t1/messages/" + id).data(), id); };
  const QString thumbs = QString::fromUtf8("\U0001F44D");
  // The first toggle adds the user's id under the emoji, the second takes it out again.
  harness.await(controller(messageActionsProvider(team))->toggleReaction(shown(), thumbs));
  EXPECT_EQ(shown().reactions.at(thumbs), QList<QString>{uid("ada")});
  harness.await(controller(messageActionsProvider(team))->toggleReaction(shown(), thumbs));
  ASSERT_TRUE(shown().reactions.contains(thumbs)) << "the key stays";
  EXPECT_TRUE(shown().reactions.at(thumbs).isEmpty());
  // Emoji are one path segment whatever they hold.
  harness.await(controller(messageActionsProvider(team))->toggleReaction(shown(), "a.b"));
  EXPECT_EQ(shown().reactions.at("a.b"), QList<QString>{uid("ada")});
  EXPECT_TRUE(actions.read().hasValue());

  // Without a user there is no id to add. The check still works after signing out, as it reads
  // through `seed`.
  harness.signOut();
  harness.await(controller(messageActionsProvider(team))->toggleReaction(shown(), "x"));
  EXPECT_FALSE(shown().reactions.contains("x")) << "nothing while signed out";
}

TEST_F(ChatStateTest, EditsStampTheDevicesTimeAndPinsAndDeletesFollowTheRules) {
  const MessageThread team = MessageThread::ofTeam("t1");
  const QString id = post(team, messageBy("ada", "Kickoff 6"));
  const auto actions = keepListened(harness.container(), messageActionsProvider(team));
  const auto messages = controller(messageActionsProvider(team));
  EXPECT_TRUE(harness.await(messages->editMessage(id, "Kickoff 7")));
  const Message edited = core::fromData<Message>(seed.get("teams/t1/messages/" + id).data(), id);
  EXPECT_EQ(edited.text, "Kickoff 7");
  // The edit time is the device's clock, which here equals the seeded time exactly.
  EXPECT_EQ(edited.editedAt, seed.now());
  EXPECT_TRUE(harness.await(messages->setPinned(id, true)));
  EXPECT_TRUE(core::fromData<Message>(seed.get("teams/t1/messages/" + id).data(), id).pinned);

  harness.signIn("bob");  // a player: no pins, no deleting others' messages
  // False is the whole answer to the caller; the denial itself is held in the state. The pin set
  // by Ada stays.
  EXPECT_FALSE(harness.await(messages->setPinned(id, false)));
  ASSERT_TRUE(actions.read().hasError());
  EXPECT_EQ(platform::testing::errorCode(actions.read().error()->exception), "permission-denied");
  EXPECT_FALSE(harness.await(messages->deleteMessage(id)));
  // Ada wrote the message, so the delete that was refused to Bob goes through for her.
  harness.signIn("ada");
  EXPECT_TRUE(harness.await(messages->deleteMessage(id)));
  EXPECT_FALSE(seed.get("teams/t1/messages/" + id).exists());
}

TEST_F(ChatStateTest, AReportIsStoredForReviewAndOnlyBySomeoneInTheThread) {
  const MessageThread team = MessageThread::ofTeam("t1");
  const QString id = post(team, messageBy("ada", "Spam"));
  harness.signIn("bob");
  const auto actions = keepListened(harness.container(), messageActionsProvider(team));
  EXPECT_TRUE(harness.await(controller(messageActionsProvider(team))->reportMessage(id)));
  // Read through the trusted handle, because signed-in users may not read reports, as the last
  // check shows.
  const auto reports = harness.await(harness.trusted().collection("reports").get()).docs();
  ASSERT_EQ(reports.size(), 1u);
  // Only the message id was passed in: the reporter is the signed-in user and the reported person
  // is the message's author. A team thread leaves conversationId null, but the field is written
  // all the same.
  EXPECT_EQ(reports.front().data(), (docdb::Map{{"reporterUid", uid("bob")},
                                                {"kind", "message"},
                                                {"teamId", "t1"},
                                                {"conversationId", nullptr},
                                                {"messageId", id},
                                                {"reportedUid", uid("ada")},
                                                {"createdAt", teams::testing::stamp(seed.now())}}));

  harness.signIn("dee");  // not on the Otters
  EXPECT_FALSE(harness.await(controller(messageActionsProvider(team))->reportMessage(id)));
  EXPECT_EQ(platform::testing::errorCode(actions.read().error()->exception), "permission-denied");
  // Dee is on the Herons, so membership isn't what stops this one: the message belongs to t1 and
  // is looked up in t2.
  EXPECT_FALSE(harness.await(controller(messageActionsProvider(MessageThread::ofTeam("t2")))->reportMessage(id)))
      << "a message of another thread is not found in this one";
  // Neither refused report was stored, so Bob's is still the only one.
  EXPECT_EQ(harness.await(harness.trusted().collection("reports").get()).docs().size(), 1u);
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(harness.database().collection("reports").get()); }),
            "permission-denied");
}

TEST_F(ChatStateTest, RenamingAGroupWritesItsNameAndAFailureIsHeld) {
  const auto actions = keepListened(harness.container(), conversationActionsProvider);
  // A name and two other people make this a group, unlike the unnamed conversation with one person
  // created in the earlier test.
  const std::optional<QString> id =
      harness.await(controller(conversationActionsProvider)->create(QString("Carpool"), {uid("bob"), uid("cy")}));
  ASSERT_TRUE(id);
  EXPECT_TRUE(harness.await(controller(conversationActionsProvider)->rename(*id, "Vans")));
  EXPECT_EQ(seed.get("conversations/" + *id).data().at("groupName"), docdb::Value("Vans"));
  // Renaming a conversation that doesn't exist answers false and leaves the error in the state; it
  // isn't thrown.
  EXPECT_FALSE(harness.await(controller(conversationActionsProvider)->rename("gone", "Vans")));
  EXPECT_TRUE(actions.read().hasError());
}

}  // namespace
}  // namespace qv::chat::testing

// sendRsvpReminder end to end through the functions client and the push
// gateway.
#include <QEventLoop>

#include "backend/core/send_limits.h"
#include "backend/teams/teams_server_fixture.h"
#include "platform/functions/functions_exception.h"
#include "platform/messaging/push_gateway.h"

namespace qv::backend::teams {
namespace {

// Stands in for a device: it keeps the pushes sent to one token, in order, for the tests to
// inspect.
struct Inbox : platform::messaging::PushReceiver {
  QList<platform::messaging::PushMessage> received;
  void receive(const platform::messaging::PushMessage& message) override { received.append(message); }
};

// A team with one person for each case: ada is the coach who sends, bob a player who has answered,
// cy a player who has not, and dee a captain whose roster entry is manager-only. Each has a push
// token of their own, attached to their own inbox, so a test can tell who was reached.
class RsvpReminderTest : public TeamsServerTest {
 protected:
  RsvpReminderTest() {
    dee = harness.signIn("dee");
    // Signing in dee provides her uid; ada signs in after her so that the tests start with the
    // coach as caller.
    harness.signIn("ada");
    seedTeam("t1", {{ada, "coach"}, {bob, "player"}, {cy, "player"}});
    seed("teams/t1/members/" + dee, {{"uid", dee}, {"role", "captain"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/seasons/s1/rosterEntries/" + dee, {{"uid", dee}, {"managerOnly", true}});
    seed("teams/t1/seasons/s1/events/e1", {{"type", "game"},
                                           {"title", "Otters vs Herons"},
                                           {"startTime", docdb::Timestamp{2000000000, 0}},
                                           {"createdBy", ada},
                                           {"createdAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/seasons/s1/events/e1/rsvps/" + bob, {{"uid", bob}, {"status", "going"}});
    for (const QString& uid : {ada, bob, cy, dee}) {
      seed("users/" + uid, {{"teamIds", docdb::Array{"t1"}}, {"fcmTokens", docdb::Array{"token-" + uid}}});
      // The gateway is given a pointer into the map. std::map does not move its elements when
      // others are added, so the earlier pointers stay valid as the loop goes on.
      platform::messaging::PushGateway::instance().attach("token-" + uid, &inboxes[uid]);
    }
  }
  ~RsvpReminderTest() override {
    // Lets events already queued run while the inboxes still exist. The tokens are then detached
    // before the map is destroyed, so the gateway keeps no pointer to a dead inbox.
    QEventLoop().processEvents();
    for (const auto& entry : inboxes) platform::messaging::PushGateway::instance().detach("token-" + entry.first);
  }
  QVariantMap event(const char* eventId = "e1") { return {{"teamId", "t1"}, {"seasonId", "s1"}, {"eventId", eventId}}; }

  QString dee;
  std::map<QString, Inbox> inboxes;
};

TEST_F(RsvpReminderTest, PlayingMembersWithoutAnAnswerArePushedAndCounted) {
  EXPECT_EQ(call("sendRsvpReminder", event()).value("remindedCount").toInt(), 1);
  // The inboxes are read only after settling, so that pushes still under way have arrived.
  harness.settle();
  EXPECT_TRUE(inboxes[ada].received.isEmpty()) << "the coach sending it, unanswered herself";
  EXPECT_EQ(inboxes[cy].received.size(), 1);
  EXPECT_TRUE(inboxes[bob].received.isEmpty()) << "answered";
  EXPECT_TRUE(inboxes[dee].received.isEmpty()) << "manager-only";
  const platform::messaging::PushMessage& push = inboxes[cy].received.front();
  EXPECT_EQ(push.data.value("teamId"), "t1");
  EXPECT_EQ(push.data.value("type"), "event_reminder") << "the type the app opens the schedule for";
  EXPECT_TRUE(push.notification->body->contains("Otters vs Herons"));

  // cy was the last one without an answer. Once she declines nobody is left, and the call succeeds
  // with a count of 0.
  seed("teams/t1/seasons/s1/events/e1/rsvps/" + cy, {{"uid", cy}, {"status", "notGoing"}});
  EXPECT_EQ(call("sendRsvpReminder", event()).value("remindedCount").toInt(), 0);
}

TEST_F(RsvpReminderTest, OnlyManagersRemindAndOnlyForAnEventThatExists) {
  // Asked as ada, who passes the manager check, so the missing event itself is what gets refused.
  EXPECT_EQ(callCode("sendRsvpReminder", event("gone")), "not-found");
  EXPECT_EQ(callCode("sendRsvpReminder", {{"teamId", "t1"}, {"seasonId", "s1"}}), "invalid-argument");
  harness.signIn("dee");
  EXPECT_EQ(callCode("sendRsvpReminder", event()), "permission-denied") << "a captain";
  harness.signIn("eve");
  EXPECT_EQ(callCode("sendRsvpReminder", event()), "permission-denied");
  harness.settle();
  // None of the refused calls may have pushed to anyone, including those made for an event that
  // exists.
  for (auto& [uid, inbox] : inboxes) EXPECT_TRUE(inbox.received.isEmpty()) << uid.toStdString();
}

TEST_F(RsvpReminderTest, AReminderAboutOneEventGoesAFewTimesAnHour) {
  // Uses up the hour's allowance for this one event, so the next call must be refused.
  for (int i = 0; i < send_limits::kRemindersPerTargetPerHour; ++i)
    EXPECT_EQ(callCode("sendRsvpReminder", event()), "ok") << i;
  try {
    call("sendRsvpReminder", event());
    ADD_FAILURE() << "not refused";
  } catch (const platform::functions::FunctionsException& refused) {
    EXPECT_EQ(refused.code(), "resource-exhausted");
    EXPECT_EQ(refused.message(), "That reminder went out recently. Try again later.");
  }
  harness.settle();
  // Equals the number of accepted calls, which shows that the refused one pushed nothing.
  EXPECT_EQ(inboxes[cy].received.size(), send_limits::kRemindersPerTargetPerHour);
  // One minute past the hour, so the earlier reminders no longer count against the limit.
  harness.advance(std::chrono::minutes(61));
  EXPECT_EQ(callCode("sendRsvpReminder", event()), "ok");
}

}  // namespace
}  // namespace qv::backend::teams

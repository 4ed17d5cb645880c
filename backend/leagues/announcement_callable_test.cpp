// sendOrgAnnouncement end to end: who may send, what it checks, what the
// teams receive and who is pushed.
#include <QEventLoop>

#include "backend/leagues/leagues_server_fixture.h"
#include "platform/messaging/push_gateway.h"

namespace qv::backend::leagues {
namespace {

// Keeps each push delivered to one attached token in the order it arrived, so a test can count
// pushes and read their data.
struct Inbox : platform::messaging::PushReceiver {
  QList<platform::messaging::PushMessage> received;
  void receive(const platform::messaging::PushMessage& message) override { received.append(message); }
};

// Each test starts from a league o1 with two teams, t1 and t2, and a third team, t9, outside it.
// The users overlap on purpose: cy is on both league teams, dee has announcement pushes off and
// eve is only on t9, so double counting, an ignored preference and a wrong team each show up as a
// different failure.
class AnnouncementCallableTest : public LeaguesServerTest {
 protected:
  // People are signed in before the documents that name them are seeded, because the member and
  // user paths are built from the ids that signIn returns.
  AnnouncementCallableTest() {
    dee = harness.signIn("dee");
    seed("teams/t1", {{"name", "Otters"}, {"orgId", "o1"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1, 0}}});
    seed("teams/t2", {{"name", "Herons"}, {"orgId", "o1"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1, 0}}});
    seed("teams/t9", {{"name", "Elsewhere"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1, 0}}});
    // cy plays on t1 (the fixture) and on t2; dee coaches t2 with pushes
    // for announcements off; eve is on a team of no league.
    seed("teams/t2/members/" + cy, {{"uid", cy}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t2/members/" + dee, {{"uid", dee}, {"role", "coach"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    const QString eve = harness.signIn("eve");
    seed("teams/t9/members/" + eve, {{"uid", eve}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    for (const QString& uid : {cy, dee, eve}) {
      docdb::Map user{{"displayName", uid}, {"fcmTokens", docdb::Array{"token-" + uid}}};
      // Only dee gets a stored preference. cy has none, so the push cy receives in the first test
      // also shows that a missing preference counts as on.
      if (uid == dee)
        user.insert_or_assign(QStringLiteral("notificationPreferences"),
                              docdb::Map{{"orgAnnouncementsEnabled", false}});
      seed("users/" + uid, std::move(user));
      // The gateway is handed a pointer into the map. A std::map keeps its entries in place as
      // others are added, so the earlier pointers stay valid through the loop; a container that
      // moves its elements would break this.
      platform::messaging::PushGateway::instance().attach("token-" + uid, &inboxes[uid]);
    }
    // bob has a name but no token: he is here to send, and "Bob" is what the tests expect to find
    // as createdByName.
    seed("users/" + bob, {{"displayName", "Bob"}});
  }
  // The gateway is a process-wide instance that outlives each test, while the inboxes die with
  // this object. Waiting events run while the inboxes still exist, then every token is detached so
  // that a later push cannot reach a destroyed inbox.
  ~AnnouncementCallableTest() override {
    QEventLoop().processEvents();
    for (const auto& entry : inboxes) platform::messaging::PushGateway::instance().detach("token-" + entry.first);
  }
  // Leaves the named user signed in afterwards, so a direct call that follows runs as that user.
  QVariantMap send(const QString& name, QVariantMap data) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable("sendOrgAnnouncement").call(std::move(data)));
  }
  // The defaults pass every check on the text, so a test that changes one argument is refused for
  // that argument alone.
  static QVariantMap announcement(const QString& title = QStringLiteral("Rain"),
                                  const QString& body = QStringLiteral("Fields closed")) {
    return {{"orgId", "o1"}, {"title", title}, {"body", body}};
  }

  QString dee;
  std::map<QString, Inbox> inboxes;
};

TEST_F(AnnouncementCallableTest, EveryTeamGetsItInOneCommitAndEachMemberWithPushesOnOnePush) {
  // Both texts are padded with spaces; the stored "Rain" and "Fields closed" further down show
  // that they are trimmed before they are written.
  const QVariantMap answer = send("bob", announcement("  Rain  ", " Fields closed "));
  // The league's teams hold three memberships (cy on t1, cy and dee on t2) but two people. dee
  // counts although her pushes are off: the number is about membership, not delivery.
  EXPECT_EQ(answer.value("recipientCount").toInt(), 2) << "cy counts once over two teams, with dee";
  // Pushes go out after the commit, so pending work is run to its end before the inboxes are read.
  harness.settle();

  const docdb::QuerySnapshot sent = harness.await(harness.trusted().collection("organizations/o1/announcements").get());
  ASSERT_EQ(sent.docs().size(), 1u);
  const docdb::Map stored = sent.docs().front().data();
  EXPECT_EQ(stored.at("status").toString(), "sent");
  EXPECT_EQ(stored.at("title").toString(), "Rain");
  EXPECT_EQ(stored.at("createdByName").toString(), "Bob");
  EXPECT_EQ(stored.at("recipientCount"), docdb::Value(2));
  const QString id = sent.docs().front().id();
  for (const QString team : {"t1", "t2"}) {
    // The local map called stored hides the fixture's method of that name, hence the explicit
    // this. The copy is looked up under the announcement's own id, which ties the two documents
    // together.
    const std::optional<docdb::Map> copy = this->stored("teams/" + team + "/leagueAnnouncements/" + id);
    ASSERT_TRUE(copy) << team.toStdString();
    EXPECT_EQ(copy->at("orgName").toString(), "Metro");
    EXPECT_EQ(copy->at("body").toString(), "Fields closed");
  }
  EXPECT_FALSE(this->stored("teams/t9/leagueAnnouncements/" + id)) << "a team of no league";
  const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
  ASSERT_EQ(log.docs().size(), 1u);
  EXPECT_EQ(log.docs().front().data().at("action").toString(), "sentAnnouncement");

  ASSERT_EQ(inboxes[cy].received.size(), 1) << "one push however many teams";
  EXPECT_EQ(inboxes[cy].received.front().data.value("type"), "org_announcement");
  EXPECT_TRUE(inboxes[dee].received.isEmpty()) << "announcement pushes off";
  EXPECT_TRUE(inboxes[QStringLiteral("eve")].received.isEmpty());
}

TEST_F(AnnouncementCallableTest, ADraftGoesOutUnderItsIdByItsAuthorAndASentOneCannotGoAgain) {
  // The draft's title, body and author name all differ from what the call sends and from bob's
  // user document, so each check below can tell which source won.
  seed("organizations/o1/announcements/d1", {{"title", "Old"},
                                             {"body", "Old body"},
                                             {"createdBy", bob},
                                             {"createdByName", "The Commissioner"},
                                             {"createdAt", docdb::Timestamp{1000, 0}},
                                             {"status", "draft"}});
  seed("organizations/o1/announcements/d2", {{"title", "Ada's"},
                                             {"body", "Ada's body"},
                                             {"createdBy", ada},
                                             {"createdAt", docdb::Timestamp{1000, 0}},
                                             {"status", "draft"}});
  QVariantMap others = announcement("Mine now", "Said by Ada");
  others.insert("announcementId", "d2");
  EXPECT_EQ(callCode("bob", "sendOrgAnnouncement", others), "permission-denied") << "another admin's draft";
  // The refused call must leave the draft as it was, not half sent.
  EXPECT_EQ(stored("organizations/o1/announcements/d2")->at("status").toString(), "draft");

  QVariantMap data = announcement("New", "New body");
  data.insert("announcementId", "d1");
  send("bob", data);
  const std::optional<docdb::Map> sent = stored("organizations/o1/announcements/d1");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->at("status").toString(), "sent");
  EXPECT_EQ(sent->at("title").toString(), "New");
  EXPECT_EQ(sent->at("createdBy").toString(), bob);
  EXPECT_EQ(sent->at("createdByName").toString(), "Bob") << "the name the server has, not the draft's";
  EXPECT_TRUE(stored("teams/t1/leagueAnnouncements/d1"));
  // The same request again: d1 now has the status sent, so it is no longer a draft that can go
  // out.
  EXPECT_EQ(callCode("bob", "sendOrgAnnouncement", data), "failed-precondition");
  // An id with no document is refused too, rather than creating an announcement under an id the
  // caller picked.
  data.insert("announcementId", "missing");
  EXPECT_EQ(callCode("bob", "sendOrgAnnouncement", data), "failed-precondition");
}

TEST_F(AnnouncementCallableTest, OnlyAnActiveLeaguesAdminsSendWithinTheLimits) {
  EXPECT_EQ(callCode("cy", "sendOrgAnnouncement", announcement()), "permission-denied") << "a player";
  EXPECT_EQ(callCode("dee", "sendOrgAnnouncement", announcement()), "permission-denied") << "a coach";
  // callCode takes the name of a user to call as, so the signed-out case makes its call directly.
  harness.signOut();
  EXPECT_EQ(platform::testing::codeOf(
                [&] { harness.await(harness.functions().httpsCallable("sendOrgAnnouncement").call(announcement())); }),
            "unauthenticated");
  // Two texts that are empty once trimmed, then 81 and 2001 characters, each one past its limit.
  const struct {
    QString title, body;
  } refused[] = {{"   ", "Body"}, {"Title", "  "}, {QString(81, u'a'), "Body"}, {"Title", QString(2001, u'b')}};
  for (const auto& c : refused) {
    EXPECT_EQ(callCode("ada", "sendOrgAnnouncement", announcement(c.title, c.body)), "invalid-argument")
        << c.title.size() << " " << c.body.size();
  }
  // Exactly 80 and 2000 characters are accepted. This is the one call in the test that succeeds,
  // and the push count at the end relies on that.
  EXPECT_EQ(callCode("ada", "sendOrgAnnouncement", announcement(QString(80, u'a'), QString(2000, u'b'))), "ok");
  seed("organizations/o1",
       {{"name", "Metro"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"status", "archived"}});
  // ada could send just before, so the different code comes from the archived status and not from
  // her role.
  EXPECT_EQ(callCode("ada", "sendOrgAnnouncement", announcement()), "failed-precondition");
  harness.settle();
  EXPECT_EQ(inboxes[cy].received.size(), 1) << "only the one that was sent";
}

TEST_F(AnnouncementCallableTest, ALeagueWithoutTeamsReachesNoOne) {
  // Teams are found by their own orgId, so taking the field off both leaves the league with none.
  // Sending still succeeds and reports 0 instead of failing.
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", docdb::FieldValue::deleteField()}}));
  harness.await(harness.trusted().doc("teams/t2").update({{"orgId", docdb::FieldValue::deleteField()}}));
  EXPECT_EQ(send("ada", announcement()).value("recipientCount").toInt(), 0);
}

}  // namespace
}  // namespace qv::backend::leagues

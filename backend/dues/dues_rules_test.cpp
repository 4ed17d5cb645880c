// The access rules of payment requests and payments, each with a hostile
// client refused, and the aggregates the backend keeps on the requests.
#include "backend/dues/dues_server_fixture.h"
#include "core/records/timestamp_converter.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::backend::dues {
namespace {

using namespace qv::dues;
namespace docdb = platform::docdb;

// One record for a payment's entries array, dated at a whole second. The marker is passed in
// rather than taken from the signed-in user, so a case can mark an entry with someone else's uid.
docdb::Map entry(qint64 cents, qint64 seconds, const QString& by) {
  return {{"amountCents", cents}, {"paidAt", docdb::Timestamp{seconds, 0}}, {"markedBy", by}, {"method", nullptr}};
}

// Each test starts with one request for 4000 cents, raised by ada, and a payment under it for each
// of cy, dee and eve. bob's roster entry is managerOnly and he is given no payment, which is why
// the lists below expect three.
class DuesRulesTest : public testing::DuesServerTest {
 protected:
  // raise() acts as the signed-in user, and the base constructor signs ada in last. It also needs
  // the team, members and roster the base has seeded by then.
  DuesRulesTest() { id = raise(); }

  QString paymentPath(const QString& uid) const { return requestPath(id) + "/payments/" + uid; }
  // A whole payment as the app writes it.
  docdb::Map paymentData(const QString& uid, docdb::Array entries, qint64 paid, const char* status, qint64 due = 4000,
                         const QString& by = {}) {
    // The record's marker falls back to ada, so a test writing as someone else has to pass by.
    // Neither paid nor status is worked out from the entries, which lets a case state figures that
    // contradict each other.
    return {{"uid", uid},        {"status", status},      {"paidAt", nullptr}, {"markedBy", by.isEmpty() ? ada : by},
            {"method", nullptr}, {"amountDueCents", due}, {"paidCents", paid}, {"entries", std::move(entries)}};
  }
  // Seconds since the epoch on the backend's clock, give or take.
  qint64 now(std::chrono::seconds offset = {}) const {
    // Fractions of a second are dropped. A negative offset gives a time in the past, as the entry
    // dated a year back needs.
    return docdb::Timestamp::fromTimePoint(harness.clock().now() + offset).seconds;
  }

  QString id;
};

TEST_F(DuesRulesTest, APlayerReadsOnlyTheirOwnPayment) {
  harness.signIn("dee");
  EXPECT_EQ(readCode(requestPath(id)), "ok");
  EXPECT_EQ(readCode(paymentPath(dee)), "ok");
  EXPECT_EQ(readCode(paymentPath(eve)), "permission-denied");
  // A player's query over all the payments isn't refused but returns their own record alone. The
  // same query by mallory, who is outside the team, is denied below.
  EXPECT_EQ(listed(requestPath(id) + "/payments"), QStringList{dee});
  harness.signIn("cy");  // staff, but no manager
  EXPECT_EQ(readCode(paymentPath(dee)), "permission-denied");
  EXPECT_EQ(listed(requestPath(id) + "/payments"), QStringList{cy});
  harness.signIn("bob");
  // A coach counts as a manager, so bob sees the payments of cy, dee and eve.
  EXPECT_EQ(listed(requestPath(id) + "/payments").size(), 3);
  const QString mallory = harness.signIn("mallory");
  EXPECT_EQ(readCode(requestPath(id)), "permission-denied");
  EXPECT_EQ(readCode(paymentPath(mallory)), "ok") << "one's own record, were there one";
  EXPECT_EQ(platform::testing::codeOf([&] { listed(requestPath(id) + "/payments"); }), "permission-denied");
}

TEST_F(DuesRulesTest, LeagueAdminsOfTheTeamsLeagueReadEveryPayment) {
  const QString owner = harness.signIn("olga");
  const QString admin = harness.signIn("alan");
  const QString other = harness.signIn("otto");
  const platform::docdb::Timestamp created{1, 0};
  // olga has no document under admins: her access has to come from the organization document
  // itself.
  seed("organizations/o1", {{"name", "League"}, {"createdBy", owner}, {"ownerUid", owner}, {"createdAt", created}});
  seed("organizations/o1/admins/" + admin, {{"uid", admin}, {"role", "admin"}});
  seed("organizations/o2/admins/" + other, {{"uid", other}, {"role", "admin"}});
  seed("organizations/o2", {{"name", "Other"}, {"createdBy", other}, {"createdAt", created}});
  // A record under the right league that names someone else makes no admin.
  const QString forger = harness.signIn("fred");
  seed("organizations/o1/admins/" + forger, {{"uid", admin}, {"role", "owner"}});
  // Nothing ties the team to a league until orgId names o1, so this has to precede the reads
  // below.
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  for (const char* name : {"olga", "alan"}) {
    harness.signIn(name);
    EXPECT_EQ(readCode(paymentPath(dee)), "ok") << name;
    EXPECT_EQ(listed(requestPath(id) + "/payments").size(), 3) << name;
    EXPECT_EQ(writeCode(paymentPath(dee), paymentData(dee, {}, 0, "unpaid", 0)), "permission-denied") << name;
  }
  // otto administers a league the team isn't in, and fred's record lies under his own uid but
  // names alan's. Being listed somewhere as an admin is thus not enough: both the league and the
  // uid have to match.
  for (const char* name : {"otto", "fred"}) {
    harness.signIn(name);
    EXPECT_EQ(readCode(paymentPath(dee)), "permission-denied") << name;
    EXPECT_EQ(readCode(requestPath(id)), "permission-denied") << name;
  }
}

TEST_F(DuesRulesTest, ManagersWriteWholeConsistentPaymentsMarkedByThemselves) {
  const docdb::Array one{entry(1500, 2000, ada)};
  for (const char* name : {"cy", "dee"}) {
    harness.signIn(name);
    EXPECT_EQ(writeCode(paymentPath(dee), paymentData(dee, one, 1500, "unpaid")), "permission-denied") << name;
  }
  harness.signIn("ada");
  struct Case {
    const char* what;
    docdb::Map data;
    const char* code;
  };
  // A refused case mostly breaks one rule and keeps the others, so that the rule itself is tested.
  // An entry of -100 comes with paidCents -100, so the sum agrees and the sign is what is wrong. A
  // due of -1 with nothing paid is covered, so "paid" would follow. Two entries of 9e18 add up to
  // 18e18, past the 64-bit limit of about 9.22e18. With a due of 0 and no entries, both "paid" and
  // "unpaid" are accepted.
  const std::vector<Case> cases{
      {"consistent", paymentData(dee, one, 1500, "unpaid"), "ok"},
      {"paid short of the entries", paymentData(dee, one, 1000, "unpaid"), "permission-denied"},
      {"status not following the figures", paymentData(dee, one, 1500, "paid"), "permission-denied"},
      {"negative entry", paymentData(dee, {entry(-100, 2000, ada)}, -100, "unpaid"), "permission-denied"},
      {"negative due", paymentData(dee, {}, 0, "paid", -1), "permission-denied"},
      {"another uid", paymentData(eve, {}, 0, "unpaid"), "permission-denied"},
      {"no uid",
       [&] {
         // Without the removed uid this is the record that is accepted for bob further down, so
         // the missing field alone decides.
         docdb::Map data = paymentData(dee, {}, 0, "unpaid");
         data.erase("uid");
         return data;
       }(),
       "permission-denied"},
      {"entries past 64 bits",
       paymentData(dee, {entry(9'000'000'000'000'000'000, 1, ada), entry(9'000'000'000'000'000'000, 2, ada)}, 0,
                   "paid"),
       "permission-denied"},
      {"waived and paid", paymentData(dee, {}, 0, "paid", 0), "ok"},
      {"the record marked by another", paymentData(dee, {}, 0, "unpaid", 4000, bob), "permission-denied"},
      {"an entry marked by another", paymentData(dee, {entry(1500, 2000, bob)}, 1500, "unpaid"), "permission-denied"},
      {"put on a request for nothing, unpaid", paymentData(dee, {}, 0, "unpaid", 0), "ok"},
      {"a reminder time the client made up",
       [&] {
         docdb::Map data = paymentData(dee, {}, 0, "unpaid");
         // remindedAt belongs to the reminder callables, which stamp it from the backend's clock,
         // so even a manager may not set it to a time of their own.
         data.insert_or_assign("remindedAt", docdb::Timestamp{5000, 0});
         return data;
       }(),
       "permission-denied"},
  };
  // The cases share dee's record and run in order, so an accepted one becomes the stored state
  // that the next is checked against.
  for (const Case& c : cases) EXPECT_EQ(writeCode(paymentPath(dee), c.data), c.code) << c.what;
  EXPECT_EQ(writeCode(requestPath("nothing") + "/payments/" + dee, paymentData(dee, {}, 0, "unpaid")),
            "permission-denied")
      << "a payment needs its request";
  EXPECT_EQ(writeCode(paymentPath("ghost"), paymentData("ghost", {}, 0, "unpaid")), "permission-denied")
      << "billing someone not on the team, who would count in the totals";
  // bob is a member without a payment, so this write creates one and the next changes it. Rules
  // for both kinds of write are passed through here.
  EXPECT_EQ(writeCode(paymentPath(bob), paymentData(bob, {}, 0, "unpaid")), "ok") << "adding a member";
  EXPECT_EQ(writeCode(paymentPath(bob), paymentData(bob, {entry(100, 2000, ada)}, 100, "unpaid")), "ok");
  // Closing has to come after the accepted writes above, since no payment can be written from here
  // on. The next record is consistent, 4000 paid of 4000 due, so it is the closed request that
  // refuses it.
  EXPECT_EQ(updateCode(requestPath(id), {{"closedAt", docdb::FieldValue::serverTimestamp()}}), "ok");
  EXPECT_EQ(writeCode(paymentPath(dee), paymentData(dee, {entry(4000, 2000, ada)}, 4000, "paid")), "permission-denied")
      << "a closed request takes no payments";
  EXPECT_EQ(
      platform::testing::codeOf([&] { harness.await(harness.database().doc(paymentPath(dee)).deleteDocument()); }),
      "permission-denied");
}

// A player records their own payments: added to their own record, marked by
// themselves and dated now, never lowering what they owe.
TEST_F(DuesRulesTest, APlayerAddsTheirOwnPaymentsOnly) {
  harness.signIn("dee");
  const qint64 t = now();
  struct Case {
    const char* what;
    QString path;
    docdb::Map data;
  };
  // All of these are signed in as dee, and the figures in each agree with one another. "Owing
  // less", for one, pays 1500 of 1500 and is rightly "paid", but the stored due is 4000 and a
  // player may not lower it.
  const std::vector<Case> refused{
      {"marked by the manager", paymentPath(dee), paymentData(dee, {entry(1500, t, ada)}, 1500, "unpaid", 4000, dee)},
      {"the record marked by the manager", paymentPath(dee), paymentData(dee, {entry(1500, t, dee)}, 1500, "unpaid")},
      {"owing less", paymentPath(dee), paymentData(dee, {entry(1500, t, dee)}, 1500, "paid", 1500, dee)},
      {"dated a year back", paymentPath(dee),
       paymentData(dee, {entry(1500, now(-std::chrono::hours(24 * 365)), dee)}, 1500, "unpaid", 4000, dee)},
      {"another player's record", paymentPath(eve), paymentData(eve, {entry(1500, t, dee)}, 1500, "unpaid", 4000, dee)},
      {"nothing added", paymentPath(dee), paymentData(dee, {}, 0, "unpaid", 4000, dee)},
  };
  for (const Case& c : refused) EXPECT_EQ(writeCode(c.path, c.data), "permission-denied") << c.what;
  // The refused writes left the record as it was raised, so this is the first entry on it.
  EXPECT_EQ(writeCode(paymentPath(dee), paymentData(dee, {entry(1500, t, dee)}, 1500, "unpaid", 4000, dee)), "ok");
  EXPECT_EQ(writeCode(paymentPath(dee), paymentData(dee, {}, 0, "unpaid", 4000, dee)), "permission-denied")
      << "taking a payment back";
  // The earlier entry has to be sent again along with the new one, since leaving it out would
  // count as taking it back. 1500 and 2500 make 4000, which covers the due, so the status turns to
  // "paid".
  EXPECT_EQ(writeCode(paymentPath(dee),
                      paymentData(dee, {entry(1500, t, dee), entry(2500, t, dee)}, 4000, "paid", 4000, dee)),
            "ok")
      << "paying the rest";

  harness.signIn("ada");
  // This also waits for the aggregates to be brought up to date, so it has to come before
  // collectedCents is read.
  expectAggregatesCurrent(id);
  EXPECT_EQ(request(id).collectedCents, 4000) << "the manager sees it at once";
  EXPECT_EQ(payment(id, dee).entries.size(), 2);
}

TEST_F(DuesRulesTest, ManagersOnlyCloseAndCancelRequestsAndNobodyCreatesThem) {
  harness.signIn("cy");
  EXPECT_EQ(updateCode(requestPath(id), {{"closedAt", docdb::FieldValue::serverTimestamp()}}), "permission-denied");
  harness.signIn("ada");
  EXPECT_EQ(updateCode(requestPath(id), {{"collectedCents", 999999}}), "permission-denied");
  EXPECT_EQ(updateCode(requestPath(id), {{"title", "Free"}}), "permission-denied");
  EXPECT_EQ(updateCode(requestPath(id), {{"cancelledAt", docdb::FieldValue::serverTimestamp()}}), "permission-denied")
      << "cancelling closes too";
  EXPECT_EQ(
      writeCode(requestPath("forged"),
                {{"title", "Forged"}, {"amountCents", 1}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1, 0}}}),
      "permission-denied");
  // An hour ahead of the backend's clock. Only the server's own timestamp is accepted as a closing
  // time.
  EXPECT_EQ(updateCode(requestPath(id), {{"closedAt", docdb::Timestamp{now() + 3600, 0}}}), "permission-denied")
      << "a closing time of the client's choosing";
  EXPECT_EQ(updateCode(requestPath(id), {{"closedAt", docdb::FieldValue::serverTimestamp()},
                                         {"cancelledAt", docdb::FieldValue::serverTimestamp()}}),
            "ok");
  // Moves the clock on, so that the server timestamp written below differs from the stored
  // closedAt and is a real change.
  harness.advance(std::chrono::seconds(5));
  // Closing and cancelling can't be undone, whether the field is set to null, deleted or given a
  // later server time.
  const std::vector<std::pair<const char*, docdb::FieldUpdates>> oneWay{
      {"reopening", {{"closedAt", nullptr}, {"cancelledAt", nullptr}}},
      {"un-cancelling", {{"cancelledAt", docdb::FieldValue::deleteField()}}},
      {"moving the closing time", {{"closedAt", docdb::FieldValue::serverTimestamp()}}},
  };
  for (const auto& [what, updates] : oneWay)
    EXPECT_EQ(updateCode(requestPath(id), updates), "permission-denied") << what;
}

TEST_F(DuesRulesTest, AggregatesFollowEveryWrite) {
  harness.signIn("ada");
  expectAggregatesCurrent(id);
  EXPECT_EQ(request(id).paidCount, 0);
  EXPECT_EQ(writeCode(paymentPath(dee), paymentData(dee, {entry(4000, 2000, ada)}, 4000, "paid")), "ok");
  expectAggregatesCurrent(id);
  EXPECT_EQ(request(id).collectedCents, 4000);
  // eve is waived: with nothing due she counts as paid and adds nothing to the amount billed.
  EXPECT_EQ(writeCode(paymentPath(eve), paymentData(eve, {}, 0, "paid", 0)), "ok");
  EXPECT_EQ(writeCode(paymentPath(cy), paymentData(cy, {entry(100, 2000, ada)}, 100, "paid", 100)), "ok");
  expectAggregatesCurrent(id);
  EXPECT_TRUE(request(id).settledAt.has_value());
  // 4000 for dee, 0 for eve and 100 for cy. With all three paid, the request has just been
  // settled.
  EXPECT_EQ(request(id).billedCents, 4100);
  // A manager may take an entry back, which a player may not. cy then owes 100 again, so settledAt
  // has to be cleared and not merely left from before.
  EXPECT_EQ(writeCode(paymentPath(cy), paymentData(cy, {}, 0, "unpaid", 100)), "ok");
  expectAggregatesCurrent(id);
  EXPECT_FALSE(request(id).settledAt.has_value());
}

}  // namespace
}  // namespace qv::backend::dues

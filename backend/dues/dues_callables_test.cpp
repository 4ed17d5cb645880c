// The dues callables: raising a request and reminding, with the caller's
// role checked.
#include <QVariantList>

#include "backend/core/send_limits.h"
#include "backend/dues/dues_server_fixture.h"
#include "platform/docdb/engine.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::dues {
namespace {

using namespace qv::dues;
namespace docdb = platform::docdb;

// Adds nothing to the fixture and only names the suite. A test that signs nobody in raises its
// requests as ada.
class DuesCallablesTest : public testing::DuesServerTest {};

TEST_F(DuesCallablesTest, AManagerRaisesARequestForTheRostersPlayers) {
  // The two amounts must add up to the 4000 cents that raise() asks for by default. The second due
  // date is an explicit null, to show it is accepted like a missing one.
  const QVariantList plan{QVariantMap{{"amountCents", 1000}, {"dueDate", 1767603600000LL}},
                          QVariantMap{{"amountCents", 3000}, {"dueDate", QVariant::fromValue(nullptr)}}};
  const QString id = raise({{"installments", plan}, {"remindBeforeDue", true}, {"category", "team"}});
  ASSERT_FALSE(id.isEmpty());
  const PaymentRequest raised = request(id);
  EXPECT_EQ(raised.title, "Fall fees");
  EXPECT_EQ(raised.category, PaymentRequestCategory::team);
  EXPECT_EQ(raised.createdBy, ada);
  ASSERT_EQ(raised.installments.size(), 2);
  // Sent in milliseconds and stored in microseconds, hence the three extra zeros.
  EXPECT_EQ(raised.installments[0].dueDate, core::DateTime::fromMicrosecondsSinceEpoch(1767603600000000LL));
  EXPECT_EQ(raised.installments[1].dueDate, std::nullopt);
  EXPECT_EQ(raised.totalCount, 3);
  // 4000 cents for each of the three players.
  EXPECT_EQ(raised.billedCents, 12000);
  EXPECT_EQ(stored(requestPath(id))->at("remindBeforeDue").toBool(), true);

  // Players of the roster only: not the manager-only coach, not the admin off the roster.
  const docdb::QuerySnapshot payments =
      harness.await(harness.trusted().collection(requestPath(id) + "/payments").get());
  QStringList billed;
  for (const docdb::DocumentSnapshot& doc : payments.docs()) billed << doc.id();
  // Both lists are sorted because only who is billed matters here, not the order in which payments
  // are read.
  billed.sort();
  QStringList expected{cy, dee, eve};
  expected.sort();
  EXPECT_EQ(billed, expected);
  const Payment dees = payment(id, dee);
  EXPECT_EQ(dees, (Payment{.uid = dee, .markedBy = ada, .amountDueCents = 4000, .paidCents = 0}));
  // Looks at the stored map itself: the write rules refuse a payment without its own uid field, so
  // later changes to it depend on this key.
  EXPECT_TRUE(stored(requestPath(id) + "/payments/" + dee)->contains("uid"));
  EXPECT_EQ(stored("teams/t1/unread/" + dee)->at("payments").toBool(), true);
  expectAggregatesCurrent(id);
}

TEST_F(DuesCallablesTest, WithoutARosterEveryMemberIsBilled) {
  // Takes out bob's manager-only entry too, leaving the roster empty.
  for (const QString& uid : {bob, cy, dee, eve})
    harness.await(harness.trusted().doc("teams/t1/seasons/s1/rosterEntries/" + uid).deleteDocument());
  const QString id = raise();
  // The five are ada, bob, cy, dee and eve: the fallback bills managers as well as players.
  EXPECT_EQ(request(id).totalCount, 5);
}

TEST_F(DuesCallablesTest, OnlyManagersRaiseAndBadRequestsAreRefused) {
  // Both are members of the team but not managers, and the fields sent are valid, so the role
  // alone causes the refusal.
  for (const char* name : {"cy", "dee"}) {
    harness.signIn(name);
    EXPECT_EQ(callCode("createPaymentRequest", requestFields()), "permission-denied") << name;
  }
  harness.signOut();
  EXPECT_EQ(callCode("createPaymentRequest", requestFields()), "unauthenticated");
  harness.signIn("bob");
  // The single installment matches the full 4000, so only the rule of at least two can refuse it.
  const QVariantList one{QVariantMap{{"amountCents", 4000}}};
  // Adds up to 2000 where 4000 is asked.
  const QVariantList short_{QVariantMap{{"amountCents", 1000}}, QVariantMap{{"amountCents", 1000}}};
  // Adds up to exactly 4000, so the sum check would let it through; the lower bound on each amount
  // is what refuses it.
  const QVariantList negative{QVariantMap{{"amountCents", -1000}}, QVariantMap{{"amountCents", 5000}}};
  // Each case overrides one of the default fields, so a refusal comes from that field.
  // "t1/members" is there because an id with a slash would reach into another path.
  const std::vector<QVariantMap> refused{
      {{"amountCents", -5}},
      {{"amountCents", 0}},
      {{"amountCents", 4.5}},
      {{"title", "  "}},
      {{"category", "club"}},
      {{"teamId", "t1/members"}},
      {{"installments", one}},
      {{"installments", short_}},
      {{"installments", negative}},
      {{"amountCents", 4'611'686'018'427'387'904LL}},  // three players' total passes 64 bits
  };
  for (const QVariantMap& fields : refused) {
    EXPECT_EQ(callCode("createPaymentRequest", requestFields(fields)), "invalid-argument")
        << fields.firstKey().toStdString();
  }
  // The id is well formed and the caller is a manager, so the call gets as far as looking for the
  // season.
  EXPECT_EQ(callCode("createPaymentRequest", requestFields({{"seasonId", "s9"}})), "not-found");
  EXPECT_FALSE(raise().isEmpty()) << "a coach manages the team";
}

TEST_F(DuesCallablesTest, TheAggregatesOfManyRequestsCostNoListenerEach) {
  harness.signIn("ada");
  const QString first = raise();
  // Pending work is let finish before counting, so the count is a steady baseline for the one
  // taken after the 40 further requests.
  harness.settle();
  const size_t listening = harness.trusted().engine().listenerCount();
  std::vector<QString> raised;
  for (int i = 0; i < 40; ++i) raised.push_back(raise({{"title", QStringLiteral("Fee %1").arg(i)}}));
  harness.settle();
  // Equal rather than merely lower than 40 more: a single extra listener per request, or even one
  // in total, fails the test.
  EXPECT_EQ(harness.trusted().engine().listenerCount(), listening);
  // Still followed: a payment gone from the first and the last rewrites their figures.
  for (const QString& id : {first, raised.back()})
    harness.await(harness.trusted().doc(requestPath(id) + "/payments/" + dee).deleteDocument());
  for (const QString& id : {first, raised.back()}) {
    expectAggregatesCurrent(id);
    // One of the three payments was deleted, so the stored count must have dropped to 2.
    EXPECT_EQ(request(id).totalCount, 2);
  }
}

TEST_F(DuesCallablesTest, RemindersGoToThoseWhoOweAndCountThem) {
  const QString id = raise();
  // Replaces cy's payment with a fully paid one, which leaves dee and eve as the two who owe.
  seed(requestPath(id) + "/payments/" + cy,
       {{"uid", cy}, {"status", "paid"}, {"amountDueCents", 4000}, {"paidCents", 4000}, {"entries", docdb::Array{}}});
  EXPECT_EQ(
      call("sendPaymentReminder", {{"teamId", "t1"}, {"seasonId", "s1"}, {"requestId", id}}).value("remindedCount"), 2);
  EXPECT_EQ(call("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}}).value("remindedCount"), 2);
  // With a uid the reminder is narrowed to that member: 1 for dee, who owes, and 0 for cy, who
  // paid.
  EXPECT_EQ(call("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}, {"uid", dee}}).value("remindedCount"),
            1);
  EXPECT_EQ(call("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}, {"uid", cy}}).value("remindedCount"),
            0);
  EXPECT_TRUE(payment(id, dee).remindedAt) << "managers see when a member was last reminded";
  EXPECT_FALSE(payment(id, cy).remindedAt) << "nobody reminds a member who paid";
  EXPECT_EQ(callCode("sendPaymentReminder", {{"teamId", "t1"}, {"seasonId", "s1"}, {"requestId", "gone"}}),
            "not-found");

  // Closing the request stops both kinds of reminder although dee and eve still have unpaid
  // records. The calls succeed with a count of 0 instead of failing.
  harness.await(harness.trusted().doc(requestPath(id)).update({{"closedAt", docdb::Timestamp{2000, 0}}}));
  EXPECT_EQ(
      call("sendPaymentReminder", {{"teamId", "t1"}, {"seasonId", "s1"}, {"requestId", id}}).value("remindedCount"), 0);
  EXPECT_EQ(call("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}}).value("remindedCount"), 0);

  harness.signIn("cy");
  EXPECT_EQ(callCode("sendPaymentReminder", {{"teamId", "t1"}, {"seasonId", "s1"}, {"requestId", id}}),
            "permission-denied");
  EXPECT_EQ(callCode("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}}), "permission-denied");
}

TEST_F(DuesCallablesTest, AReminderAboutOneRequestOrBalanceGoesAFewTimesAnHour) {
  const QString id = raise();
  const QVariantMap aboutRequest{{"teamId", "t1"}, {"seasonId", "s1"}, {"requestId", id}};
  const QVariantMap aboutBalances{{"teamId", "t1"}, {"seasonId", "s1"}};
  // The two kinds alternate and each must reach the full limit, which shows that they are counted
  // apart.
  for (int i = 0; i < send_limits::kRemindersPerTargetPerHour; ++i) {
    EXPECT_EQ(callCode("sendPaymentReminder", aboutRequest), "ok") << i;
    EXPECT_EQ(callCode("sendBalanceReminders", aboutBalances), "ok") << i;
  }
  for (const auto& [name, data] :
       {std::pair{"sendPaymentReminder", aboutRequest}, std::pair{"sendBalanceReminders", aboutBalances}}) {
    // The exception is caught here rather than through callCode() because the message is checked
    // along with the code.
    try {
      call(name, data);
      ADD_FAILURE() << name << " not refused";
    } catch (const platform::functions::FunctionsException& refused) {
      EXPECT_EQ(refused.code(), "resource-exhausted") << name;
      EXPECT_EQ(refused.message(), "That reminder went out recently. Try again later.") << name;
    }
  }
  EXPECT_EQ(callCode("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}, {"uid", dee}}), "ok")
      << "one player's balance is a reminder of its own";
  // One minute past the hour, so the earlier reminders no longer count against the limit.
  harness.advance(std::chrono::minutes(61));
  EXPECT_EQ(callCode("sendPaymentReminder", aboutRequest), "ok");
}

}  // namespace
}  // namespace qv::backend::dues

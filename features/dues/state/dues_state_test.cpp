// The dues providers and controllers over the client session: the signed-in
// user's own access rules apply to every read and write.
#include <gtest/gtest.h>

#include "backend/dues/dues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "core/services/service_providers.h"
#include "features/dues/models/dues_exception.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/state/dues_providers.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/testing/recording_analytics_sink.h"
#include "platform/state/container.h"
#include "platform/testing/harness/provider_reads.h"
#include "platform/testing/support/error_code.h"

namespace qv::dues {
namespace {

namespace docdb = platform::docdb;
namespace state = platform::state;

// The analytics the container logs to; a base so it exists before the harness.
struct RecordedAnalytics {
  // Shared with the analytics object below, so the test can read the recorded events. It has to be
  // declared first, because members are initialised in declaration order.
  std::shared_ptr<platform::analytics::RecordingAnalyticsSink> sink =
      std::make_shared<platform::analytics::RecordingAnalyticsSink>();
  platform::analytics::Analytics analytics{sink};

  // The override stores a plain pointer to analytics, so this object must outlive the harness. As
  // the first base of the test class it is destroyed after the harness's base.
  platform::testing::FeatureHarnessOptions harnessOptions() {
    platform::testing::FeatureHarnessOptions options =
        backend::dues::testing::duesServerOptions({&backend::teams::installTeamsServer});
    options.overrides = {core::firebaseAnalyticsProvider.overrideWithValue(&analytics)};
    return options;
  }
};

// A failure's code: the platform's, or a refused dues write's.
QString codeOf(const std::exception_ptr& error) {
  try {
    // An exception_ptr can only be examined by rethrowing it. The dues type is caught first for
    // its own code; anything else goes to the platform helper with the original pointer.
    std::rethrow_exception(error);
  } catch (const DuesException& refused) {
    return refused.code();
  } catch (...) {
    return platform::testing::errorCode(error);
  }
}

// Drives the real providers and controllers against the test server. The order of the bases
// matters: harnessOptions() is called while DuesServerTest is being constructed and needs the
// finished RecordedAnalytics. The helpers turn states, balances and events into plain values or
// text that a test can compare.
class DuesStateTest : private RecordedAnalytics, public backend::dues::testing::DuesServerTest {
 protected:
  DuesStateTest() : DuesServerTest(harnessOptions()) {}

  template <class P>
  state::ProviderSubscription<typename P::Value> keep(const P& provider) {
    return platform::testing::keepListened(harness.container(), provider);
  }
  template <class P>
  auto dataOf(const P& provider) {
    return platform::testing::settledData(harness, provider);
  }
  TeamLedger ledger() { return dataOf(teamLedgerProvider("t1")); }
  // The row is returned as a copy, because the pointer found leads into the local ledger. A
  // missing row is recorded as a failure without stopping, since gtest's fatal assertions cannot
  // be used in a function that returns a value.
  MemberBalance balanceOf(const QString& uid) {
    const TeamLedger built = ledger();
    const MemberBalance* found = memberBalanceFor(built, uid);
    if (!found) ADD_FAILURE() << "no ledger row for " << uid.toStdString();
    return found ? *found : MemberBalance{};
  }
  RequestShare shareOf(const QString& uid, const QString& requestId) {
    // The loop runs over a member of a temporary balance. Binding the range to that member keeps
    // the whole temporary alive until the loop ends.
    for (const RequestShare& share : balanceOf(uid).shares) {
      if (share.request.id == requestId) return share;
    }
    ADD_FAILURE() << "no share of " << uid.toStdString() << " on " << requestId.toStdString();
    // Only there to return something after the recorded failure; its request has no useful data.
    return RequestShare(PaymentRequest{}, Payment{}, core::DateTime());
  }

  // A controller's state as text: its value, "<none>" without one,
  // "<loading>", or "<code>" after a failure.
  template <class P>
  QString stateOf(const P& provider) {
    const auto value = harness.container().read(provider);
    if (value.isLoading()) return QStringLiteral("<loading>");
    if (value.hasError()) return "<" + codeOf(value.error()->exception) + ">";
    if (!value.value() || !*value.value()) return QStringLiteral("<none>");
    // The reminder controller holds an int and the other two a QString, so the branch is chosen at
    // compile time; the branch not taken would not fit the return type.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(**value.value())>, int>) {
      return QString::number(**value.value());
    } else {
      return **value.value();
    }
  }
  QString said() { return stateOf(paymentActionsProvider); }
  QString reminded() { return stateOf(paymentReminderProvider); }
  QString created() { return stateOf(createPaymentRequestProvider); }

  // Flattens each event into one line, such as "create_dues_request category=team installments=4".
  // Only text and qint64 parameters are written; one of another type would be missing from the
  // line.
  QStringList analyticsEvents() const {
    QStringList events;
    for (const auto& event : sink->events) {
      QString line = event.name;
      for (const auto& [key, value] : event.parameters) {
        // The two-argument arg() replaces both places in one pass, so a percent sign in the key
        // cannot be taken for a placeholder of the text.
        if (const QString* text = std::get_if<QString>(&value)) line += QStringLiteral(" %1=%2").arg(key, *text);
        if (const qint64* number = std::get_if<qint64>(&value)) line += QStringLiteral(" %1=%2").arg(key).arg(*number);
      }
      events << line;
    }
    return events;
  }

  // The controllers stay watched for the whole test, as a screen keeps them.
  state::ProviderSubscription<PaymentActions::Value> watchedActions = keep(paymentActionsProvider);
  state::ProviderSubscription<PaymentReminder::Value> watchedReminder = keep(paymentReminderProvider);
  state::ProviderSubscription<CreatePaymentRequest::Value> watchedCreate = keep(createPaymentRequestProvider);
  // Initialised after the subscriptions above, so each notifier is read while its provider is
  // already being listened to, and is the one whose state stateOf() reads.
  std::shared_ptr<PaymentActions> actions = harness.container().read(paymentActionsProvider.notifier());
  std::shared_ptr<PaymentReminder> reminder = harness.container().read(paymentReminderProvider.notifier());
  std::shared_ptr<CreatePaymentRequest> creator = harness.container().read(createPaymentRequestProvider.notifier());
};

// The amount is 10000 cents, which four installments of 2500 add up to exactly.
NewPaymentRequest newRequest(QList<PaymentInstallment> installments = {}) {
  return NewPaymentRequest{.amountCents = 10000,
                           .category = PaymentRequestCategory::team,
                           .installments = std::move(installments),
                           .seasonId = "s1",
                           .teamId = "t1",
                           .title = "Trip"};
}

TEST_F(DuesStateTest, WithoutARunningSeasonNothingIsReadAndTheLedgerIsEmpty) {
  seed("teams/t2", {{"name", "Idle"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}});
  seed("teams/t2/members/" + ada, {{"uid", ada}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  // The team does have a season with a request and a payment stored, but no season is marked as
  // current. Empty results below therefore come from the missing season id, not from missing data.
  seed("teams/t2/seasons/s1/paymentRequests/r1",
       {{"title", "Old"}, {"amountCents", 100}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}});
  seed("teams/t2/seasons/s1/paymentRequests/r1/payments/" + ada, {{"uid", ada}, {"status", "unpaid"}});
  EXPECT_TRUE(dataOf(paymentRequestsProvider("t2")).empty());
  EXPECT_TRUE(dataOf(paymentsByUidProvider("t2", "r1")).empty());
  EXPECT_TRUE(dataOf(seasonPaymentsProvider("t2")).empty());
  const TeamLedger empty = dataOf(teamLedgerProvider("t2"));
  EXPECT_TRUE(empty.requests.isEmpty());
  // The one member still has a row, because rows come from the member names and not from the
  // requests.
  ASSERT_EQ(empty.members.size(), 1u);
  EXPECT_EQ(memberDuesStatus(empty.members.front()), DuesStatus::notSent);
}

// "I paid": a player records their own payment through the same action,
// and their manager's ledger shows it at once; another's record stays theirs.
TEST_F(DuesStateTest, APlayerRecordsTheirOwnPaymentAndTheManagerSeesIt) {
  const QString fees = raise({{"amountCents", 5000}, {"title", "Fees"}});
  harness.signIn("dee");
  const MemberBalance mine = balanceOf(dee);
  // Read as dee, so the shares passed to the action are those the player's own session can see.
  EXPECT_EQ(memberOwedCents(mine), 5000);
  harness.await(actions->recordPayment(2000, memberOwingShares(mine), PaymentMethod::cash, "s1", "t1", dee));
  EXPECT_EQ(said(), "Recorded $20.");
  EXPECT_EQ(payment(fees, dee).paidCents, 2000);
  EXPECT_EQ(payment(fees, dee).entries.front().markedBy, dee);

  harness.signIn("ada");
  // 5000 due less the 2000 recorded by dee leaves 3000.
  EXPECT_EQ(memberOwedCents(balanceOf(dee)), 3000) << "the manager's ledger";
  // Eve's shares are fetched while the manager is signed in, as a player's ledger holds none of
  // another player. With them the amount can be allocated, so the attempt gets as far as the write
  // and is refused there.
  const std::vector<RequestShare> eves = memberOwingShares(balanceOf(eve));
  harness.signIn("dee");
  harness.await(actions->recordPayment(1000, eves, std::nullopt, "s1", "t1", eve));
  EXPECT_EQ(said(), "<permission-denied>") << "another player's record";
  EXPECT_EQ(payment(fees, eve).paidCents, 0);
}

TEST_F(DuesStateTest, RecordingSpreadsTheAmountOverTheRequestsAndConfirmsTheWhole) {
  const QString kit = raise({{"amountCents", 2500}, {"dueDate", 2000000LL}, {"title", "Kit"}});
  const QString fees = raise({{"amountCents", 5000}, {"dueDate", 3000000LL}, {"title", "Fees"}});
  EXPECT_EQ(ledger().requests.size(), 2);
  const MemberBalance dees = balanceOf(dee);
  EXPECT_EQ(memberOwedCents(dees), 7500);

  // The 6000 cents first fill Kit's 2500, and the remaining 3500 go to Fees. That leaves Fees
  // unpaid and 7500 - 6000 = 1500 owed.
  harness.await(actions->recordPayment(6000, memberOwingShares(dees), PaymentMethod::zelle, "s1", "t1", dee));
  // One text covers both allocations, with their sum.
  EXPECT_EQ(said(), "Recorded $60.");
  EXPECT_EQ(payment(kit, dee).status, PaymentStatus::paid);
  EXPECT_EQ(payment(kit, dee).entries.size(), 1);
  EXPECT_EQ(payment(fees, dee).status, PaymentStatus::unpaid);
  EXPECT_EQ(payment(fees, dee).paidCents, 3500);
  EXPECT_EQ(payment(fees, dee).entries.front().markedBy, ada) << "the signed-in user marks it";
  EXPECT_EQ(memberOwedCents(balanceOf(dee)), 1500) << "the ledger follows the write";
  expectAggregatesCurrent(kit);
  expectAggregatesCurrent(fees);

  // One cent short of the rest leaves it unpaid; the exact rest settles it.
  harness.await(actions->recordPayment(1499, memberOwingShares(balanceOf(dee)), std::nullopt, "s1", "t1", dee));
  // 3500 + 1499 = 4999, one cent below the 5000 due.
  EXPECT_EQ(payment(fees, dee).status, PaymentStatus::unpaid);
  // The share is fetched again, so that it includes the 1499 just recorded and shows the single
  // cent still owed.
  harness.await(actions->recordPayment(1, {shareOf(dee, fees)}, std::nullopt, "s1", "t1", dee));
  // Cents are shown only where there are some: 1 gives $0.01 and 6000 gives $60.
  EXPECT_EQ(said(), "Recorded $0.01.");
  EXPECT_EQ(payment(fees, dee).status, PaymentStatus::paid);
  EXPECT_EQ(payment(fees, dee).paidCents, 5000);
}

TEST_F(DuesStateTest, NothingToRecordLeavesTheStateAsItWas) {
  const QString fees = raise();
  harness.await(actions->recordPayment(1000, memberOwingShares(balanceOf(dee)), std::nullopt, "s1", "t1", dee));
  // This text is the marker for the rest of the test. If a later call reached step, the marker
  // would be replaced by another text or an error, hence the fatal assertion.
  ASSERT_EQ(said(), "Recorded $10.");
  const std::vector<RequestShare> owing = memberOwingShares(balanceOf(dee));
  // Both values fall under the "less than 1" check, although the shares do owe money.
  for (const qint64 amount : {qint64(0), qint64(-500)}) {
    harness.await(actions->recordPayment(amount, owing, std::nullopt, "s1", "t1", dee));
    EXPECT_EQ(said(), "Recorded $10.") << amount;
  }
  // Here the amount is valid but there are no shares, so the return comes from the empty
  // allocation list.
  harness.await(actions->recordPayment(1000, {}, std::nullopt, "s1", "t1", dee));
  EXPECT_EQ(said(), "Recorded $10.") << "no share owes: nothing to allocate";
  harness.signOut();
  // The arguments would all be valid for a signed-in user, the waiver with 0 included, so only the
  // missing user can stop these three calls.
  harness.await(actions->recordPayment(1000, owing, std::nullopt, "s1", "t1", dee));
  harness.await(actions->changeAmountDue(0, owing.front(), "s1", "t1", dee));
  harness.await(actions->addMember(request(fees), "s1", "t1", eve));
  EXPECT_EQ(said(), "Recorded $10.") << "signed out nothing is written";
  EXPECT_EQ(payment(fees, dee).paidCents, 1000);
}

TEST_F(DuesStateTest, RemovingChangingAddingAndClosing) {
  const QString id = raise();
  harness.await(actions->recordPayment(1000, memberOwingShares(balanceOf(dee)), PaymentMethod::cash, "s1", "t1", dee));
  // A snapshot that is reused after the stored payment has changed. This works because removeEntry
  // and changeAmountDue take only the request id from the share.
  const RequestShare share = shareOf(dee, id);
  const PaymentEntry recorded = share.payment.entries.front();
  harness.await(actions->removeEntry(recorded, share, "s1", "t1", dee));
  EXPECT_EQ(said(), "Removed $10 payment.");
  EXPECT_EQ(payment(id, dee).paidCents, 0);
  // Besides setting the amount, this replaces the text with "Now owes $30.", so the next "Removed"
  // text must come from the second removal and cannot be left over from the first.
  harness.await(actions->changeAmountDue(3000, share, "s1", "t1", dee));
  harness.await(actions->removeEntry(recorded, share, "s1", "t1", dee));
  EXPECT_EQ(said(), "Removed $10 payment.") << "an entry another device removed first: done all the same";
  EXPECT_EQ(payment(id, dee).amountDueCents, 3000) << "and nothing written";

  harness.await(actions->changeAmountDue(0, share, "s1", "t1", dee));
  EXPECT_EQ(said(), "Waived.");
  // Waiving makes the record paid although no money is recorded on it; raising the amount again
  // below turns it back to unpaid.
  EXPECT_EQ(payment(id, dee).status, PaymentStatus::paid);
  harness.await(actions->changeAmountDue(2550, share, "s1", "t1", dee));
  EXPECT_EQ(said(), "Now owes $25.50.");
  EXPECT_EQ(payment(id, dee).status, PaymentStatus::unpaid);
  // The controller does not check the sign, so the refusal arrives from the call and ends in the
  // error state, while the stored 2550 stays.
  harness.await(actions->changeAmountDue(-1, share, "s1", "t1", dee));
  EXPECT_EQ(said(), "<invalid-argument>") << "a negative amount is refused";
  EXPECT_EQ(payment(id, dee).amountDueCents, 2550);

  EXPECT_TRUE(balanceOf(bob).shares.empty()) << "a manager-only coach is not billed";
  harness.await(actions->addMember(request(id), "s1", "t1", bob));
  EXPECT_EQ(said(), "Added to Fall fees.");
  EXPECT_EQ(payment(id, bob).amountDueCents, 4000);
  expectAggregatesCurrent(id);
  // The three players billed when the request was raised, plus bob.
  EXPECT_EQ(request(id).totalCount, 4);

  harness.await(actions->closeRequest(false, id, "s1", "t1"));
  // Closing succeeds without a text, which also removes the "Added to" confirmation from before.
  EXPECT_EQ(said(), "<none>");
  EXPECT_TRUE(request(id).closedAt);
  EXPECT_FALSE(request(id).cancelledAt);
  // The request is already closed at this point; cancelling it is still accepted and sets its own
  // time.
  harness.await(actions->closeRequest(true, id, "s1", "t1"));
  EXPECT_EQ(said(), "Request cancelled.");
  EXPECT_TRUE(request(id).cancelledAt);
  EXPECT_TRUE(ledger().members.front().shares.empty()) << "a cancelled request bills nobody";
}

TEST_F(DuesStateTest, FailedWritesEndInTheErrorStateAndChangeNothing) {
  const QString id = raise();
  const RequestShare share = shareOf(dee, id);
  // Recording on a record that is gone: the whole write fails.
  seed(requestPath(id) + "/payments/" + eve, {{"uid", eve}, {"status", "unpaid"}});
  // The share is read while the record exists, and the record is deleted afterwards. The action
  // then works from a stale share, as when another device removes the member in between.
  const RequestShare eves = shareOf(eve, id);
  harness.await(harness.trusted().doc(requestPath(id) + "/payments/" + eve).deleteDocument());
  harness.await(actions->recordPayment(1000, {eves}, std::nullopt, "s1", "t1", eve));
  EXPECT_EQ(said(), "<not-found>");
  // The failed write must not have created the record anew.
  EXPECT_FALSE(stored(requestPath(id) + "/payments/" + eve));

  harness.await(actions->closeRequest(false, "gone", "s1", "t1"));
  EXPECT_EQ(said(), "<not-found>");

  // A player is refused by the access rules at every write but their own
  // payment's.
  harness.signIn("dee");
  // The share was read as the manager, so the call has valid arguments and it is the write itself
  // that is refused.
  harness.await(actions->changeAmountDue(0, share, "s1", "t1", dee));
  EXPECT_EQ(said(), "<permission-denied>");
  harness.await(actions->closeRequest(true, id, "s1", "t1"));
  EXPECT_EQ(said(), "<permission-denied>");
  EXPECT_EQ(payment(id, dee).paidCents, 0);
  // Still the amount from raise(), so the refused waiver left no trace.
  EXPECT_EQ(payment(id, dee).amountDueCents, 4000);
  EXPECT_FALSE(request(id).closedAt);
}

TEST_F(DuesStateTest, CreatingSendsTheRequestAndLogsOnlySuccess) {
  const QList<PaymentInstallment> four(4, PaymentInstallment{.amountCents = 2500});
  harness.await(creator->create(newRequest(four)));
  const QString id = created();
  // stateOf() puts loading, errors and a missing value in angle brackets, so a leading "<" means
  // that there is no id to go on with.
  ASSERT_FALSE(id.startsWith('<')) << id.toStdString();
  EXPECT_EQ(request(id).installments.size(), 4);
  EXPECT_EQ(payment(id, dee).amountDueCents, 10000);
  // A list of one is logged as installments=1 in the second event below, the same count an empty
  // list would give.
  harness.await(creator->create(newRequest({PaymentInstallment{.amountCents = 10000}})));
  EXPECT_TRUE(request(created()).installments.isEmpty()) << "a single installment is not sent";
  EXPECT_EQ(analyticsEvents(), (QStringList{"create_dues_request category=team installments=4",
                                            "create_dues_request category=team installments=1"}));

  // Both failures that follow, the negative amount and the refused player, must leave the event
  // count at the two from above.
  NewPaymentRequest negative = newRequest();
  negative.amountCents = -100;
  harness.await(creator->create(negative));
  EXPECT_EQ(created(), "<invalid-argument>");
  harness.signIn("dee");
  harness.await(creator->create(newRequest()));
  EXPECT_EQ(created(), "<permission-denied>") << "only a manager raises a request";
  EXPECT_EQ(analyticsEvents().size(), 2) << "no event for a failure";
}

TEST_F(DuesStateTest, RemindersHoldTheCountTheBackendReminded) {
  const QString id = raise();
  // No uid asks for the whole team; the next call narrows the reminder to dee.
  harness.await(reminder->remindBalances("s1", "t1", std::nullopt));
  EXPECT_EQ(reminded(), "3") << "cy, dee and eve owe";
  harness.await(reminder->remindBalances("s1", "t1", dee));
  EXPECT_EQ(reminded(), "1");
  // Pays the full 4000 that raise() bills by default, so only cy and eve are left for the reminder
  // on this request.
  harness.await(actions->recordPayment(4000, memberOwingShares(balanceOf(dee)), std::nullopt, "s1", "t1", dee));
  harness.await(reminder->remindRequest(id, "s1", "t1"));
  EXPECT_EQ(reminded(), "2") << "a paid-up player hears nothing";
  harness.await(reminder->remindRequest("gone", "s1", "t1"));
  // The error replaces the earlier count; a failed reminder does not keep showing 2.
  EXPECT_EQ(reminded(), "<not-found>");

  harness.signIn("cy");
  harness.await(reminder->remindBalances("s1", "t1", std::nullopt));
  EXPECT_EQ(reminded(), "<permission-denied>") << "a captain does not remind";
}

TEST_F(DuesStateTest, APlayersLedgerHoldsOnlyTheirOwnRecord) {
  const QString id = raise();
  harness.signIn("dee");
  // Lets the providers finish reacting to the new user before the ledger is read, so it is not
  // built from the manager's data.
  harness.settle();
  const TeamLedger own = ledger();
  EXPECT_EQ(memberBalanceFor(own, dee)->shares.size(), 1u);
  // Eve still has a row, since the names cover the team, but it has no shares because dee's
  // session cannot read her payment. The same limit leaves dee as the only uid in the next check.
  EXPECT_TRUE(memberBalanceFor(own, eve)->shares.empty());
  EXPECT_EQ(dataOf(paymentsByUidProvider("t1", id)).uids(), QStringList{dee});
  const std::vector<PaymentRequest> requests = dataOf(paymentRequestsProvider("t1"));
  ASSERT_EQ(requests.size(), 1u);
  // Dee sees one payment, yet the count is 3, so it is stored on the request and not derived from
  // the payments that are visible.
  EXPECT_EQ(requests.front().totalCount, 3) << "the team's figures come from the request";
}

}  // namespace
}  // namespace qv::dues

// The dues screens' actions: what they ask, copy and show, and the writes
// they then run through the controllers, as the team's manager.
#include "features/dues/views/dues_screen_actions.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "backend/dues/dues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "core/errors/snackbar_messenger.h"
#include "core/ui/base/pressable.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/state/dues_providers.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/editors/close_or_cancel_sheet.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/member_amount_sheet.h"
#include "features/dues/views/editors/record_payment_sheet.h"
#include "platform/state/container.h"
#include "platform/state/flow_anchor.h"
#include "platform/testing/input/real_input.h"

namespace qv::dues {
namespace {

namespace state = platform::state;

// A widget standing for a router's page: the actions hold it.
QWidget* routedPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  platform::state::markFlowOwner(page);
  return page;
}

// Drives the actions against the test server and reads the outcome in three places: the open
// sheet, the controllers' state and the stored records. The work is spawned, so a test must let
// the harness settle after an action before it looks at any of them.
class DuesScreenActionsTest : public backend::dues::testing::DuesServerTest {
 protected:
  // Both the root and the page must be shown: isVisible() is false under a hidden parent, and
  // copying would then show no snackbar. The members are initialized before this body runs, so
  // `screen` already exists.
  DuesScreenActionsTest()
      : DuesServerTest(backend::dues::testing::duesServerOptions({&backend::teams::installTeamsServer})) {
    harness.root().show();
    screen->resize(400, 600);
    screen->show();
  }

  // Settles first, so that finished writes are in the ledger returned. Without a value, while
  // loading or after an error, it gives an empty ledger. The result is a snapshot: a test has to
  // call again after each change.
  TeamLedger ledger() {
    harness.settle();
    const auto value = watchedLedger.read();
    return value.value() ? *value.value() : TeamLedger{};
  }
  // The uid must have a balance in the ledger, since the result is read without a check. A member
  // on no request, like bob, still has one.
  MemberBalance balanceOf(const QString& uid) { return *memberBalanceFor(ledger(), uid); }
  // Null means that no sheet is open or that the open one is of another kind; the tests use it to
  // show that nothing was asked.
  core::ui::ConfirmSheet* confirmSheet() const {
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    return host ? host->findChild<core::ui::ConfirmSheet*>() : nullptr;
  }
  void answer(bool confirm) {
    core::ui::ConfirmSheet* sheet = confirmSheet();
    // A failed ASSERT leaves this helper only, and the calling test carries on.
    ASSERT_NE(sheet, nullptr);
    if (confirm) {
      platform::testing::click(sheet->confirmButton());
    } else {
      platform::testing::click(sheet->cancelButton());
    }
    // Lets the flow resume with the answer and finish its write, so callers can check the outcome
    // at once.
    harness.settle();
  }
  // The sheet's title and body, as the user reads them.
  QString asked() const {
    core::ui::ConfirmSheet* sheet = confirmSheet();
    // A marker instead of an empty string makes a missing sheet plain in a failed comparison.
    if (!sheet) return QStringLiteral("<nothing asked>");
    QStringList texts;
    // ThemedText has no meta-object of its own: findChildren would match any widget.
    for (const QWidget* child : sheet->findChildren<QWidget*>()) {
      if (const auto* text = dynamic_cast<const core::ui::ThemedText*>(child)) texts << text->text();
    }
    return texts.join(QStringLiteral(" | "));
  }
  // The open sheet's content when it is a T.
  template <class T>
  T* openSheet() const {
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    if (!host) return nullptr;
    // The content stands inside the sheet's frame; it has no meta-object of its own.
    for (QWidget* child : host->findChildren<QWidget*>()) {
      // The cast does the search by C++ type, which works without a meta-object. The first match
      // is returned, null if the open sheet holds no T.
      if (auto* content = dynamic_cast<T*>(child)) return content;
    }
    return nullptr;
  }
  // An unknown id gives a default request, which has none of the asked one's details.
  PaymentRequest requestOf(const QString& id) {
    for (const PaymentRequest& listed : ledger().requests) {
      if (listed.id == id) return listed;
    }
    return {};
  }
  // Records straight through the controller, without the sheet, to set up what a test starts from.
  // The shares come from a fresh balance, so the payment goes to what the member owes at that
  // moment.
  void recordFor(const QString& uid, qint64 cents) {
    auto* payments = harness.container().read(paymentActionsProvider.notifier()).get();
    harness.await(payments->recordPayment(cents, memberOwingShares(balanceOf(uid)), std::nullopt, "s1", "t1", uid));
  }
  // Turns a controller's state into text. An error and a missing result have their own markers; a
  // missing result covers both a provider without a value and a value that is itself empty.
  template <class P>
  QString stateOf(const P& provider) {
    const auto value = harness.container().read(provider);
    if (value.hasError()) return QStringLiteral("<error>");
    if (!value.value() || !*value.value()) return QStringLiteral("<none>");
    // The reminder's result is a number and the payment actions' is text. The choice has to be
    // made at compile time, because neither branch would compile for the other type.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(**value.value())>, int>) {
      return QString::number(**value.value());
    } else {
      return **value.value();
    }
  }

  // The root widget is its parent and deletes it.
  core::SnackbarMessenger* messenger = new core::SnackbarMessenger(&harness.root());
  // Declared ahead of `actions`, which takes it in its initializer; members are initialized in the
  // order they are declared.
  QWidget* screen = routedPage(&harness.root());
  DuesScreenActions actions{screen, "t1", "s1"};
  // The callbacks do nothing. Holding the subscriptions keeps the providers listened between
  // flows, so a test can read a result after the flow that produced it has ended.
  state::ProviderSubscription<PaymentActions::Value> watchedActions =
      harness.container().listen(paymentActionsProvider, [](const auto*, const auto&) {});
  state::ProviderSubscription<PaymentReminder::Value> watchedReminder =
      harness.container().listen(paymentReminderProvider, [](const auto*, const auto&) {});
  state::ProviderSubscription<state::AsyncValue<TeamLedger>> watchedLedger =
      harness.container().listen(teamLedgerProvider("t1"), [](const auto*, const auto&) {});
};

TEST_F(DuesScreenActionsTest, BalanceRemindersAskFirstAndNothingWhileNobodyOwes) {
  actions.confirmBalanceReminders(ledger());
  harness.settle();
  EXPECT_EQ(confirmSheet(), nullptr) << "nobody owes before a request";

  raise();
  // The ledger is read again because the earlier one dates from before the request and still
  // counts nobody.
  actions.confirmBalanceReminders(ledger());
  harness.settle();
  EXPECT_EQ(asked(),
            "DUES REMINDERS | Remind 3 players? | Each one gets a push with their own balance and anything overdue. "
            "Paid-up players "
            "hear nothing.");
  answer(false);
  EXPECT_EQ(stateOf(paymentReminderProvider), "<none>") << "dismissed, nobody is reminded";

  actions.confirmBalanceReminders(ledger());
  harness.settle();
  answer(true);
  // The state holds how many were reminded, the same 3 the question named.
  EXPECT_EQ(stateOf(paymentReminderProvider), "3");

  actions.remindMember(dee);
  harness.settle();
  EXPECT_EQ(confirmSheet(), nullptr) << "one member is reminded without asking";
  EXPECT_EQ(stateOf(paymentReminderProvider), "1");
}

TEST_F(DuesScreenActionsTest, CopyingPutsTheTextOnTheClipboardAndSaysSo) {
  raise();
  // One snapshot serves both the copy and the expected text, so the two can't differ through a
  // change in between.
  const TeamLedger built = ledger();
  actions.copyBalances(built, QStringLiteral("Otters"));
  // The clipboard is set during the call and can be checked at once. The snackbar comes on a later
  // turn, so its check waits for settle().
  EXPECT_EQ(QGuiApplication::clipboard()->text(), ledgerSummaryText(built, "Otters"));
  harness.settle();
  ASSERT_TRUE(messenger->current());
  EXPECT_EQ(*messenger->current(),
            (core::SnackbarMessage{"Balances copied - paste them into the group chat.", core::SnackBarType::success}));

  actions.copyBalanceMessage(balanceOf(dee), std::nullopt);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), memberReminderMessage(balanceOf(dee), "the team"));
  harness.settle();
  // The first message is still showing, so the second waits behind it.
  EXPECT_EQ(messenger->queued(), 1);

  // Hiding the page stops the snackbar but not the copy: the clipboard changes below while the
  // queue stays at 1.
  screen->hide();
  actions.copyBalances(built, std::nullopt);
  harness.settle();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("the team dues · "));
  EXPECT_EQ(messenger->queued(), 1) << "a screen no longer shown says nothing";
}

TEST_F(DuesScreenActionsTest, RemovingAPaymentAsksFirstAndAddingDoesNot) {
  const QString id = raise();
  auto* payments = harness.container().read(paymentActionsProvider.notifier()).get();
  harness.await(payments->recordPayment(1000, memberOwingShares(balanceOf(dee)), std::nullopt, "s1", "t1", dee));
  // Taken after the payment, so that the share has an entry to remove; front() on an empty list
  // would be undefined.
  const MemberBalance dees = balanceOf(dee);
  const RequestShare share = dees.shares.front();

  actions.confirmRemoveEntry(dees, share, share.payment.entries.front());
  harness.settle();
  EXPECT_EQ(asked(),
            "DESTRUCTIVE | Remove $10 payment? | It comes off dee's Fall fees total. Use this to fix a mistake.");
  answer(false);
  EXPECT_EQ(payment(id, dee).paidCents, 1000) << "dismissed, nothing is removed";

  // The same share and entry serve again, because the declined question changed nothing.
  actions.confirmRemoveEntry(dees, share, share.payment.entries.front());
  harness.settle();
  answer(true);
  EXPECT_EQ(stateOf(paymentActionsProvider), "Removed $10 payment.");
  EXPECT_EQ(payment(id, dee).paidCents, 0);

  actions.addMemberToRequest(balanceOf(bob), request(id));
  harness.settle();
  EXPECT_EQ(confirmSheet(), nullptr);
  EXPECT_EQ(stateOf(paymentActionsProvider), "Added to Fall fees.");
  // bob wasn't on the request and joins at its standard 4000 cents.
  EXPECT_EQ(payment(id, bob).amountDueCents, 4000);
}

TEST_F(DuesScreenActionsTest, OneOwingPlayerIsAskedAboutInTheSingular) {
  raise();
  // Three players owe 4000 each. With cy and dee paid in full one is left, which turns the
  // question to the singular.
  recordFor(cy, 4000);
  recordFor(dee, 4000);
  actions.confirmBalanceReminders(ledger());
  harness.settle();
  EXPECT_EQ(
      asked(),
      "DUES REMINDERS | Remind 1 player? | Each one gets a push with their own balance and anything overdue. Paid-up "
      "players hear nothing.");
  answer(true);
  EXPECT_EQ(stateOf(paymentReminderProvider), "1");
}

TEST_F(DuesScreenActionsTest, RecordingGoesThroughTheSheetAndOnlyWhenSomethingIsOwed) {
  const QString id = raise();
  // bob has a balance but no owing shares, so the method returns before any flow starts.
  actions.openRecordPayment(balanceOf(bob), false);
  harness.settle();
  EXPECT_EQ(openSheet<RecordPaymentSheet>(), nullptr) << "bob is on no request";

  actions.openRecordPayment(balanceOf(dee), false);
  harness.settle();
  RecordPaymentSheet* sheet = openSheet<RecordPaymentSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->field()->text(), "40") << "the whole of the only payment";
  sheet->field()->setText(QStringLiteral("15"));
  // The pill is picked by position: the fifth is cash, as the method check below expects. A new
  // order of pills needs a new index here.
  platform::testing::click(sheet->methodPills()[4]);
  platform::testing::click(sheet->recordButton());
  harness.settle();
  EXPECT_EQ(stateOf(paymentActionsProvider), "Recorded $15.");
  EXPECT_EQ(payment(id, dee).paidCents, 1500);
  EXPECT_EQ(payment(id, dee).method, PaymentMethod::cash);

  // Read again after the payment, so the share has 4000 - 1500 = 2500 left and the field opens at
  // 25.
  const RequestShare share = balanceOf(dee).shares.front();
  actions.openRecordSharePayment(dee, QStringLiteral("dee"), share, false);
  harness.settle();
  sheet = openSheet<RecordPaymentSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->field()->text(), "25") << "what is left of the share";
  // Closing gives the flow an empty result, and it ends without a write.
  core::ui::closeNearestSheet(sheet);
  harness.settle();
  EXPECT_EQ(payment(id, dee).paidCents, 1500) << "dismissed, nothing is recorded";
}

TEST_F(DuesScreenActionsTest, ChangingAnAmountWaivesOrSetsIt) {
  const QString id = raise();
  actions.openAmountDue(balanceOf(dee), balanceOf(dee).shares.front());
  harness.settle();
  MemberAmountSheet* sheet = openSheet<MemberAmountSheet>();
  ASSERT_NE(sheet, nullptr);
  // Saving with the waive pill on answers 0, which the flow writes like any other amount.
  platform::testing::click(sheet->waivePill());
  platform::testing::click(sheet->saveButton());
  harness.settle();
  EXPECT_EQ(stateOf(paymentActionsProvider), "Waived.");
  EXPECT_EQ(payment(id, dee).amountDueCents, 0);

  actions.openAmountDue(balanceOf(dee), balanceOf(dee).shares.front());
  harness.settle();
  sheet = openSheet<MemberAmountSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->waivePill()->isSelected()) << "opened on the waived share";
  // Typing an amount over the waiver replaces it: the share goes from 0 to 3000 owed.
  sheet->field()->setText(QStringLiteral("30"));
  platform::testing::click(sheet->saveButton());
  harness.settle();
  EXPECT_EQ(stateOf(paymentActionsProvider), "Now owes $30.");
  EXPECT_EQ(payment(id, dee).amountDueCents, 3000);
}

TEST_F(DuesScreenActionsTest, ClosingAsksByWhetherMoneyCameIn) {
  // Counts how often the screen is told to let go of the request. The lambda holds a reference to
  // it, so each flow must have settled before the test ends.
  int cleared = 0;
  const auto clear = [&cleared] { ++cleared; };
  const QString untouched = raise();
  actions.confirmCloseRequest(requestRowFor(ledger(), requestOf(untouched)), clear);
  harness.settle();
  EXPECT_EQ(confirmSheet(), nullptr);
  auto* choice = openSheet<CloseOrCancelSheet>();
  ASSERT_NE(choice, nullptr) << "nothing collected: close or cancel";
  platform::testing::click(choice->cancelCard());
  harness.settle();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(stateOf(paymentActionsProvider), "Request cancelled.");
  EXPECT_TRUE(request(untouched).cancelledAt);

  const QString collected = raise({{"title", "Jerseys"}});
  // The first request has been cancelled, so dee's only open share is on this one and the whole
  // 1000 goes there. Three shares of 4000 less 1000 leave the 11000 in the question.
  recordFor(dee, 1000);
  actions.confirmCloseRequest(requestRowFor(ledger(), requestOf(collected)), clear);
  harness.settle();
  EXPECT_EQ(openSheet<CloseOrCancelSheet>(), nullptr) << "money came in: closing only";
  EXPECT_EQ(asked(),
            "DESTRUCTIVE | Close Jerseys? | $110 is still unpaid. It moves to History, stops counting toward "
            "balances, and reminders stop.");
  answer(false);
  // The refusal ends the flow ahead of the callback, so the count stays where the first closing
  // left it.
  EXPECT_EQ(cleared, 1) << "declined, the request stays picked";
  EXPECT_FALSE(request(collected).closedAt);

  actions.confirmCloseRequest(requestRowFor(ledger(), requestOf(collected)), clear);
  harness.settle();
  answer(true);
  EXPECT_EQ(cleared, 2);
  // The payment recorded above had left its own message in this state, so an empty one shows that
  // closing replaced it.
  EXPECT_EQ(stateOf(paymentActionsProvider), "<none>") << "closing says nothing";
  EXPECT_TRUE(request(collected).closedAt);
  EXPECT_FALSE(request(collected).cancelledAt);
}

}  // namespace
}  // namespace qv::dues

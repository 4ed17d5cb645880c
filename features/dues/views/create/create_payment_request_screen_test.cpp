// The new-request page as a manager fills it in: the note follows the
// roster live, the reminder needs a day to come before, a payment of the
// plan is edited in its sheet, and sending closes the page.
#include "features/dues/views/create/create_payment_request_screen.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>
#include <QTest>

#include "backend/dues/dues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "core/errors/snackbar_messenger.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/installment_payment_sheet.h"
#include "features/dues/views/editors/installment_plan_editor.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

namespace router = platform::router;

// Runs the whole page inside a router against the server of DuesServerTest, so a sent request can
// be read back from storage. The payments route is just a label with its location, there to be the
// page underneath when the new-request page closes.
class CreatePaymentRequestScreenTest : public backend::dues::testing::DuesServerTest {
 protected:
  CreatePaymentRequestScreenTest()
      : DuesServerTest(backend::dues::testing::duesServerOptions({&backend::teams::installTeamsServer})) {
    router::RouterConfig config;
    config.routes = {
        {.path = "/teams/:teamId/payments",
         .name = "payments",
         .builder =
             [](const router::RouteState& state) {
               return router::Page{.widget = std::make_unique<QLabel>(state.location)};
             }},
        {.path = "/teams/:teamId/payments/create",
         .name = "create-payment-request",
         .builder = createPaymentRequestPage()},
    };
    routes = std::make_unique<router::Router>(std::move(config));
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new router::RouterView(*routes, &harness.root());
    layout->addWidget(view);
    harness.root().resize(600, 900);
    harness.root().show();
    // The payments page has to be on the stack first, so that close() has something to pop back
    // to.
    routes->go("/teams/t1/payments");
    // The season id must be passed as a QString: the page builder casts the extra value to exactly
    // that type, and a plain string literal would not match.
    routes->push("/teams/t1/payments/create", QStringLiteral("s1"));
    harness.settle();
    // Null if another page is showing, which is why the tests assert on it before anything else.
    screen = dynamic_cast<CreatePaymentRequestScreen*>(view->currentPage());
  }
  // The view is a child of the harness root, which belongs to the base class and so outlives this
  // class's members. Deleting it here keeps it from outliving the router it refers to.
  ~CreatePaymentRequestScreenTest() override { delete view; }

  // Sends real key events to the focused editor, so the field's change callback runs as it does
  // for a user, then lets the page settle.
  void type(QWidget* editor, const QString& text) {
    editor->setFocus();
    QTest::keyClicks(editor, text);
    harness.settle();
  }
  bool canSend() const { return screen->sheet()->submitButton()->hasAction(); }
  // Folds title, explanation, switch position and whether the switch can be used into one string,
  // so a single comparison covers all four.
  QString reminder() const {
    const core::ui::PavSwitchRow* row = screen->reminderRow();
    return row->title() + " | " + row->explanation() + (row->toggle()->value() ? " | on" : " | off") +
           (row->toggle()->hasAction() ? "" : " (fixed)");
  }
  InstallmentPaymentSheet* installmentSheet() const {
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    if (!host) return nullptr;
    // findChildren() matches by Qt meta-object, so the search takes every widget and leaves the
    // exact type to dynamic_cast. The result is null when no installment sheet is open.
    for (QWidget* child : host->findChildren<QWidget*>()) {
      if (auto* sheet = dynamic_cast<InstallmentPaymentSheet*>(child)) return sheet;
    }
    return nullptr;
  }

  // Owned by the harness root. The refusal test reads the failure message from it.
  core::SnackbarMessenger* messenger = new core::SnackbarMessenger(&harness.root());
  std::unique_ptr<router::Router> routes;
  router::RouterView* view = nullptr;
  CreatePaymentRequestScreen* screen = nullptr;
};

TEST_F(CreatePaymentRequestScreenTest, TheNoteFollowsTheRosterAndTheRequestIsSent) {
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->amountField()->note(), "Tracked only - no money moves through the app.");
  EXPECT_TRUE(screen->amountField()->lineEdit()->hasFocus());
  type(screen->amountField()->lineEdit(), "25");
  // 2500 cents times 3 players is 7500 cents, shown as $75.
  EXPECT_EQ(screen->amountField()->note(), "3 players · $75 total") << "cy, dee and eve; bob coaches only";

  // Removes two roster entries behind the page's back, so only its roster subscription can bring
  // the note up to date. One player is left on the roster, so the count is 1 and does not fall
  // back to all members.
  harness.await(harness.trusted().doc("teams/t1/seasons/s1/rosterEntries/" + cy).deleteDocument());
  harness.await(harness.trusted().doc("teams/t1/seasons/s1/rosterEntries/" + eve).deleteDocument());
  harness.settle();
  EXPECT_EQ(screen->amountField()->note(), "1 player · $25 total");
  EXPECT_EQ(screen->amountField()->text(), "25") << "the typed amount stays";

  EXPECT_FALSE(canSend()) << "no title yet";
  platform::testing::click(screen->categoryPill(PaymentRequestCategory::team));
  EXPECT_EQ(screen->titleField()->hint(), "Home jerseys");
  // The spaces around the word are deliberate: the stored title is expected without them.
  type(screen->titleField()->lineEdit(), "  Jerseys ");
  EXPECT_TRUE(canSend()) << "a due date is never required";
  EXPECT_EQ(reminder(), "Remind 2 days before | Pick a due date to turn this on | off (fixed)");

  const core::DateTime due = core::DateTime::local(2027, 4, 2, 23, 59, 59);
  // Sets the date directly, without going through the picker. The reminder then reads on although
  // nobody has touched the switch.
  screen->chooseDueDate(due);
  EXPECT_EQ(reminder(), "Remind 2 days before | A push to anyone behind, with what they owe - then it stops | on");
  // Off and then on again, so the value finally stored has passed through the toggle's callback
  // both ways.
  platform::testing::click(screen->reminderRow()->toggle());
  EXPECT_EQ(screen->form().remindBeforeDue, false);
  platform::testing::click(screen->reminderRow()->toggle());

  platform::testing::click(screen->sheet()->submitButton());
  harness.settle();
  EXPECT_EQ(routes->location(), "/teams/t1/payments") << "sent, the page closes";
  const QStringList raised = listed("teams/t1/seasons/s1/paymentRequests");
  ASSERT_EQ(raised.size(), 1);
  const PaymentRequest sent = request(raised.front());
  EXPECT_EQ(sent.title, "Jerseys");
  EXPECT_EQ(sent.amountCents, 2500);
  EXPECT_EQ(sent.category, PaymentRequestCategory::team);
  EXPECT_EQ(sent.dueDate, due);
  EXPECT_EQ(stored(requestPath(raised.front()))->at("remindBeforeDue").toBool(), true);
}

TEST_F(CreatePaymentRequestScreenTest, APaymentOfThePlanIsEditedInItsSheet) {
  ASSERT_NE(screen, nullptr);
  platform::testing::click(screen->installmentsPill(true));
  harness.settle();
  EXPECT_TRUE(screen->planEditor()->isVisibleTo(screen));
  EXPECT_FALSE(screen->dueDateField()->isVisibleTo(screen));
  // No due date has been chosen, yet the reminder is available, because the payments bring dates
  // of their own.
  EXPECT_EQ(reminder(),
            "Remind 2 days before each payment | A push to anyone behind, with what they owe - then it stops | on");
  type(screen->amountField()->lineEdit(), "90");
  // The second pill stands for three payments, as the row count below confirms.
  platform::testing::click(screen->planEditor()->countPills()[1]);
  ASSERT_EQ(screen->planEditor()->rows().size(), 3u);

  platform::testing::click(screen->planEditor()->rows()[0]);
  harness.settle();
  InstallmentPaymentSheet* sheet = installmentSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->field()->setText(QStringLiteral("40"));
  platform::testing::click(sheet->saveButton());
  harness.settle();
  // $90 in three even payments is 3000 cents each. Raising the first to 4000 leaves 5000 for the
  // others; the second keeps its 3000 and the last gives up the difference, ending at 2000.
  EXPECT_EQ(screen->form().installmentAmounts(), (std::vector<qint64>{4000, 3000, 2000}));
  EXPECT_EQ(screen->planEditor()->summary(),
            "$90 in 3 payments (custom amounts). Anyone can pay ahead - it counts toward the next due date.");

  type(screen->titleField()->lineEdit(), "Ice time");
  platform::testing::click(screen->sheet()->submitButton());
  harness.settle();
  const QStringList raised = listed("teams/t1/seasons/s1/paymentRequests");
  ASSERT_EQ(raised.size(), 1);
  const PaymentRequest sent = request(raised.front());
  ASSERT_EQ(sent.installments.size(), 3);
  EXPECT_EQ(sent.installments[0].amountCents, 4000);
  EXPECT_EQ(sent.installments[2].amountCents, 2000);
  // A plan carries its dates in the installments, so the request has no due date of its own.
  EXPECT_FALSE(sent.dueDate);
}

TEST_F(CreatePaymentRequestScreenTest, ARefusedRequestKeepsThePageAndWhatWasTyped) {
  ASSERT_NE(screen, nullptr);
  // The user changes only after the page is open, so the page itself still offers to send and the
  // refusal comes in answer to the request.
  harness.signIn("dee");
  type(screen->amountField()->lineEdit(), "25");
  type(screen->titleField()->lineEdit(), "Fall fees");
  platform::testing::click(screen->sheet()->submitButton());
  harness.settle();
  EXPECT_EQ(routes->location(), "/teams/t1/payments/create");
  EXPECT_EQ(screen->titleField()->text(), "Fall fees");
  EXPECT_EQ(screen->amountField()->text(), "25");
  // Shows that the loading state was cleared after the failure; otherwise the button would stay
  // without an action.
  EXPECT_TRUE(canSend()) << "it can be tried again";
  EXPECT_TRUE(messenger->current()) << "the failure is shown";
}

}  // namespace
}  // namespace qv::dues

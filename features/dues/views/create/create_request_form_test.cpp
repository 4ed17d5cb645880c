// The new-request page's rules: what can be sent, and what is sent.
#include "features/dues/views/create/create_request_form.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using Amounts = std::vector<qint64>;

// Each form here takes this fixed moment as today, so the plan's dates, and the results that rest
// on them, don't shift with the day the test runs.
const core::DateTime kToday = core::DateTime::local(2026, 3, 1, 9, 30);

// The spaces around the title are deliberate: the reminder test expects "Fall fees" back from
// request(). No due date is set, so a test that needs one adds it itself.
CreateRequestForm filled(const char* amount, bool installments = false) {
  CreateRequestForm form(kToday);
  form.title = QStringLiteral("  Fall fees ");
  form.amountText = QString::fromLatin1(amount);
  form.installments = installments;
  return form;
}

TEST(CreateRequestFormTest, AnAmountMustGiveEveryPaymentACent) {
  EXPECT_EQ(filled("12.5").amountCents(), 1250);
  // 0.004 is 0.4 of a cent and rounds to 0, so it is refused although the text isn't zero.
  EXPECT_FALSE(filled("0.004").canSubmit()) << "rounds to 0 cents";
  EXPECT_FALSE(filled(".").canSubmit());
  EXPECT_TRUE(filled("0.01").canSubmit());
  // Split over four payments, 3 cents would leave one of them with nothing, while 4 cents gives
  // each exactly one.
  EXPECT_FALSE(filled("0.03", true).canSubmit()) << "3 cents over 4 payments";
  EXPECT_TRUE(filled("0.04", true).canSubmit());
  CreateRequestForm blank = filled("25");
  blank.title = QStringLiteral("   ");
  EXPECT_FALSE(blank.canSubmit()) << "a title of spaces";
}

TEST(CreateRequestFormTest, CustomAmountsThatNoLongerAddUpAreIgnored) {
  CreateRequestForm form = filled("100", true);
  // The even share of 10000 is 2500. Raising the first payment to 4000 leaves the two middle ones
  // alone and the last takes the rest: 10000 - 4000 - 2500 - 2500 = 1000.
  form.plan.applyEdit(0, {.amountCents = 4000, .dueDate = form.plan.dates()[0]}, 10000);
  EXPECT_TRUE(form.installmentsCustom());
  EXPECT_EQ(form.installmentAmounts(), (Amounts{4000, 2500, 2500, 1000}));
  // Only the total changes here. The edited amounts still add up to 10000, not 12000, so they no
  // longer count as custom and the split falls back to 12000 / 4 = 3000.
  form.amountText = QStringLiteral("120");
  EXPECT_FALSE(form.installmentsCustom());
  EXPECT_EQ(form.installmentAmounts(), (Amounts{3000, 3000, 3000, 3000}));
  const NewPaymentRequest sent = form.request("t1", "s1");
  ASSERT_EQ(sent.installments.size(), 4);
  EXPECT_EQ(sent.installments[0].amountCents, 3000) << "the even split is sent";
}

TEST(CreateRequestFormTest, DatesOutOfOrderStopTheRequestUntilMended) {
  CreateRequestForm form = filled("100", true);
  const QList<core::DateTime> dates = form.plan.dates();
  // Index 2 is payment 3, moved onto payment 2's date. An equal date is already out of order: each
  // payment must fall later than the one before.
  form.plan.applyEdit(2, {.amountCents = 2500, .dueDate = dates[1]}, 10000);
  EXPECT_FALSE(form.canSubmit()) << "payment 3 on payment 2's day";
  // Switching installments off leaves the plan untouched, so the clashing date is back when they
  // are switched on again and has to be mended by the next edit.
  form.installments = false;
  EXPECT_TRUE(form.canSubmit()) << "paying at once has no plan to order";
  form.installments = true;
  form.plan.applyEdit(2, {.amountCents = 2500, .dueDate = dates[2]}, 10000);
  EXPECT_TRUE(form.canSubmit());
}

TEST(CreateRequestFormTest, WithoutADueDateNoReminderIsAskedFor) {
  CreateRequestForm form = filled("25");
  EXPECT_TRUE(form.remindBeforeDue);
  EXPECT_FALSE(form.reminderPossible());
  NewPaymentRequest sent = form.request("t1", "s1");
  EXPECT_FALSE(sent.remindBeforeDue);
  EXPECT_FALSE(sent.dueDate);
  EXPECT_TRUE(sent.installments.isEmpty());
  EXPECT_EQ(sent.title, "Fall fees") << "sent trimmed";
  EXPECT_EQ(sent.amountCents, 2500);

  // The wish to be reminded was on from the start and request() held it back. Adding a date to the
  // same form is enough for it to be sent.
  form.dueDate = core::DateTime::local(2026, 4, 2, 23, 59, 59);
  sent = form.request("t1", "s1");
  EXPECT_TRUE(sent.remindBeforeDue);
  EXPECT_EQ(sent.dueDate, form.dueDate);

  form.installments = true;
  sent = form.request("t1", "s1");
  EXPECT_FALSE(sent.dueDate) << "installments carry their own dates";
  EXPECT_EQ(sent.installments.size(), 4);
  EXPECT_TRUE(sent.remindBeforeDue);
  EXPECT_TRUE(form.dueDate) << "kept for switching back";
}

TEST(CreateRequestFormTest, TheNoteCountsTheBilledPlayers) {
  EXPECT_EQ(requestAmountNote(std::nullopt, 12), "Tracked only - no money moves through the app.");
  EXPECT_EQ(requestAmountNote(2500, 1), "1 player · $25 total");
  EXPECT_EQ(requestAmountNote(5000, 12), "12 players · $600 total");
  // 99,999,999,900 cents times 100,000 players is 9,999,999,990,000,000 cents, so the product
  // needs 64 bits.
  EXPECT_EQ(requestAmountNote(99999999900, 100000), "100000 players · $99,999,999,900,000 total");

  const auto member = [](const char* uid) { return teams::TeamMember{.uid = uid}; };
  const std::vector<teams::TeamMember> members{member("ada"), member("bob"), member("dee")};
  // Of the three entries only dee counts: ada is managerOnly and gone isn't among the members. bob
  // is a member without an entry and isn't counted either.
  const std::vector<teams::RosterEntry> roster{{.uid = "ada", .managerOnly = true}, {.uid = "dee"}, {.uid = "gone"}};
  EXPECT_EQ(billedPlayerCount(&roster, &members), 1) << "staff and people who left are not billed";
  const std::vector<teams::RosterEntry> staffOnly{{.uid = "ada", .managerOnly = true}};
  EXPECT_EQ(billedPlayerCount(&staffOnly, &members), 3) << "without players every member is billed";
  EXPECT_EQ(billedPlayerCount(nullptr, nullptr), 0);
}

}  // namespace
}  // namespace qv::dues

// The dues editors as a manager uses them: what the field lets through, and
// what each sheet selects, says and allows as the amount changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTest>

#include "core/ui/base/pressable.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/views/editors/close_or_cancel_sheet.h"
#include "features/dues/views/editors/due_date_picker.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/installment_payment_sheet.h"
#include "features/dues/views/editors/installment_plan_editor.h"
#include "features/dues/views/editors/member_amount_sheet.h"
#include "features/dues/views/editors/record_payment_sheet.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/event_loop.h"

namespace qv::dues {
namespace {

namespace ui = core::ui;

// Keeps the pills' own order, so a comparison checks the order as well as the labels.
QStringList labelsOf(const std::vector<ui::PavChoicePill*>& pills) {
  QStringList labels;
  for (const ui::PavChoicePill* pill : pills) labels << pill->label();
  return labels;
}

// A list rather than one label, so a second selected pill or none at all shows up in a comparison.
QStringList selectedOf(const std::vector<ui::PavChoicePill*>& pills) {
  QStringList labels;
  for (const ui::PavChoicePill* pill : pills) {
    if (pill->isSelected()) labels << pill->label();
  }
  return labels;
}

// The button as the user meets it: its label, and "(off)" while it takes no tap.
QString buttonOf(const ui::PavButton* button) {
  return button->label() + (button->hasAction() ? QString() : QStringLiteral(" (off)"));
}

// Every text the sheet shows, in order.
QStringList textsOf(const QWidget* sheet) {
  QStringList texts;
  // ThemedText has no meta-object of its own: findChildren would match any widget.
  for (const QWidget* child : sheet->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    // isHidden picks out texts that were switched off. The sheets are never shown in these tests,
    // so isVisible would be false for each text and drop them all.
    if (text && !text->isHidden() && !text->text().isEmpty()) texts << text->text();
  }
  return texts;
}

TEST(DuesAmountFieldTest, TypingFollowsTheAmountRule) {
  DuesAmountField field(QStringLiteral("Amount"));
  // Keys arrive one at a time, and "-", "," and "a" are refused singly while the rest goes in,
  // leaving 12.5, or 1250 cents.
  QTest::keyClicks(field.lineEdit(), "1-2,a.5");
  EXPECT_EQ(field.text(), "12.5");
  EXPECT_EQ(field.amountCents(), 1250);
  // The four characters already there and these five make nine.
  QTest::keyClicks(field.lineEdit(), "12345");
  EXPECT_EQ(field.text(), "12.512345") << "nine characters";
  QTest::keyClicks(field.lineEdit(), "6");
  EXPECT_EQ(field.text(), "12.512345") << "a tenth is refused";
  // A lone point is accepted as text, since a decimal may start with it, but it isn't an amount
  // yet.
  field.setText(QStringLiteral("."));
  EXPECT_EQ(field.amountCents(), std::nullopt);
}

TEST(MemberAmountSheetTest, AWaivedShareNeedsAnotherAmountToSave) {
  // A current amount of 0 against a standard of 4000 is a waived share, so the waive pill starts
  // selected.
  MemberAmountSheet sheet({.firstName = "Dee", .requestTitle = "Fall fees", .standardCents = 4000, .currentCents = 0});
  EXPECT_EQ(textsOf(&sheet),
            (QStringList{"What Dee owes", "Fall fees is $40 for everyone else. Their payment schedule scales to match.",
                         "Owes", "$"}));
  EXPECT_EQ(sheet.field()->text(), "0");
  EXPECT_TRUE(sheet.waivePill()->isSelected());
  EXPECT_FALSE(sheet.standardPill()->isSelected());
  // The label follows the 0 in the field, and the button is off because 0 is already the current
  // amount.
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Waive (off)");

  // The pill writes the standard amount into the field, 4000 cents as "40", and that differs from
  // the current 0.
  platform::testing::click(sheet.standardPill());
  EXPECT_EQ(sheet.field()->text(), "40");
  EXPECT_TRUE(sheet.standardPill()->isSelected());
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save");
  sheet.field()->setText(QStringLiteral("."));
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save (off)") << "no number";
}

TEST(MemberAmountSheetTest, TheStandardAmountIsNoChangeForAMemberOnIt) {
  // The current amount equals the standard one, and 1000 cents are paid, which brings up the note.
  MemberAmountSheet sheet({.firstName = "Dee",
                           .requestTitle = "Fall fees",
                           .standardCents = 4000,
                           .currentCents = 4000,
                           .paidCents = 1000});
  EXPECT_EQ(sheet.field()->note(), "$10 already paid stays recorded.");
  EXPECT_TRUE(sheet.standardPill()->isSelected());
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save (off)");
  // Going from 4000 to 0 is a change, so the same button now reads Waive and takes a tap.
  platform::testing::click(sheet.waivePill());
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Waive");
}

// A plan of three equal payments that add up to the total, seen from payment `number`, counted
// from 1. Due dates lie 30 days apart: number 1 falls on March 1 and number 3 on April 30.
InstallmentPaymentInput ninetyInThirds(int number) {
  const core::DateTime first = core::DateTime::local(2026, 3, 1, 23, 59, 59);
  return {.number = number,
          .dueDate = first.addDays(30 * (number - 1)),
          .amounts = {3000, 3000, 3000},
          .totalCents = 9000,
          .now = first};
}

TEST(InstallmentPaymentSheetTest, TheFirstOfThreeAtNinetyDollars) {
  InstallmentPaymentSheet sheet(ninetyInThirds(1));
  EXPECT_EQ(textsOf(&sheet).front(), "Payment 1 of 3");
  EXPECT_TRUE(textsOf(&sheet).contains("Moving the first date shifts the later ones to match the schedule."));
  EXPECT_EQ(sheet.field()->text(), "30");
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save (off)") << "nothing changed yet";

  // The second payment stays at 30, so the last one takes the difference: 90 - 40 - 30 = 20.
  sheet.field()->setText(QStringLiteral("40"));
  EXPECT_EQ(sheet.field()->note(), "The last payment becomes $20 so it still adds up to $90.");
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save");
  // With the second payment at 30, 60 uses up the whole 90 and the last would be 0.
  sheet.field()->setText(QStringLiteral("60"));
  EXPECT_EQ(sheet.field()->note(), "That leaves nothing for the last payment. Total is $90.");
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save (off)");

  // Puts the amount back to its start, so the date is the one difference left.
  sheet.field()->setText(QStringLiteral("30"));
  sheet.chooseDate(core::DateTime::local(2026, 3, 5, 23, 59, 59));
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save") << "a new date alone is a change";
}

TEST(InstallmentPaymentSheetTest, TheLastOfThreeLeavesACentForEachOther) {
  InstallmentPaymentSheet sheet(ninetyInThirds(3));
  // The hint about shifting later dates belongs to the first payment and must be missing here.
  EXPECT_FALSE(textsOf(&sheet).contains("Moving the first date shifts the later ones to match the schedule."));
  // This leaves one cent for two other payments, which isn't enough for a cent each.
  sheet.field()->setText(QStringLiteral("89.99"));
  EXPECT_EQ(sheet.field()->note(), "The other payments need at least a cent each. Keep this under $90.");
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save (off)");
  // Two cents remain, one for each of the other payments, so this is the highest amount that can
  // be saved.
  sheet.field()->setText(QStringLiteral("89.98"));
  EXPECT_EQ(sheet.field()->note(), "The other payments adjust evenly so it still adds up to $90.");
  EXPECT_EQ(buttonOf(sheet.saveButton()), "Save");
}

TEST(RecordPaymentSheetTest, StartsAtWhatIsOverdueAndStopsAtWhatIsOwed) {
  // The next payment equals the overdue amount here, and the quick pills below show that sum once.
  RecordPaymentSheet sheet(
      {.title = "Record Dee's payment", .owedCents = 5000, .overdueCents = 2000, .nextCents = 2000});
  EXPECT_EQ(textsOf(&sheet).mid(0, 2),
            (QStringList{"Record Dee's payment", "$50 owed. Recorded only - no money moves through the app."}));
  EXPECT_EQ(labelsOf(sheet.quickPills()), (QStringList{"Overdue $20", "Full balance $50"}));
  EXPECT_EQ(sheet.field()->text(), "20");
  EXPECT_EQ(selectedOf(sheet.quickPills()), QStringList{"Overdue $20"});
  EXPECT_EQ(buttonOf(sheet.recordButton()), "Record $20");

  // The last pill is the full balance; tapping it changes both the field and the amount on the
  // button.
  platform::testing::click(sheet.quickPills().back());
  EXPECT_EQ(sheet.field()->text(), "50");
  EXPECT_EQ(buttonOf(sheet.recordButton()), "Record $50");
  // One cent over the 5000 owed is enough to turn recording off, and the button then names no
  // amount.
  sheet.field()->setText(QStringLiteral("50.01"));
  EXPECT_EQ(sheet.field()->note(), "That is more than the $50 owed.");
  EXPECT_EQ(buttonOf(sheet.recordButton()), "Record payment (off)");
  sheet.field()->setText(QStringLiteral("abc"));
  EXPECT_EQ(buttonOf(sheet.recordButton()), "Record payment (off)") << "no number counts as 0";
}

TEST(RecordPaymentSheetTest, AMethodIsChosenAndUnchosenByTapping) {
  // Without an overdue or next amount the field starts at the whole balance, 5000 cents.
  RecordPaymentSheet sheet({.title = "Fall fees", .owedCents = 5000, .spread = true});
  EXPECT_EQ(sheet.field()->text(), "50") << "nothing overdue, no next payment";
  EXPECT_EQ(sheet.field()->note(), "Goes toward whatever is due first.");
  EXPECT_EQ(labelsOf(sheet.methodPills()),
            (QStringList{"Venmo", "Zelle", "Cash App", "PayPal", "Cash", "Card", "Other"}));
  // Index 4 is Cash in the list checked above.
  platform::testing::click(sheet.methodPills()[4]);
  EXPECT_EQ(sheet.method(), PaymentMethod::cash);
  EXPECT_EQ(selectedOf(sheet.methodPills()), QStringList{"Cash"});
  // A second tap on the selected pill clears the method, so a payment can go without one.
  platform::testing::click(sheet.methodPills()[4]);
  EXPECT_EQ(sheet.method(), std::nullopt);
  EXPECT_TRUE(selectedOf(sheet.methodPills()).isEmpty());
}

TEST(CloseOrCancelSheetTest, StoppingSaysWhatStaysUnpaid) {
  // The 4000 cents still owed appear as $40 in the stop card's text.
  const CloseOrCancelSheet owing(QStringLiteral("Fall fees"), 4000);
  EXPECT_EQ(owing.stopCard()->description(), "$40 stays unpaid on the record. It leaves balances and reminders stop.");
  EXPECT_EQ(owing.cancelCard()->title(), "Cancel request");
  // With nothing outstanding the text leaves out the amount instead of speaking of $0.
  const CloseOrCancelSheet waived(QStringLiteral("Fall fees"), 0);
  EXPECT_EQ(waived.stopCard()->description(), "It moves to History and reminders stop.");
  EXPECT_EQ(textsOf(&waived).mid(0, 2),
            (QStringList{"Close Fall fees", "Nothing has been collected yet, so you can also cancel it."}));
}

// The outer optional stays empty until the picker has finished; the inner one is empty when it was
// cancelled. `answer` is held by reference, so it must outlive the coroutine.
platform::async::Task<> pickInto(std::optional<std::optional<core::DateTime>>& answer, QWidget* context,
                                 core::DateTime initial, core::DateTime now) {
  answer = co_await pickDueDate(context, initial, now);
}

QDialog* openPicker() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // The object name is what justifies the cast to QDialog. Dialogs that aren't visible are
    // passed over, so one that was closed earlier isn't taken for the open one.
    if (widget->objectName() == "date_picker" && widget->isVisible()) return static_cast<QDialog*>(widget);
  }
  return nullptr;
}

TEST(DueDatePickerTest, APickedDayEndsAtItsLastSecondAndCancellingGivesNone) {
  QWidget window;
  window.show();
  const core::DateTime now = core::DateTime::local(2026, 3, 10, 9, 0);
  std::optional<std::optional<core::DateTime>> answer;
  platform::async::spawn(pickInto(answer, &window, now.addDays(3), now), "pick");
  // Lets pending events run so that the dialog is open before it is looked up.
  platform::testing::settle();
  QDialog* dialog = openPicker();
  ASSERT_NE(dialog, nullptr);
  auto* calendar = dialog->findChild<QCalendarWidget*>();
  // The calendar starts at the initial day, three days after March 10, and not at today.
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 13));
  EXPECT_EQ(calendar->minimumDate(), QDate(2026, 1, 9)) << "60 days back";
  // Two years of 365 days end one day short of March 10, because February 29, 2028 lies between.
  EXPECT_EQ(calendar->maximumDate(), QDate(2028, 3, 9)) << "730 days ahead";
  calendar->setSelectedDate(QDate(2026, 4, 2));
  dialog->accept();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, core::DateTime::local(2026, 4, 2, 23, 59, 59));

  // Emptied so that the later check proves the second picker finished, rather than seeing the
  // first result again.
  answer.reset();
  platform::async::spawn(pickInto(answer, &window, now, now), "pick");
  platform::testing::settle();
  ASSERT_NE(openPicker(), nullptr);
  openPicker()->reject();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
}

// Each payment is 3000 cents whatever `amount` says, so the parts add up to 12000 for a count of
// 4. The dates fall on the first of successive months, starting in March 2026.
InstallmentPlanView monthlyPlan(std::optional<qint64> amount, int count) {
  QList<core::DateTime> dates;
  for (int i = 0; i < count; ++i) dates << core::DateTime::local(2026, 3 + i, 1, 23, 59, 59);
  return {.amountCents = amount, .dates = dates, .amounts = std::vector<qint64>(size_t(count), 3000)};
}

TEST(InstallmentPlanEditorTest, CountsCadencesAndTheSummary) {
  std::vector<int> tapped;
  InstallmentPlanEditor editor({.countChosen = [](int) {},
                                .cadenceChosen = [](InstallmentCadence) {},
                                .paymentTapped = [&](int index) { tapped.push_back(index); },
                                .splitEvenly = [] {}});
  EXPECT_EQ(labelsOf(editor.countPills()), (QStringList{"2", "3", "4", "5", "6", "8", "10", "12"}));
  EXPECT_EQ(labelsOf(editor.cadencePills()), (QStringList{"Weekly", "Every 2 weeks", "Monthly"}));

  editor.setPlan(monthlyPlan(12000, 4));
  EXPECT_EQ(selectedOf(editor.countPills()), QStringList{"4"});
  // The plan built here names no cadence, and Monthly is the pill that comes out selected.
  EXPECT_EQ(selectedOf(editor.cadencePills()), QStringList{"Monthly"});
  EXPECT_EQ(editor.summary(), "$120 in 4 payments. Anyone can pay ahead - it counts toward the next due date.");
  // The editor itself is never shown, so isVisible would be false in both cases; isVisibleTo asks
  // whether the button would appear along with the editor.
  EXPECT_FALSE(editor.splitEvenlyButton()->isVisibleTo(&editor));
  ASSERT_EQ(editor.rows().size(), 4u);
  EXPECT_EQ(editor.rows()[0]->dateText(), "Sun, Mar 1");
  EXPECT_EQ(editor.rows()[0]->amountText(), "$30");
  // The third row reports index 2: rows count from 0.
  platform::testing::click(editor.rows()[2]);
  EXPECT_EQ(tapped, std::vector<int>{2});

  InstallmentPlanView custom = monthlyPlan(12000, 12);
  // The flag alone adds "(custom amounts)" to the summary and brings up the button for splitting
  // evenly; the amounts are still equal.
  custom.custom = true;
  editor.setPlan(custom);
  EXPECT_EQ(selectedOf(editor.countPills()), QStringList{"12"});
  EXPECT_EQ(editor.summary(),
            "$120 in 12 payments (custom amounts). Anyone can pay ahead - it counts toward the next due date.");
  EXPECT_TRUE(editor.splitEvenlyButton()->isVisibleTo(&editor));
}

TEST(InstallmentPlanEditorTest, WithoutAnAmountRowsShowButDoNotReact) {
  // No callbacks are given, and setPlan must work without them.
  InstallmentPlanEditor editor({});
  InstallmentPlanView plan = monthlyPlan(std::nullopt, 3);
  // Gives the third payment the second one's date, since an equal day already counts as out of
  // order.
  plan.dates[2] = plan.dates[1];
  editor.setPlan(plan);
  EXPECT_EQ(editor.summary(), "Enter the total to set up each payment.");
  // The rows still appear when the total is missing, but none of them takes a tap.
  ASSERT_EQ(editor.rows().size(), 3u);
  for (const InstallmentScheduleRow* row : editor.rows()) EXPECT_FALSE(row->hasAction());
  EXPECT_FALSE(editor.rows()[0]->isOutOfOrder());
  EXPECT_FALSE(editor.rows()[1]->isOutOfOrder());
  EXPECT_TRUE(editor.rows()[2]->isOutOfOrder()) << "the same day as the payment before";
}

}  // namespace
}  // namespace qv::dues

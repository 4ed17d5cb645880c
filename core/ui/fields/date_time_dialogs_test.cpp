/*
 * Drives both pickers through real dialogs in a running event loop. A test spawns a small
 * coroutine that stores the picker's result, lets the loop settle so that the dialog opens, finds
 * it by object name and then answers it. The stored answer is a nested optional: the outer one is
 * empty until the picker finishes, the inner one is empty when nothing was picked. That lets a
 * test tell a pending picker from a dismissed one.
 */
#include "core/ui/fields/date_time_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/fields/time_dial.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/support/event_loop.h"

namespace qv::core::ui {
namespace {

// Hidden dialogs are skipped, so one that was answered earlier but still exists is not mistaken
// for the new one. The cast relies on the name belonging to a QDialog.
QDialog* openDialog(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return static_cast<QDialog*>(widget);
  }
  return nullptr;
}

// The answer is written after the picker resumes, so the referenced variable must outlive the
// spawned task.
platform::async::Task<> dateInto(std::optional<std::optional<QDate>>& answer, QWidget* owner, QDate initial) {
  answer = co_await pickDate(owner, QStringLiteral("Date"), initial, QDate(2026, 3, 9), QDate(2027, 3, 10));
}

platform::async::Task<> timeInto(std::optional<std::optional<QTime>>& answer, QWidget* owner, QTime initial) {
  answer = co_await pickTime(owner, QStringLiteral("Time"), initial);
}

// The first round starts on 1 January, before the range of 9 March 2026 to 10 March 2027, and
// accepts another day; the second round rejects the dialog.
TEST(DateTimeDialogsTest, ADateIsPickedInsideItsRangeAndDismissingGivesNone) {
  QWidget window;
  window.show();
  std::optional<std::optional<QDate>> answer;
  platform::async::spawn(dateInto(answer, &window, QDate(2026, 1, 1)), "pick date");
  platform::testing::settle();
  QDialog* dialog = openDialog(QStringLiteral("date_picker"));
  ASSERT_NE(dialog, nullptr);
  auto* calendar = dialog->findChild<QCalendarWidget*>();
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 9)) << "an initial day before the range opens on its first";
  EXPECT_EQ(calendar->maximumDate(), QDate(2027, 3, 10));
  calendar->setSelectedDate(QDate(2026, 4, 2));
  dialog->accept();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, QDate(2026, 4, 2));

  // Clearing the first answer makes the later check prove that the second picker finished too.
  answer.reset();
  platform::async::spawn(dateInto(answer, &window, QDate(2026, 5, 1)), "pick date");
  platform::testing::settle();
  dialog = openDialog(QStringLiteral("date_picker"));
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
}

// The start time 18:30:45 must show as 18:30. The window is held by pointer so that the test can
// destroy it while the second dialog is open.
TEST(DateTimeDialogsTest, ATimeDropsItsSecondsAndAnOwnerGoneGivesNone) {
  auto window = std::make_unique<QWidget>();
  window->show();
  std::optional<std::optional<QTime>> answer;
  platform::async::spawn(timeInto(answer, window.get(), QTime(18, 30, 45)), "pick time");
  platform::testing::settle();
  QDialog* dialog = openDialog(QStringLiteral("time_picker"));
  ASSERT_NE(dialog, nullptr);
  auto* dial = dialog->findChild<TimeDial*>();
  EXPECT_EQ(dial->time(), QTime(18, 30));
  EXPECT_EQ(dial->textField()->text(), "6:30 PM");
  dial->setTime(QTime(7, 5));
  dialog->accept();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, QTime(7, 5));

  answer.reset();
  platform::async::spawn(timeInto(answer, window.get(), QTime(9, 0)), "pick time");
  platform::testing::settle();
  ASSERT_NE(openDialog(QStringLiteral("time_picker")), nullptr);
  // The dialog is a child of this window and goes with it; the waiting coroutine must still
  // finish, with no time.
  window.reset();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
}

// Typed as people write times, or picked on the face: hour, then minute.
TEST(DateTimeDialogsTest, ATimeIsTypedTwelveOrTwentyFourHourOrPickedOnTheFace) {
  QWidget window;
  window.show();
  std::optional<std::optional<QTime>> answer;
  platform::async::spawn(timeInto(answer, &window, QTime(9, 0)), "pick time");
  platform::testing::settle();
  QDialog* dialog = openDialog(QStringLiteral("time_picker"));
  ASSERT_NE(dialog, nullptr);
  auto* dial = dialog->findChild<TimeDial*>();
  QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  QLineEdit* text = dial->textField();
  // The field is emptied before each entry so that the typed text stands alone.
  text->clear();
  platform::testing::typeInto(text, "25:00");
  EXPECT_FALSE(ok->isEnabled()) << "no such time";
  EXPECT_EQ(dial->time(), std::nullopt);
  text->clear();
  platform::testing::typeInto(text, "6:45 PM");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(dial->time(), QTime(18, 45)) << "PM typed is PM kept";
  text->clear();
  platform::testing::typeInto(text, "07:10");
  EXPECT_EQ(dial->time(), QTime(7, 10));

  // The time stands at 07:10 here. Picking 3, then 30, then PM changes hour, minutes and half of
  // the day in turn and ends at 15:30.
  ClockFace* face = dial->face();
  platform::testing::click(face, face->numberCentre(3).toPoint());
  EXPECT_EQ(face->hand(), ClockFace::Hand::minutes) << "an hour picked, the minutes follow";
  platform::testing::click(face, face->numberCentre(30).toPoint());
  platform::testing::click(dialog->findChild<QPushButton*>("time_picker_pm"));
  EXPECT_EQ(text->text(), "3:30 PM");
  platform::testing::click(ok);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, QTime(15, 30));
}

}  // namespace
}  // namespace qv::core::ui

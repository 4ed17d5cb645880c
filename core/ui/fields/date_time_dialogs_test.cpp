#include "core/ui/fields/date_time_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTimeEdit>

#include "platform/testing/support/event_loop.h"

namespace qv::core::ui {
namespace {

QDialog* openDialog(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return static_cast<QDialog*>(widget);
  }
  return nullptr;
}

platform::async::Task<> dateInto(std::optional<std::optional<QDate>>& answer, QWidget* owner, QDate initial) {
  answer = co_await pickDate(owner, QStringLiteral("Date"), initial, QDate(2026, 3, 9), QDate(2027, 3, 10));
}

platform::async::Task<> timeInto(std::optional<std::optional<QTime>>& answer, QWidget* owner, QTime initial) {
  answer = co_await pickTime(owner, QStringLiteral("Time"), initial);
}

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

TEST(DateTimeDialogsTest, ATimeDropsItsSecondsAndAnOwnerGoneGivesNone) {
  auto window = std::make_unique<QWidget>();
  window->show();
  std::optional<std::optional<QTime>> answer;
  platform::async::spawn(timeInto(answer, window.get(), QTime(18, 30, 45)), "pick time");
  platform::testing::settle();
  QDialog* dialog = openDialog(QStringLiteral("time_picker"));
  ASSERT_NE(dialog, nullptr);
  auto* edit = dialog->findChild<QTimeEdit*>();
  EXPECT_EQ(edit->time(), QTime(18, 30));
  edit->setTime(QTime(7, 5));
  dialog->accept();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, QTime(7, 5));

  answer.reset();
  platform::async::spawn(timeInto(answer, window.get(), QTime(9, 0)), "pick time");
  platform::testing::settle();
  ASSERT_NE(openDialog(QStringLiteral("time_picker")), nullptr);
  window.reset();
  platform::testing::settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
}

}  // namespace
}  // namespace qv::core::ui

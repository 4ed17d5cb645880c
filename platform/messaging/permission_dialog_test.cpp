/*
 * Drives the permission dialog through a real event loop by clicking its buttons from a timer,
 * once for each answer.
 */
#include "platform/messaging/permission_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>

namespace qv::platform::messaging {
namespace {

QMessageBox* openBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  }
  return nullptr;
}

using namespace std::chrono_literals;

// Answered from inside the event loop: the box closes as it answers.
TEST(PermissionDialogTest, AllowGrantsAndDontAllowRefuses) {
  for (const bool allow : {true, false}) {
    auto asked = askNotificationPermission();
    // The box is looked up before the task is awaited, so this relies on askNotificationPermission
    // having shown it by the time it returns.
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr);
    QTimer::singleShot(0, box, [box, allow] { box->button(allow ? QMessageBox::Yes : QMessageBox::No)->click(); });
    EXPECT_EQ(async::waitFor(async::withTimeout(std::move(asked), 5s)), allow);
  }
}

}  // namespace
}  // namespace qv::platform::messaging

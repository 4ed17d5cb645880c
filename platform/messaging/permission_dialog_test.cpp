#include "platform/messaging/permission_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace qv::platform::messaging {
namespace {

QMessageBox* openBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  }
  return nullptr;
}

TEST(PermissionDialogTest, AllowGrantsAndDontAllowRefuses) {
  for (const bool allow : {true, false}) {
    auto asked = askNotificationPermission();
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr);
    box->button(allow ? QMessageBox::Yes : QMessageBox::No)->click();
    EXPECT_EQ(async::waitFor(std::move(asked)), allow);
  }
}

}  // namespace
}  // namespace qv::platform::messaging

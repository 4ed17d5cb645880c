/*
 * Shows a Yes/No message box with relabelled buttons and turns the awaited answer into a bool.
 */
#include "platform/messaging/permission_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/device/awaited_dialog.h"

namespace qv::platform::messaging {

async::Task<bool> askNotificationPermission() {
  auto* box = new QMessageBox(QMessageBox::Question, "Notifications", "Allow Quorvale to send you notifications?",
                              QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box->button(QMessageBox::Yes)->setText("Allow");
  box->button(QMessageBox::No)->setText("Don't Allow");
  device::AwaitedDialog awaited(box);
  const int answer = co_await awaited.answer();
  // Compared against Yes, so any other result of the dialog, not only the No button, counts as a
  // refusal.
  co_return answer == QMessageBox::Yes;
}

}  // namespace qv::platform::messaging

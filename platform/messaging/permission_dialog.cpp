#include "platform/messaging/permission_dialog.h"

#include <qcoro/qcorosignal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace qv::platform::messaging {

async::Task<bool> askNotificationPermission() {
  QPointer<QMessageBox> box =
      new QMessageBox(QMessageBox::Question, "Notifications", "Allow Quorvale to send you notifications?",
                      QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->button(QMessageBox::Yes)->setText("Allow");
  box->button(QMessageBox::No)->setText("Don't Allow");
  box->open();
  const int answer = co_await qCoro(box.data(), &QMessageBox::finished);
  co_return answer == QMessageBox::Yes;
}

}  // namespace qv::platform::messaging

#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/async/task.h"

namespace qv::platform::device {

// A dialog a coroutine opens and waits on. Its answer is caught as it
// finishes and handed over on a later event-loop turn; the dialog is never
// deleted on close but goes (later) with this object, so the waiter still
// reads its fields after the answer. A parent that deletes the dialog first
// ends the wait as a rejection.
class AwaitedDialog {
 public:
  explicit AwaitedDialog(QDialog* dialog);
  ~AwaitedDialog();
  AwaitedDialog(const AwaitedDialog&) = delete;
  AwaitedDialog& operator=(const AwaitedDialog&) = delete;

  // Null once something else deleted it.
  QDialog* dialog() const { return m_dialog; }
  // Opens it window-modal and completes with the code it finished with
  // (QDialog::Accepted, Rejected or a button's code).
  async::Task<int> answer();

 private:
  QPointer<QDialog> m_dialog;
};

}  // namespace qv::platform::device

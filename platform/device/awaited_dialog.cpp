#include "platform/device/awaited_dialog.h"

#include <QCoreApplication>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace qv::platform::device {
namespace {

// Caught with a direct connection: a queued one would be posted to the
// dialog and dropped with it when it deletes itself on close.
struct DialogAnswer {
  std::optional<int> code;
  std::coroutine_handle<> waiter;

  void settle(int answer) {
    if (code) return;
    code = answer;
    // Resumed after the dialog's own closing has run to its end.
    if (auto waiting = std::exchange(waiter, {}))
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
  }
};

// Awaiters have constructors: GCC 12 destroys a co_awaited aggregate twice.
struct DialogAnswerAwaiter {
  explicit DialogAnswerAwaiter(std::shared_ptr<DialogAnswer> answer) : answer(std::move(answer)) {}
  std::shared_ptr<DialogAnswer> answer;
  bool await_ready() const noexcept { return answer->code.has_value(); }
  void await_suspend(std::coroutine_handle<> handle) noexcept { answer->waiter = handle; }
  int await_resume() const noexcept { return *answer->code; }
};

}  // namespace

AwaitedDialog::AwaitedDialog(QDialog* dialog) : m_dialog(dialog) {
  m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
}

AwaitedDialog::~AwaitedDialog() {
  if (m_dialog) m_dialog->deleteLater();
}

async::Task<int> AwaitedDialog::answer() {
  auto answer = std::make_shared<DialogAnswer>();
  if (!m_dialog) co_return QDialog::Rejected;
  QObject::connect(m_dialog, &QDialog::finished, m_dialog, [answer](int code) { answer->settle(code); });
  QObject::connect(m_dialog, &QObject::destroyed, [answer] { answer->settle(QDialog::Rejected); });
  m_dialog->open();
  DialogAnswerAwaiter awaiter(answer);
  co_return co_await awaiter;
}

}  // namespace qv::platform::device

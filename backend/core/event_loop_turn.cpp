/*
 * Resumes the coroutine through a queued call on the application object's thread, once its event
 * loop runs.
 */
#include "backend/core/event_loop_turn.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace qv::backend {

void NextEventLoopTurn::await_suspend(std::coroutine_handle<> handle) const {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

}  // namespace qv::backend

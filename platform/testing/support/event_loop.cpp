#include "platform/testing/support/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

namespace qv::platform::testing {

void settle() {
  // Work that keeps posting more work forever is a fault of the code under
  // test; failing beats hanging the test program.
  constexpr int kMaxRounds = 10000;
  int idleRounds = 0;
  for (int round = 0; round < kMaxRounds; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool worked = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    idleRounds = worked ? 0 : idleRounds + 1;
    if (idleRounds == 2) return;
  }
  throw std::runtime_error("settle(): the event loop never became idle");
}

}  // namespace qv::platform::testing

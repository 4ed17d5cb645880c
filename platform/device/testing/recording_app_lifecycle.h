/*
 * A test double for AppLifecycle: a state given to emitState goes into the controller whose stream
 * states() hands out.
 */
#pragma once

#include "platform/device/app_lifecycle.h"

namespace qv::platform::device {

// Emits states by hand.
class RecordingAppLifecycle final : public AppLifecycle {
 public:
  async::Stream<LifecycleState> states() const override { return m_states.stream(); }
  void emitState(LifecycleState state) const { m_states.add(state); }

 private:
  async::StreamController<LifecycleState> m_states;
};

}  // namespace qv::platform::device

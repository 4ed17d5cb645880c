#pragma once

// Shared by the tests of this folder.

#include <QCoreApplication>

#include "platform/state/notifier.h"

namespace qv::platform::state::testing_support {

// Runs the posted work of this turn, such as the deferred disposal pass.
inline void nextTurn() { QCoreApplication::processEvents(); }

// A settable source of changes.
class Source : public Notifier<int> {
 public:
  int build() override { return 1; }
  void set(int value) { setState(value); }
};

}  // namespace qv::platform::state::testing_support

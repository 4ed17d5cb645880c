#pragma once

// How the flat-cost benchmark times an action: from the act until what it
// waits for is seen, the event loop running between.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench/remote/remote_apps.h"

namespace qv::bench::flat {

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs `act` and pumps until `reached`; milliseconds, or -1 on a time-out.
inline double timed(const std::function<void()>& act, const std::function<bool()>& reached) {
  QElapsedTimer timer;
  timer.start();
  act();
  if (!pump(reached, 10'000)) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

// Lets the keepers' follow-up work (unread marks, pushes, their own writes)
// finish, `ms` of the event loop.
inline void settle(int ms = 30) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace qv::bench::flat

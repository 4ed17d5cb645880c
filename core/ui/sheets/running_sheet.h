#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/async/task.h"

namespace qv::core::ui {

// For the sheets' tests: starts a sheet's task and keeps its outcome, so a
// test can act on the open sheet and then read what it returned.
template <class T>
struct RunningSheet {
  std::optional<T> result;
  bool done = false;
};

template <class T>
platform::async::Task<> keepSheetOutcome(platform::async::Task<T> task, std::shared_ptr<RunningSheet<T>> running) {
  running->result = co_await task;
  running->done = true;
}

template <class T>
std::shared_ptr<RunningSheet<T>> startSheet(platform::async::Task<T> task) {
  auto running = std::make_shared<RunningSheet<T>>();
  platform::async::spawn(keepSheetOutcome(std::move(task), running), "sheet under test");
  return running;
}

}  // namespace qv::core::ui

#pragma once

#include <coroutine>

namespace qv::backend {

// co_await nextEventLoopTurn() resumes from the event loop, so the awaiting
// coroutine never completes inside its caller's own call.
struct NextEventLoopTurn {
  // Not an aggregate: GCC 12 mishandles co_awaited aggregate temporaries.
  NextEventLoopTurn() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const;
  void await_resume() const noexcept {}
};

inline NextEventLoopTurn nextEventLoopTurn() { return {}; }

}  // namespace qv::backend

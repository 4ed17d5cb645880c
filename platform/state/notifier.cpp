/*
 * Holds the untemplated parts of controllers: access to their ref, and the coroutine that turns an
 * action's outcome into state.
 */
#include "platform/state/notifier.h"

namespace qv::platform::state {

namespace detail {

Ref& NotifierCore::ref() const {
  if (!m_ref) throw std::logic_error("controller used before its provider built it");
  return *m_ref;
}

}  // namespace detail

async::Task<bool> runAction(ActionController& controller, std::function<async::Task<>()> action) {
  auto keep = controller.keepSelf();
  controller.setState(AsyncValue<Empty>::loading());
  std::optional<async::Task<>> running;
  try {
    // The callable may throw before it returns a task; uncaught, that would leave the state at
    // loading.
    running.emplace(action());
  } catch (...) {
    controller.setState(AsyncValue<Empty>::error(std::current_exception()));
    co_return false;
  }
  AsyncValue<Empty> outcome = co_await guard(std::move(*running));
  controller.setState(outcome);
  co_return !outcome.hasError();
}

}  // namespace qv::platform::state

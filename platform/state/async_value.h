#pragma once

#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "platform/async/task.h"

namespace qv::platform::state {

// A failure held by an asynchronous value: the thrown exception and the
// stack at the point it was caught.
struct AsyncError {
  std::exception_ptr exception;
  QString stackTrace;

  // The exception's what(), or "unknown error".
  QString message() const;
  bool operator==(const AsyncError& other) const { return exception == other.exception; }
};

// The stack of the calling thread, one frame a line.
QString captureStackTrace();

// The value of an action that returns nothing.
using Empty = std::monostate;

// Loading, data or error. A value being computed again keeps its earlier
// data or error and is then refreshing; a plain loading value is not.
template <class T>
class AsyncValue {
 public:
  static AsyncValue loading() { return AsyncValue(); }
  static AsyncValue data(T value) {
    AsyncValue result;
    result.m_content.template emplace<1>(std::move(value));
    result.m_loading = false;
    return result;
  }
  static AsyncValue error(std::exception_ptr exception, QString stackTrace = captureStackTrace()) {
    AsyncValue result;
    result.m_content.template emplace<2>(AsyncError{std::move(exception), std::move(stackTrace)});
    result.m_loading = false;
    return result;
  }

  // This value's data or error, marked as being computed again.
  AsyncValue refreshing() const {
    AsyncValue result = *this;
    result.m_loading = true;
    return result;
  }

  bool isLoading() const { return m_loading; }
  bool isRefreshing() const { return m_loading && m_content.index() != 0; }
  bool hasValue() const { return m_content.index() == 1; }
  bool hasError() const { return m_content.index() == 2; }
  // Null unless hasValue().
  const T* value() const { return std::get_if<1>(&m_content); }
  // Null unless hasError().
  const AsyncError* error() const { return std::get_if<2>(&m_content); }

  // A refreshing value shows its earlier data or error.
  template <class Data, class Error, class Loading>
  auto when(Data&& data, Error&& error, Loading&& loading) const {
    if (const T* v = value()) return data(*v);
    if (const AsyncError* e = this->error()) return error(*e);
    return loading();
  }

  // Like when(), with any missing handler falling back to orElse.
  template <class R>
  struct Handlers {
    std::function<R(const T&)> data;
    std::function<R(const AsyncError&)> error;
    std::function<R()> loading;
  };
  template <class R>
  R maybeWhen(std::function<R()> orElse, const Handlers<R>& handlers) const {
    if (const T* v = value()) return handlers.data ? handlers.data(*v) : orElse();
    if (const AsyncError* e = error()) return handlers.error ? handlers.error(*e) : orElse();
    return handlers.loading ? handlers.loading() : orElse();
  }

  friend bool operator==(const AsyncValue& a, const AsyncValue& b) requires std::equality_comparable<T> {
    return a.m_loading == b.m_loading && a.m_content == b.m_content;
  }

 private:
  AsyncValue() = default;
  std::variant<std::monostate, T, AsyncError> m_content;
  bool m_loading = true;
};

// Runs a task to its outcome: data, or the error it threw.
template <class T>
async::Task<AsyncValue<std::conditional_t<std::is_void_v<T>, Empty, T>>> guard(async::Task<T> task) {
  using V = std::conditional_t<std::is_void_v<T>, Empty, T>;
  std::optional<AsyncValue<V>> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      outcome.emplace(AsyncValue<V>::data(Empty{}));
    } else {
      outcome.emplace(AsyncValue<V>::data(co_await task));
    }
  } catch (...) {
    outcome.emplace(AsyncValue<V>::error(std::current_exception()));
  }
  co_return std::move(*outcome);
}

}  // namespace qv::platform::state

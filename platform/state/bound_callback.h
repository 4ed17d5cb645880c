#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace qv::platform::state {

// A callback that equals another when both call the same function with
// equal bound values, so a scope handing one down tells the views below only
// when it really changed. The function is a function or member-function
// pointer; the bound values come first in its parameters.
//   BoundCallback<void(QString)>(&TeamShell::openEvent, shell, teamId)
template <class Signature>
class BoundCallback;

template <class R, class... Args>
class BoundCallback<R(Args...)> {
 public:
  BoundCallback() = default;

  template <class F, class... Bound>
  explicit BoundCallback(F function, Bound... bound)
      : m_holder(std::make_shared<const Holder<F, Bound...>>(function, std::move(bound)...)) {}

  explicit operator bool() const { return static_cast<bool>(m_holder); }
  R operator()(Args... args) const { return m_holder->call(std::forward<Args>(args)...); }

  bool operator==(const BoundCallback& other) const {
    if (!m_holder || !other.m_holder) return !m_holder && !other.m_holder;
    return m_holder == other.m_holder || m_holder->equals(*other.m_holder);
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual R call(Args... args) const = 0;
    virtual bool equals(const HolderBase& other) const = 0;
  };

  template <class F, class... Bound>
  struct Holder final : HolderBase {
    Holder(F function, Bound... bound) : function(function), bound(std::move(bound)...) {}
    R call(Args... args) const override {
      return std::apply(
          [&](const Bound&... values) { return std::invoke(function, values..., std::forward<Args>(args)...); }, bound);
    }
    bool equals(const HolderBase& other) const override {
      auto* same = dynamic_cast<const Holder*>(&other);
      return same && same->function == function && same->bound == bound;
    }
    F function;
    std::tuple<Bound...> bound;
  };

  std::shared_ptr<const HolderBase> m_holder;
};

}  // namespace qv::platform::state

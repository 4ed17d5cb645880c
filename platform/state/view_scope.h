#pragma once

// Values handed down a widget tree: a shell provides a value on its widget,
// any widget below finds it by type and can be told when it changes. A
// widget placed elsewhere than the view it serves (a sheet over the window)
// is linked to that view with handDownFrom and sees what it sees.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "platform/state/state_cell.h"

namespace qv::platform::state {

namespace detail {

class ScopeHolderBase : public QObject {
  Q_OBJECT

 public:
  ScopeHolderBase(QWidget* host, const char* typeKey);

  // The holder of `typeKey` on `widget` or its nearest ancestor.
  static ScopeHolderBase* find(const QWidget* widget, const char* typeKey);
  static ScopeHolderBase* findOn(const QWidget* host, const char* typeKey);

 signals:
  void changed();
};

template <class T>
class ScopeHolder final : public ScopeHolderBase {
 public:
  ScopeHolder(QWidget* host, T value) : ScopeHolderBase(host, typeid(T).name()), m_value(std::move(value)) {}

  const T& value() const { return m_value; }
  void set(T value) {
    if (sameState(m_value, value)) return;
    m_value = std::move(value);
    emit changed();
  }

 private:
  T m_value;
};

// Marks its parent widget as handed down from `opener`.
class ScopeOpenerLink final : public QObject {
  Q_OBJECT

 public:
  ScopeOpenerLink(QWidget* widget, QWidget* opener);
  QWidget* opener() const { return m_opener; }

 private:
  QPointer<QWidget> m_opener;
};

}  // namespace detail

// From now on the values above `widget` are those found from `opener`: a
// sheet or popup that stands over the window gets the container, team and
// other values of the view that opened it. Values provided on `widget`
// itself still come first.
void handDownFrom(QWidget* widget, QWidget* opener);
// Where the values above `widget` come from: its opener when it has one,
// else its parent. Lookups that walk up the views (a router, a shell) step
// with this.
QWidget* handedDownParent(const QWidget* widget);

// T should be equality comparable: an equal value provided again does not
// tell the views below (a type without == tells them every time).
template <class T>
class ViewScope {
 public:
  // Hands `value` down from `host`, replacing what host handed down before.
  static void provide(QWidget* host, T value) {
    if (auto* existing = detail::ScopeHolderBase::findOn(host, typeid(T).name())) {
      static_cast<detail::ScopeHolder<T>*>(existing)->set(std::move(value));
      return;
    }
    new detail::ScopeHolder<T>(host, std::move(value));
  }
  // The value nearest above (or on) `widget`; null when there is none.
  static const T* find(const QWidget* widget) {
    auto* holder = detail::ScopeHolderBase::find(widget, typeid(T).name());
    return holder ? &static_cast<detail::ScopeHolder<T>*>(holder)->value() : nullptr;
  }
  static const T& of(const QWidget* widget) {
    if (const T* value = find(widget)) return *value;
    throw std::logic_error(std::string("no ") + typeid(T).name() + " handed down to this widget");
  }
  // Calls onChange when the value found from `widget` changes, for as long
  // as `context` lives; false when there is no value to follow.
  static bool onChange(const QWidget* widget, QObject* context, std::function<void()> onChange) {
    auto* holder = detail::ScopeHolderBase::find(widget, typeid(T).name());
    if (!holder) return false;
    QObject::connect(holder, &detail::ScopeHolderBase::changed, context, std::move(onChange));
    return true;
  }
};

}  // namespace qv::platform::state

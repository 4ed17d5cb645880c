#pragma once

#include <QWidget>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/state/container.h"
#include "platform/state/view_scope.h"

namespace qv::platform::state {

// Hands a container down to `root` and every widget below it.
void provideContainer(QWidget* root, Container& container);
// The container handed down to `widget`; throws std::logic_error when none.
Container& containerOf(const QWidget* widget);
// The widget that hands down the container `widget` sees; null when none.
QWidget* containerHostOf(const QWidget* widget);

// A widget that renders from providers. render() reads them with watch();
// when any of them (or a watched view scope) changes, render() runs again,
// once per event-loop turn however many changed. The first render happens
// when the widget is first shown or on rebuildNow(). Its subscriptions go
// with the widget.
class ConsumerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ConsumerWidget(QWidget* parent = nullptr);
  ~ConsumerWidget() override;

  // Renders at once; providers not watched in this render are let go.
  void rebuildNow();

 protected:
  virtual void render() = 0;

  template <class P>
  typename P::Value watch(const P& provider) {
    return P::valueOf(follow(provider.key()));
  }
  template <class P>
  typename P::Value read(const P& provider) {
    return container().read(provider);
  }
  // A value handed down from above, rendering again when it changes.
  template <class T>
  const T& watchScope() {
    const T& value = ViewScope<T>::of(this);
    if (m_followedScopes.insert(typeid(T).name()).second)
      ViewScope<T>::onChange(this, this, [this] { scheduleRebuild(); });
    return value;
  }
  Container& container() const { return containerOf(this); }

  void showEvent(QShowEvent* event) override;

 private:
  class RebuildOnChange;
  struct Followed {
    detail::ListenerHandle handle;
    bool used = true;
  };

  detail::Node& follow(const detail::ProviderKey& key);
  void scheduleRebuild();

  std::unordered_map<detail::ProviderKey, Followed, detail::ProviderKeyHash> m_followed;
  std::set<std::string> m_followedScopes;
  bool m_rendered = false;
  bool m_rebuildScheduled = false;
};

}  // namespace qv::platform::state

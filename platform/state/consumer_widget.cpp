/*
 * Connects widgets to provider containers: a container is handed down the widget tree, and a
 * ConsumerWidget subscribes to each provider its render() watches. follow() adds a subscription on
 * first use, a change from any of them reaches scheduleRebuild(), and that queues one rebuildNow()
 * for the event loop. rebuildNow() then keeps just the subscriptions the new render used.
 */
#include "platform/state/consumer_widget.h"

#include <QMetaObject>

namespace qv::platform::state {

namespace {

// Held by pointer so the handed-down value compares by identity.
struct ContainerRef {
  Container* container;
  bool operator==(const ContainerRef&) const = default;
};

}  // namespace

// Any change, failures included, renders again.
class ConsumerWidget::RebuildOnChange final : public detail::ListenerSlot {
 public:
  explicit RebuildOnChange(ConsumerWidget& widget) : m_widget(widget) {}
  void changed(const detail::Node&, const void*, const void*) override { m_widget.scheduleRebuild(); }

 private:
  ConsumerWidget& m_widget;
};

void provideContainer(QWidget* root, Container& container) { ViewScope<ContainerRef>::provide(root, {&container}); }

Container& containerOf(const QWidget* widget) {
  const ContainerRef* found = ViewScope<ContainerRef>::find(widget);
  if (!found) throw std::logic_error("no provider container handed down to this widget");
  return *found->container;
}

QWidget* containerHostOf(const QWidget* widget) {
  auto* holder = detail::ScopeHolderBase::find(widget, typeid(ContainerRef).name());
  return holder ? qobject_cast<QWidget*>(holder->parent()) : nullptr;
}

ConsumerWidget::ConsumerWidget(QWidget* parent) : QWidget(parent) {}

ConsumerWidget::~ConsumerWidget() = default;

void ConsumerWidget::rebuildNow() {
  // Cleared before render(), so that a change arriving during the render can queue another one.
  m_rebuildScheduled = false;
  m_rendered = true;
  // Unmarks every subscription; follow() marks those render() asks for, and the rest are erased
  // below, which closes their handles.
  for (auto& [key, followed] : m_followed) followed.used = false;
  render();
  std::erase_if(m_followed, [](const auto& entry) { return !entry.second.used; });
}

void ConsumerWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_rendered) rebuildNow();
}

detail::Node& ConsumerWidget::follow(const detail::ProviderKey& key) {
  auto found = m_followed.find(key);
  if (found == m_followed.end()) {
    auto& core = containerOf(this).m_core;
    auto slot = core->listen(key, std::make_shared<RebuildOnChange>(*this), false);
    found = m_followed.emplace(key, Followed{detail::ListenerHandle(core, std::move(slot)), true}).first;
  }
  found->second.used = true;
  return *found->second.handle.node();
}

void ConsumerWidget::scheduleRebuild() {
  if (m_rebuildScheduled || !m_rendered) return;
  m_rebuildScheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // A direct rebuildNow() in the meantime clears the flag, and this call then has nothing to
        // do.
        if (m_rebuildScheduled) rebuildNow();
      },
      Qt::QueuedConnection);
}

}  // namespace qv::platform::state

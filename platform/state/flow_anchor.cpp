/*
 * Ties a flow to an owner found at or above the widget it was started from: the nearest marked
 * owner, or else the widget that hands down the container.
 */
#include "platform/state/flow_anchor.h"

#include <stdexcept>

#include "platform/state/consumer_widget.h"
#include "platform/state/view_scope.h"

namespace qv::platform::state {

namespace {

// Held by pointer: each page hands down itself.
struct FlowOwnerRef {
  QWidget* owner;
  bool operator==(const FlowOwnerRef&) const = default;
};

QWidget* flowOwnerOf(QWidget* widget) {
  if (const FlowOwnerRef* marked = ViewScope<FlowOwnerRef>::find(widget)) return marked->owner;
  return containerHostOf(widget);
}

}  // namespace

void markFlowOwner(QWidget* owner) { ViewScope<FlowOwnerRef>::provide(owner, {owner}); }

FlowAnchor::FlowAnchor(QWidget* startedFrom)
    : m_owner(startedFrom ? flowOwnerOf(startedFrom) : nullptr),
      m_kept(std::make_shared<std::vector<std::shared_ptr<void>>>()) {
  // Reached for a null starting widget as well as for one with neither a marked owner nor a
  // container above it.
  if (!m_owner) throw std::logic_error("a flow needs a widget under a provider container to start from");
}

Container& FlowAnchor::container() const {
  if (!m_owner) throw std::logic_error("the screen that owned this flow is gone");
  return containerOf(m_owner);
}

}  // namespace qv::platform::state

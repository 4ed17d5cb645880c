/*
 * Implements the listener handle, which owns one registration in a container core and ends it on
 * close, destruction or reassignment. It holds the core weakly, so a handle may outlive its
 * container.
 */
#include "platform/state/container.h"

namespace qv::platform::state {

namespace detail {

ListenerHandle::ListenerHandle(std::weak_ptr<ContainerCore> core, std::shared_ptr<ListenerSlot> slot)
    : m_core(std::move(core)), m_slot(std::move(slot)) {}

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept
    : m_core(std::move(other.m_core)), m_slot(std::move(other.m_slot)) {}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
  if (this != &other) {
    // Without this the old registration would stay with no handle to remove it.
    close();
    m_core = std::move(other.m_core);
    m_slot = std::move(other.m_slot);
  }
  return *this;
}

ListenerHandle::~ListenerHandle() { close(); }

void ListenerHandle::close() {
  // The slot leaves the handle first, so a second close(), even one made during removal, finds
  // nothing to remove.
  auto slot = std::move(m_slot);
  auto core = m_core.lock();
  if (slot && core) core->removeListener(slot);
}

Node* ListenerHandle::node() const {
  if (!m_slot || m_core.expired()) return nullptr;
  return m_slot->node;
}

}  // namespace detail

Container::Container(std::vector<Override> overrides)
    : m_core(std::make_shared<detail::ContainerCore>(std::move(overrides))) {}

Container::~Container() = default;

}  // namespace qv::platform::state

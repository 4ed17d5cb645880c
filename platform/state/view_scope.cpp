/*
 * Keeps handed-down values in child objects of the widgets, so Qt's parent ownership ends them
 * with the widget. A lookup climbs widget by widget, matching holders by object name and following
 * a live opener link in place of the parent.
 */
#include "platform/state/view_scope.h"

namespace qv::platform::state::detail {

ScopeHolderBase::ScopeHolderBase(QWidget* host, const char* typeKey) : QObject(host) {
  setObjectName(QString::fromLatin1(typeKey));
}

ScopeHolderBase* ScopeHolderBase::findOn(const QWidget* host, const char* typeKey) {
  return host->findChild<ScopeHolderBase*>(QString::fromLatin1(typeKey), Qt::FindDirectChildrenOnly);
}

ScopeHolderBase* ScopeHolderBase::find(const QWidget* widget, const char* typeKey) {
  const QString key = QString::fromLatin1(typeKey);
  for (const QWidget* current = widget; current;) {
    const QWidget* opener = nullptr;
    for (QObject* child : current->children()) {
      if (auto* holder = qobject_cast<ScopeHolderBase*>(child)) {
        if (holder->objectName() == key) return holder;
      } else if (auto* link = qobject_cast<ScopeOpenerLink*>(child)) {
        opener = link->opener();
      }
    }
    // Reached only after all children were checked, so a holder wins over a link on the same
    // widget whatever their order. When the opener was destroyed the link gives null and the climb
    // goes on at the parent.
    current = opener ? opener : current->parentWidget();
  }
  return nullptr;
}

ScopeOpenerLink::ScopeOpenerLink(QWidget* widget, QWidget* opener) : QObject(widget), m_opener(opener) {}

}  // namespace qv::platform::state::detail

namespace qv::platform::state {

void handDownFrom(QWidget* widget, QWidget* opener) {
  // Removes any old link first, so a null opener just restores the normal parent path.
  qDeleteAll(widget->findChildren<detail::ScopeOpenerLink*>(Qt::FindDirectChildrenOnly));
  if (opener && opener != widget) new detail::ScopeOpenerLink(widget, opener);
}

QWidget* handedDownParent(const QWidget* widget) {
  for (QObject* child : widget->children()) {
    if (auto* link = qobject_cast<detail::ScopeOpenerLink*>(child); link && link->opener()) return link->opener();
  }
  return widget->parentWidget();
}

}  // namespace qv::platform::state

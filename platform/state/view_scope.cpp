#include "platform/state/view_scope.h"

namespace qv::platform::state::detail {

ScopeHolderBase::ScopeHolderBase(QWidget* host, const char* typeKey) : QObject(host) {
  setObjectName(QString::fromLatin1(typeKey));
}

ScopeHolderBase* ScopeHolderBase::findOn(const QWidget* host, const char* typeKey) {
  return host->findChild<ScopeHolderBase*>(QString::fromLatin1(typeKey), Qt::FindDirectChildrenOnly);
}

ScopeHolderBase* ScopeHolderBase::find(const QWidget* widget, const char* typeKey) {
  for (const QWidget* current = widget; current; current = current->parentWidget()) {
    if (auto* holder = findOn(current, typeKey)) return holder;
  }
  return nullptr;
}

}  // namespace qv::platform::state::detail

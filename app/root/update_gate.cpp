#include "app/root/update_gate.h"

#include <QVBoxLayout>

namespace qv::app {

UpdateGate::UpdateGate(QWidget* routed, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("update_gate"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(routed);
}

}  // namespace qv::app

/*
 * Arranges a cancel and confirm pair in a row or a stack, and asks the maker for fresh buttons
 * each time the form changes.
 */
#include "core/ui/sheets/sheet_actions.h"

#include <QBoxLayout>

namespace qv::core::ui {

SheetActions::SheetActions(MakeButtons make, bool wide, int stackGap, QWidget* parent)
    : QWidget(parent), m_make(std::move(make)), m_wide(wide), m_stackGap(stackGap) {
  place();
}

void SheetActions::setWide(bool wide) {
  if (wide == m_wide) return;
  m_wide = wide;
  place();
}

void SheetActions::place() {
  for (QWidget* old : {m_buttons.cancel, m_buttons.confirm}) {
    if (!old) continue;
    old->hide();
    // Hidden at once but deleted from the event loop, so a button whose own handler led here is
    // not destroyed while it runs.
    old->deleteLater();
  }
  // A widget accepts no second layout while it has one; on the first call this deletes null, which
  // does nothing.
  delete layout();
  m_buttons = m_make(m_wide);
  if (m_wide) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_buttons.cancel);
    row->addSpacing(10);
    row->addWidget(m_buttons.confirm);
  } else {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_buttons.confirm);
    stack->addSpacing(m_stackGap);
    stack->addWidget(m_buttons.cancel);
  }
}

}  // namespace qv::core::ui

/*
 * Lays out the list pane and the next event's panel side by side and feeds both with new options.
 * An update goes to the pane first, and the panel follows only if the pane accepts it. The panel
 * sits in a slot keyed by a version number, which rises when the panel's visible state changes.
 */
#include "features/schedule/views/schedule/wide_schedule_body.h"

#include <QHBoxLayout>

#include "core/ui/layout/keyed_slot.h"

namespace qv::schedule {

namespace {

// Whether the two panels look and act alike (what Remind calls aside).
bool showSame(const NextEventAttendancePanelOptions& a, const NextEventAttendancePanelOptions& b) {
  // A std::function has no equality between two callbacks, so only the presence of onRemind is
  // compared.
  return a.event == b.event && a.rosterRows == b.rosterRows && a.tally == b.tally && a.pinned == b.pinned &&
         bool(a.onRemind) == bool(b.onRemind) && a.reminding == b.reminding && a.remindable == b.remindable &&
         a.reminded == b.reminded;
}

}  // namespace

WideScheduleBody::WideScheduleBody(ScheduleListPaneOptions pane, ScheduleListPaneState& state,
                                   std::function<void()> changed, std::optional<NextEventAttendancePanelOptions> panel,
                                   QWidget* parent)
    : QWidget(parent),
      m_pane(new ScheduleListPane(std::move(pane), state, std::move(changed))),
      m_panel(new core::ui::KeyedSlot) {
  setObjectName(QStringLiteral("wide_schedule_body"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pane, 1);
  layout->addWidget(m_panel);
  setPanel(std::move(panel));
}

bool WideScheduleBody::update(const ScheduleListPaneOptions& pane, const ScheduleListPaneState& state,
                              std::optional<NextEventAttendancePanelOptions> panel) {
  if (!m_pane->update(pane, state)) return false;
  setPanel(std::move(panel));
  return true;
}

void WideScheduleBody::setPanel(std::optional<NextEventAttendancePanelOptions> panel) {
  // With both present their contents decide; otherwise they match only if both are absent. A first
  // panel differs from the empty start, so the version goes from 0 to 1.
  const bool same =
      panel && m_panelShown ? showSame(*panel, *m_panelShown) : panel.has_value() == m_panelShown.has_value();
  if (!same) ++m_panelVersion;
  // Stored before the slot is set, because the builder reads m_panelShown.
  m_panelShown = std::move(panel);
  m_panel->set(QString::number(m_panelVersion),
               [this]() -> QWidget* { return m_panelShown ? new NextEventAttendancePanel(*m_panelShown) : nullptr; });
}

}  // namespace qv::schedule

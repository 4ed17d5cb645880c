#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/schedule/views/schedule/next_event_attendance_panel.h"
#include "features/schedule/views/schedule/schedule_list_pane.h"

namespace qv::core::ui {
class KeyedSlot;
}

namespace qv::schedule {

// The wide schedule: the list pane beside the next event's panel (none
// without an upcoming event). New rows reach the pane in place while it
// shows the same view; the panel is made again only when what it shows
// changed, so a render leaves Remind and its hover alone.
class WideScheduleBody : public QWidget {
 public:
  WideScheduleBody(ScheduleListPaneOptions pane, ScheduleListPaneState& state, std::function<void()> changed,
                   std::optional<NextEventAttendancePanelOptions> panel, QWidget* parent = nullptr);

  // False, changing nothing, when the pane cannot take the rows in place.
  bool update(const ScheduleListPaneOptions& pane, const ScheduleListPaneState& state,
              std::optional<NextEventAttendancePanelOptions> panel);
  ScheduleListPane* pane() const { return m_pane; }

 private:
  void setPanel(std::optional<NextEventAttendancePanelOptions> panel);

  ScheduleListPane* m_pane;
  core::ui::KeyedSlot* m_panel;
  std::optional<NextEventAttendancePanelOptions> m_panelShown;
  int m_panelVersion = 0;
};

}  // namespace qv::schedule

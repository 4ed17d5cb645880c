#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/attendance_rows.h"
#include "features/teams/models/team_member.h"

namespace qv::schedule {

class NextEventAttendanceView;

// "ROSTER", or "ROSTER · AVAILABILITY FOR SAT 03/07" for the next event.
QString rosterAvailabilityTitle(const std::optional<TeamEvent>& next);
// "12 PLAYERS" (also for one).
QString rosterPlayersText(int rows);

// A member as a pill: the badge in a round cell, coloured by the answer
// when availability shows, and the name.
class RosterAvailabilityChip : public core::ui::ThemeAware<QWidget> {
 public:
  RosterAvailabilityChip(AttendanceRow row, bool showAvailability, QWidget* parent = nullptr);

  const AttendanceRow& row() const { return m_row; }
  // Whether the badge's circle is filled (an answer shown).
  bool isFilled() const;
  QColor badgeTextColor() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AttendanceRow m_row;
  bool m_showAvailability;
};

// Team HQ's card of every playing member for the next event; a tap opens
// the roster tab.
class RosterAvailabilityCard : public core::ui::InkPressable {
 public:
  RosterAvailabilityCard(QString teamId, QString seasonId, std::vector<teams::TeamMember> playingMembers,
                         QWidget* parent = nullptr);

  NextEventAttendanceView* attendance() const { return m_attendance; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  NextEventAttendanceView* m_attendance;
};

}  // namespace qv::schedule

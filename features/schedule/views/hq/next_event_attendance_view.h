#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "features/schedule/models/team_event.h"
#include "features/schedule/state/attendance_rows.h"
#include "features/teams/models/team_member.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class AsyncValueViewBase;
}

namespace qv::schedule {

// The next event (or none) and each given member's row for it.
struct NextAttendance {
  std::optional<TeamEvent> event;
  std::vector<AttendanceRow> rows;
  bool operator==(const NextAttendance&) const = default;
};

// Loads the team's next event, its answers and the season's roster, and
// hands them to the builder once all are known; their load errors show
// the error card in the card's place.
class NextEventAttendanceView : public platform::state::ConsumerWidget {
 public:
  using Builder = std::function<QWidget*(const std::optional<TeamEvent>&, const std::vector<AttendanceRow>&)>;
  // Gives the content built before the new event and rows in place; false
  // when it cannot, and the builder makes the content again.
  using Updater = std::function<bool(QWidget*, const std::optional<TeamEvent>&, const std::vector<AttendanceRow>&)>;

  NextEventAttendanceView(QString teamId, QString seasonId, std::vector<teams::TeamMember> members, Builder builder,
                          QWidget* parent = nullptr);

  void setUpdater(Updater updater);

  void setMembers(std::vector<teams::TeamMember> members);
  core::ui::AsyncValueViewBase* valueView() const;

 protected:
  void render() override;

 private:
  QString m_teamId;
  QString m_seasonId;
  std::vector<teams::TeamMember> m_members;
  Builder m_builder;
  QWidget* m_view;
  std::optional<NextAttendance> m_shown;
};

}  // namespace qv::schedule

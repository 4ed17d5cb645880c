#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "features/teams/models/team_enums.h"
#include "platform/async/task.h"

namespace qv::core::ui {
class PavButton;
struct SheetActionButtons;
}  // namespace qv::core::ui
namespace qv::teams {
class SportPicker;
}

namespace qv::leagues {

// The sports a demo league can be filled for, in the order offered.
const std::vector<teams::TeamSport>& demoSports();

// "Pick a sport for the demo": the demo sports with hockey chosen at first,
// "Start the demo", which closes the sheet with the chosen sport's stored
// name, and "Cancel". Wide, the buttons sit at the right of one row,
// "Cancel" first; narrow, they are stacked at full width, "Start the demo"
// first; they follow the sheet when it changes form.
class DemoSportPickerSheet : public QWidget {
  Q_OBJECT

 public:
  explicit DemoSportPickerSheet(bool wide, QWidget* parent = nullptr);

  teams::TeamSport sport() const { return m_sport; }
  teams::SportPicker* picker() const { return m_picker; }
  core::ui::PavButton* startButton() const { return m_start; }
  core::ui::PavButton* cancelButton() const { return m_cancel; }

 private:
  core::ui::SheetActionButtons makeButtons(bool wide);
  void choose(teams::TeamSport sport);

  teams::TeamSport m_sport = teams::TeamSport::hockey;
  teams::SportPicker* m_picker;
  core::ui::PavButton* m_start = nullptr;
  core::ui::PavButton* m_cancel = nullptr;
};

// Shows the sheet over `context`: the chosen sport, or none on "Cancel" or
// when dismissed.
platform::async::Task<std::optional<teams::TeamSport>> pickDemoSport(QWidget* context);

}  // namespace qv::leagues

/*
 * Asks for the sport of a demo league in a sheet and hands the answer back to a waiting coroutine.
 * The sheet keeps the choice itself and passes it out as it closes, as the sport's name in a
 * QVariant, which pickDemoSport turns back into the enum. Closing without a value is how
 * cancelling is told apart from choosing.
 */
#include "features/leagues/views/create/demo_sport_picker_sheet.h"

#include <QVBoxLayout>

#include "core/records/enum_names.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_actions.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/views/common/sport_picker.h"

namespace qv::leagues {

namespace ui = core::ui;
using teams::TeamSport;

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<TeamSport>& demoSports() {
  static const std::vector<TeamSport> sports{TeamSport::hockey,     TeamSport::soccer,   TeamSport::basketball,
                                             TeamSport::baseball,   TeamSport::softball, TeamSport::football,
                                             TeamSport::volleyball, TeamSport::lacrosse};
  return sports;
}

// The picker is started on hockey to match the initial m_sport; if the two differed, an untouched
// sheet would return a sport other than the one highlighted.
DemoSportPickerSheet::DemoSportPickerSheet(bool wide, QWidget* parent)
    : QWidget(parent),
      m_picker(new teams::SportPicker(
          TeamSport::hockey, [this](TeamSport sport) { choose(sport); }, demoSports())) {
  setObjectName(QStringLiteral("demo_sport_picker_sheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(8);
  layout->addWidget(leagueText(QStringLiteral("Pick a sport for the demo"), {.size = 19, .weight = 700}));
  layout->addWidget(leagueText(QStringLiteral("We'll fill a league with teams, rosters, a schedule and standings."),
                               {.size = 13, .color = mutedColor, .maxLines = 0}));
  layout->addSpacing(10);
  layout->addWidget(m_picker);
  layout->addSpacing(14);
  layout->addWidget(new ui::SheetActions([this](bool wide) { return makeButtons(wide); }, wide, 8));
}

// Each call makes a new pair and points m_start and m_cancel at it, so the accessors give the
// latest buttons. The sport is read when the button is pressed, not when it is made.
ui::SheetActionButtons DemoSportPickerSheet::makeButtons(bool wide) {
  m_start = new ui::PavButton(QStringLiteral("Start the demo"),
                              [this] { ui::closeNearestSheet(this, QVariant(core::enumName(m_sport))); },
                              {.key = QStringLiteral("demo_sport_confirm_button"), .height = 44, .fullWidth = !wide});
  m_cancel = new ui::PavButton(QStringLiteral("Cancel"), [this] { ui::closeNearestSheet(this); },
                               {.key = QStringLiteral("demo_sport_cancel_button"),
                                .tier = ui::PavPillTier::outlined,
                                .height = 44,
                                .fullWidth = !wide});
  return {.cancel = m_cancel, .confirm = m_start};
}

// Stores the sport for the confirm button and sets it on the picker, which keeps the highlight and
// the answer in step.
void DemoSportPickerSheet::choose(TeamSport sport) {
  m_sport = sport;
  m_picker->setValue(sport);
}

platform::async::Task<std::optional<TeamSport>> pickDemoSport(QWidget* context) {
  const bool wide = core::isWideLayout(context);
  ui::SheetContentBuilder content = [wide] { return new DemoSportPickerSheet(wide); };
  platform::async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(context, std::move(content));
  const std::optional<QVariant> chosen = co_await std::move(showing);
  // Cancel closes the sheet without a value, so it ends here just as a dismissal does.
  if (!chosen) co_return std::nullopt;
  co_return core::enumFromName<TeamSport>(chosen->toString());
}

}  // namespace qv::leagues

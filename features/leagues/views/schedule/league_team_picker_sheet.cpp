/*
 * Shows a sheet that lists a league's teams and hands back the id of the tapped one.
 * pickLeagueTeam gives the sheet host a builder for the picker widget, then suspends until the
 * sheet closes. A tap closes the nearest sheet with the row's id, which travels back as a QVariant
 * and becomes a QString again in the resumed coroutine.
 */
#include "features/leagues/views/schedule/league_team_picker_sheet.h"

#include <QVBoxLayout>

#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace async = platform::async;
namespace ui = core::ui;

LeagueTeamPickerSheet::LeagueTeamPickerSheet(const QString& title,
                                             const std::vector<std::pair<QString, QString>>& teams, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("league_team_picker_sheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 20, 8, 16);
  layout->setSpacing(8);
  auto* heading = leagueText(title, {.size = 19, .weight = 700});
  heading->setContentsMargins(12, 0, 12, 0);
  layout->addWidget(heading);
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const auto& [id, name] : teams) {
    // id is captured by value, as the tap comes after the loop and its references are gone.
    auto* row =
        new ui::PavListRow(name, {.action = [this, id] { ui::closeNearestSheet(this, id); }, .bottomRule = true});
    row->setProperty("teamId", id);
    rows->addWidget(row);
  }
  layout->addWidget(ui::makeVerticalScrollArea(list), 1);
}

async::Task<std::optional<QString>> pickLeagueTeam(QWidget* context, QString title,
                                                   std::vector<std::pair<QString, QString>> teams) {
  ui::SheetContentBuilder content = [title, teams] { return new LeagueTeamPickerSheet(title, teams); };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(context, std::move(content));
  const std::optional<QVariant> picked = co_await std::move(showing);
  // No value means the sheet closed without a pick, which stays distinct from a picked row whose
  // id is an empty string.
  if (!picked) co_return std::nullopt;
  co_return picked->toString();
}

}  // namespace qv::leagues

#include "features/leagues/views/divisions/division_teams_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/league_tick_box.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

DivisionTeamsSheet::DivisionTeamsSheet(const QString& title, std::vector<std::pair<QString, QString>> offered,
                                       QStringList selection, QWidget* parent)
    : QWidget(parent), m_offered(std::move(offered)), m_selection(std::move(selection)) {
  setObjectName(QStringLiteral("division_teams_sheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(10);
  layout->addWidget(leagueText(title, {.size = 17, .weight = 600}));
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const auto& [id, name] : m_offered) {
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(4, 10, 4, 10);
    line->setSpacing(12);
    auto* mark = new LeagueTickBox(false);
    line->addWidget(mark);
    line->addWidget(leagueText(name, {.size = 14}), 1);
    auto* row = new ui::PavHoverRow(content, [this, teamId = id] { toggle(teamId); });
    row->setObjectName(QStringLiteral("division_team_row"));
    row->setProperty("teamId", id);
    m_marks.push_back(mark);
    rows->addWidget(row);
  }
  rows->addStretch(1);
  layout->addWidget(ui::makeVerticalScrollArea(list), 1);
  layout->addWidget(new ui::PavButton(QStringLiteral("Save"), [this] { ui::closeNearestSheet(this, m_selection); },
                                      {.key = QStringLiteral("division_teams_save"), .height = 52, .fullWidth = true}));
  refresh();
}

void DivisionTeamsSheet::toggle(const QString& teamId) {
  if (!m_selection.removeOne(teamId)) m_selection << teamId;
  refresh();
}

void DivisionTeamsSheet::refresh() {
  for (size_t i = 0; i < m_offered.size(); ++i) {
    m_marks[i]->setTicked(m_selection.contains(m_offered[i].first));
  }
}

}  // namespace qv::leagues

#include "features/schedule/views/lineups/lineup_roster_panel.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/schedule/views/lineups/lineup_picker_rows.h"
#include "features/schedule/views/lineups/lineup_player_row.h"
#include "features/schedule/views/lineups/lineup_row_list.h"
#include "features/schedule/views/lineups/retire_widget.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr int kPanelWidth = 300;

}  // namespace

LineupRosterPanel::LineupRosterPanel(QWidget* parent)
    : QWidget(parent), m_scroll(ui::makeVerticalScrollArea(new QWidget)) {
  setObjectName(QStringLiteral("lineup_roster_panel"));
  setFixedWidth(kPanelWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(
      new ui::ThemedText(QStringLiteral("ROSTER · CLICK TO ASSIGN TO OPEN SLOT"), [](const core::AppTheme& theme) {
        return core::eyebrowTextStyle(theme.pav, 10, {.color = theme.scheme.onSurfaceVariant, .spacingFactor = 0.1});
      }));
  column->addWidget(new ui::PavHairline);
  column->addWidget(m_scroll, 1);
}

void LineupRosterPanel::setInputs(const LineupTemplate* lineupTemplate, const Lineup& lineup,
                                  std::vector<teams::RosterEntry> candidates, std::optional<LineupSlotRef> targetSlot,
                                  std::function<void(const teams::RosterEntry&)> onPick) {
  m_candidates = std::move(candidates);
  const int scrolled = m_scroll->verticalScrollBar()->value();
  const std::optional<QString> targetKey = targetSlot ? std::optional(lineupSlotKey(*targetSlot)) : std::nullopt;
  const auto held = targetKey ? lineup.assignments.find(*targetKey) : lineup.assignments.end();
  const std::optional<QString> occupant =
      held == lineup.assignments.end() ? std::nullopt : std::optional<QString>(held->second);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 4, 0);
  rows->setSpacing(2);
  const QStringList fitting = targetSlot ? fittingPositionsOf(*lineupTemplate, *targetSlot->slot) : QStringList();
  const QString label = targetSlot ? targetSlot->slot->label : QString();
  addPickerRows(rows, buildPickerRows(m_candidates, fitting, label), [&](const teams::RosterEntry& entry) {
    return new LineupPlayerRow(
        entry, [onPick, entry] { onPick(entry); }, placedOnFor(*lineupTemplate, lineup, entry.uid, targetKey),
        occupant == entry.uid, true);
  });
  rows->addStretch(1);
  retireWidget(m_scroll->takeWidget());
  m_scroll->setWidget(list);
  list->setAutoFillBackground(false);
  m_scroll->verticalScrollBar()->setValue(scrolled);
}

}  // namespace qv::schedule

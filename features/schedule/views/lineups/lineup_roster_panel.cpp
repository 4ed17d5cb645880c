/*
 * Shows the roster beside the lineup and reports a click on a player through onPick. The
 * constructor builds the fixed frame once; setInputs empties and refills only the inner list,
 * reusing player rows by uid. It runs in three steps that depend on each other: collect the old
 * rows, build the new order while claiming rows from that collection, then retire the rows nobody
 * claimed. The scroll area itself is never replaced.
 */
#include "features/schedule/views/lineups/lineup_roster_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <map>
#include <utility>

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

LineupRosterPanel::LineupRosterPanel(QWidget* parent) : QWidget(parent) {
  auto* list = new QWidget;
  m_rows = new QVBoxLayout(list);
  m_rows->setContentsMargins(0, 0, 4, 0);
  m_rows->setSpacing(2);
  m_scroll = ui::makeVerticalScrollArea(list);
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
  // Stored first because the picker rows built below point into this vector.
  m_candidates = std::move(candidates);
  const std::optional<QString> targetKey = targetSlot ? std::optional(lineupSlotKey(*targetSlot)) : std::nullopt;
  // Without a target slot the search result is the end iterator, so the next step finds no
  // occupant and no row is marked as in this spot.
  const auto held = targetKey ? lineup.assignments.find(*targetKey) : lineup.assignments.end();
  const std::optional<QString> occupant =
      held == lineup.assignments.end() ? std::nullopt : std::optional<QString>(held->second);

  // The rows stay (with focus, hover and their tint easing); the headings
  // between them are made again.
  std::map<QString, LineupPlayerRow*> kept;
  // takeAt hands over the layout item but leaves its widget alive under the same parent. Spacers
  // have no widget and match neither branch, so only their item is deleted.
  while (QLayoutItem* item = m_rows->takeAt(0)) {
    if (auto* row = dynamic_cast<LineupPlayerRow*>(item->widget())) {
      kept[row->uid()] = row;
    } else if (QWidget* widget = item->widget()) {
      retireWidget(widget);
    }
    delete item;
  }
  // With no target slot both the fitting positions and the label are empty, which gives a single
  // list without headings.
  const QStringList fitting = targetSlot ? fittingPositionsOf(*lineupTemplate, *targetSlot->slot) : QStringList();
  const QString label = targetSlot ? targetSlot->slot->label : QString();
  addPickerRows(m_rows, buildPickerRows(m_candidates, fitting, label), [&](const teams::RosterEntry& entry) {
    // The handler owns copies of onPick and the entry, since it outlives this call and
    // m_candidates is replaced by the next one.
    std::function<void()> tap = [onPick, entry] { onPick(entry); };
    std::optional<QString> placedOn = placedOnFor(*lineupTemplate, lineup, entry.uid, targetKey);
    const bool here = occupant == entry.uid;
    const auto found = kept.find(entry.uid);
    if (found == kept.end()) return new LineupPlayerRow(entry, std::move(tap), std::move(placedOn), here, true);
    // Setting the map's pointer to null marks the row as claimed, so the last loop does not retire
    // a row that is back in the layout.
    LineupPlayerRow* row = std::exchange(found->second, nullptr);
    row->setInputs(entry, std::move(tap), std::move(placedOn), here);
    return row;
  });
  // The old stretch was removed along with the other items, so it has to be added again to keep a
  // short list at the top.
  m_rows->addStretch(1);
  // What is left belongs to players who are no longer candidates. The click being handled may come
  // from one of these rows, hence no direct delete.
  for (auto& [uid, row] : kept) {
    if (row) retireWidget(row);
  }
}

std::vector<LineupPlayerRow*> LineupRosterPanel::rows() const {
  std::vector<LineupPlayerRow*> rows;
  for (int i = 0; i < m_rows->count(); ++i) {
    // Headings fail the cast, and spacers give a null widget, which the cast passes on as null.
    if (auto* row = dynamic_cast<LineupPlayerRow*>(m_rows->itemAt(i)->widget())) rows.push_back(row);
  }
  return rows;
}

}  // namespace qv::schedule

/*
 * Builds the sheet in which one lineup slot gets its player, and waits for the answer.
 * pickPlayerForSlot shows the sheet and suspends; a tap on a row closes it through closeWith, and
 * the string given there becomes the coroutine's result. Three outcomes must stay apart: a uid
 * places that player, an empty string empties the slot, and no value means the sheet was
 * dismissed.
 */
#include "features/schedule/views/lineups/lineup_player_picker.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/schedule/views/lineups/lineup_picker_rows.h"
#include "features/schedule/views/lineups/lineup_player_row.h"
#include "features/schedule/views/lineups/lineup_row_list.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

// However long the roster, the picker leaves the lineup in view above it.
constexpr double kPickerHeightFraction = 0.72;

}  // namespace

QString pickerEyebrowText(const LineupSlotRef& slot) {
  return (slot.unit->name + QStringLiteral(" · ") + slot.slot->label).toUpper();
}

// The candidates are copied because the picker rows point into them. lineupTemplate and lineup are
// only read while the constructor runs, so the widget holds no reference to them afterwards.
LineupPlayerPicker::LineupPlayerPicker(LineupSlotRef slot, const LineupTemplate& lineupTemplate, const Lineup& lineup,
                                       const std::vector<teams::RosterEntry>& candidates, QWidget* parent)
    : QWidget(parent), m_candidates(candidates) {
  setObjectName(QStringLiteral("lineup_player_picker"));
  const QString key = lineupSlotKey(slot);
  const auto held = lineup.assignments.find(key);
  // No value means the slot is open; this decides both the clear row and which player is marked as
  // in this spot.
  const std::optional<QString> occupant =
      held == lineup.assignments.end() ? std::nullopt : std::optional<QString>(held->second);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(4);
  column->addWidget(new ui::ThemedText(pickerEyebrowText(slot), [](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10.5, {.color = theme.pav.accent, .spacingFactor = 0.1});
  }));
  column->addWidget(new ui::ThemedText(QStringLiteral("Choose a player"), [](const core::AppTheme& theme) {
    return theme.text.headlineSmall.withColor(theme.scheme.onSurface);
  }));
  column->addSpacing(8);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  if (occupant) {
    auto* clear = new LineupActionRow(QStringLiteral("person_remove"), QStringLiteral("Clear this spot"),
                                      [this] { closeWith(QString()); });
    clear->setObjectName(QStringLiteral("lineup_clear_spot"));
    rows->addWidget(clear);
  }
  if (m_candidates.empty()) {
    rows->addWidget(new ui::ThemedText(
        QStringLiteral("Nobody has said they are in for this game yet."),
        [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurfaceVariant); },
        {.maxLines = 0}));
  }
  // The slot's full label becomes the heading, while the fitting positions are looked up by its
  // short label.
  const std::vector<LineupPickerRow> picked =
      buildPickerRows(m_candidates, fittingPositionsOf(lineupTemplate, *slot.slot), slot.slot->label);
  // This lambda runs only inside the call, so it may capture locals by reference. The tap handler
  // inside it runs much later and therefore takes uid and inThisSpot by value.
  addPickerRows(rows, picked, [&](const teams::RosterEntry& entry) {
    const bool inThisSpot = occupant == entry.uid;
    const QString uid = entry.uid;
    // Tapping the player who already holds the slot answers with an empty string, so a second
    // choice of the same player takes them off again.
    return new LineupPlayerRow(
        entry, [this, uid, inThisSpot] { closeWith(inThisSpot ? QString() : uid); },
        placedOnFor(lineupTemplate, lineup, entry.uid, key), inThisSpot, false);
  });
  rows->addStretch(1);
  column->addWidget(ui::makeVerticalScrollArea(list), 1);
}

// The answer travels as a QVariant and is turned back into a string by pickPlayerForSlot.
void LineupPlayerPicker::closeWith(const QString& answer) { ui::closeNearestSheet(this, QVariant(answer)); }

platform::async::Task<std::optional<QString>> pickPlayerForSlot(QWidget* context, LineupSlotRef slot,
                                                                const LineupTemplate* lineupTemplate, Lineup lineup,
                                                                std::vector<teams::RosterEntry> candidates) {
  // The builder copies the slot, lineup and candidates, but only the pointer to the template. The
  // template, and the unit and slot that the LineupSlotRef points to, must stay alive until the
  // content has been built.
  ui::SheetContentBuilder builder = [=] { return new LineupPlayerPicker(slot, *lineupTemplate, lineup, candidates); };
  ui::AdaptiveSheetOptions options{.showDragHandle = true, .maxHeightFraction = kPickerHeightFraction};
  platform::async::Task<std::optional<QVariant>> shown = ui::showAdaptiveSheet(context, std::move(builder), options);
  const std::optional<QVariant> answer = co_await std::move(shown);
  // A dismissed sheet must not be turned into an empty string, which would tell the caller to
  // clear the slot.
  if (!answer) co_return std::nullopt;
  co_return answer->toString();
}

}  // namespace qv::schedule

/*
 * Describes how a game row looks in the import preview and carries edits of it back. lookAt builds
 * the row's cells, as table columns when wide, or as a primary cell with secondary ones when
 * narrow; edit changes one field in a copy and hands that to m_replace. Text stays as typed: the
 * parsers serve here only to decide which cells are flagged.
 */
#include "features/import/views/game_import_delegate.h"

#include "core/time/time_of_day_parse.h"
#include "core/ui/lists/record_list_model.h"

namespace qv::importing {

namespace {

// A row with a quote error flags no cell in any of these checks. Otherwise a blank opponent is
// flagged, as is a date or time that does not parse.
bool opponentFlagged(const GameImportRow& row) { return !row.quoteError && row.opponent.trimmed().isEmpty(); }
bool dateFlagged(const GameImportRow& row) { return !row.quoteError && !parseGameDate(row.date); }
bool timeFlagged(const GameImportRow& row) { return !row.quoteError && !core::parseTimeOfDay(row.time); }
// Side and jersey are optional: blank text passes, and only text that is there but does not parse
// is flagged.
bool sideFlagged(const GameImportRow& row) {
  return !row.quoteError && !row.homeAway.trimmed().isEmpty() && !parseHomeAway(row.homeAway);
}
bool jerseyFlagged(const GameImportRow& row) {
  return !row.quoteError && !row.jersey.trimmed().isEmpty() && !parseJerseyShade(row.jersey);
}

bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

ImportCellLook cell(GameImportDelegate::Field field, const QString& value, bool flagged, const char* hint) {
  return importEditableCell({.field = field,
                             .value = value,
                             .flagged = flagged,
                             .hint = QString::fromUtf8(hint),
                             .placeholder = QStringLiteral("-")});
}

}  // namespace

// Seven widths for the seven titles below, in the same order. The wide cells in lookAt follow that
// order too, so a column must be added or moved in all three places.
std::vector<std::optional<double>> gameColumnWidths() { return {28, std::nullopt, 130, 90, std::nullopt, 80, 80}; }
QStringList gameColumnTitles() {
  return {QString(),
          QStringLiteral("OPPONENT"),
          QStringLiteral("DATE"),
          QStringLiteral("TIME"),
          QStringLiteral("LOCATION"),
          QStringLiteral("SIDE"),
          QStringLiteral("JERSEY")};
}

GameImportDelegate::GameImportDelegate(bool wide, Replace replace, QObject* parent)
    : ImportRowDelegate(wide, gameColumnWidths(), gameColumnTitles(), parent), m_replace(std::move(replace)) {}

ImportRowLook GameImportDelegate::lookAt(const QModelIndex& index, unsigned latched) const {
  const auto& row = core::ui::recordAt<GameImportRow>(index);
  const ImportRowStatus status = row.status();
  ImportRowLook look{.status = status};
  if (status == ImportRowStatus::needsFix) look.issueLine = importIssueLine(status, row.line, row.issue());
  look.primary = cell(opponent, row.opponent, opponentFlagged(row), "add opponent");
  const ImportCellLook dateCell = cell(date, row.date, dateFlagged(row), "YYYY-MM-DD");
  const ImportCellLook sideCell = cell(homeAway, row.homeAway, sideFlagged(row), "home / away");
  const ImportCellLook jerseyCell = cell(jersey, row.jersey, jerseyFlagged(row), "light / dark");
  const ImportCellLook timeCell = cell(time, row.time, timeFlagged(row), "7:15 PM");
  if (isWide()) {
    look.others = {dateCell, timeCell, importTextCell(blank(row.location) ? QStringLiteral("-") : *row.location, 2),
                   sideCell, jerseyCell};
    return look;
  }
  // The narrow layout drops cells instead of filling them: date and time go on a row with a quote
  // error, and a blank location goes where the wide layout shows "-".
  if (!row.quoteError) {
    look.secondary.push_back(dateCell);
    look.secondary.push_back(timeCell);
  }
  if (!blank(row.location)) look.secondary.push_back(importTextCell(*row.location, 2));
  // A field being edited keeps its line when its text goes blank.
  if (!row.homeAway.trimmed().isEmpty() || (latched & (1u << homeAway))) look.secondary.push_back(sideCell);
  // latched holds one bit per field, at the field's own number. Clearing "dark" while the jersey
  // bit is set keeps the cell in place; with the bit unset, a blank jersey has no cell.
  if (!row.jersey.trimmed().isEmpty() || (latched & (1u << jersey))) look.secondary.push_back(jerseyCell);
  return look;
}

// The change is made on a copy, so the model's record stays as it is until m_replace acts on the
// new one. The text is stored even when it does not parse, and the next lookAt flags it. A field
// outside the five cases leaves the copy unchanged, but m_replace is still called.
void GameImportDelegate::edit(const QModelIndex& index, int field, const QString& text) const {
  GameImportRow copy = core::ui::recordAt<GameImportRow>(index);
  switch (field) {
    case opponent: copy.opponent = text; break;
    case date: copy.date = text; break;
    case homeAway: copy.homeAway = text; break;
    case jersey: copy.jersey = text; break;
    case time: copy.time = text; break;
  }
  m_replace(index.row(), std::move(copy));
}

}  // namespace qv::importing

/*
 * Builds one game row as a widget and keeps it in step with its data. Parts::of makes the cells
 * first, because the base class wants them in its constructor, and the tile then takes them over.
 * Typed text goes from a cell through a shared relay to edited, which hands a changed copy of the
 * row to m_replace. The tile's own row changes only in setRow, which writes texts and flags back
 * into the cells. The same flag tests serve building and updating, so the two agree on what is
 * marked.
 */
#include "features/import/views/game_import_tile.h"

#include "core/theme/theme_access.h"
#include "core/ui/fields/preview_cell.h"
#include "core/ui/layout/themed_text.h"

namespace qv::importing {

namespace {

// A row with a quote error flags none of its cells: all four tests rule it out first. A name made
// of spaces counts as empty.
bool opponentFlagged(const GameImportRow& row) { return !row.quoteError && row.opponent.trimmed().isEmpty(); }
bool dateFlagged(const GameImportRow& row) { return !row.quoteError && !gameStartTime(row.date, row.time); }
// The side may be left out, so blank text passes and only text that parseHomeAway cannot read is
// flagged. The jersey follows the same rule.
bool sideFlagged(const GameImportRow& row) {
  return !row.quoteError && !row.homeAway.trimmed().isEmpty() && !parseHomeAway(row.homeAway);
}
bool jerseyFlagged(const GameImportRow& row) {
  return !row.quoteError && !row.jersey.trimmed().isEmpty() && !parseJerseyShade(row.jersey);
}

core::ui::ThemedText* twoLineText(const QString& text, bool small) {
  return new core::ui::ThemedText(text,
                                  [small](const core::AppTheme& theme) {
                                    return small ? theme.text.bodySmall.withColor(theme.pav.muted)
                                                 : theme.text.bodyMedium;
                                  },
                                  {.maxLines = 2});
}

// A missing location and a blank one both show as a dash; any other text is returned untrimmed.
QString locationText(const GameImportRow& row) {
  return row.location && !row.location->trimmed().isEmpty() ? *row.location : QStringLiteral("-");
}

}  // namespace

// Carries the cells from the step before the tile exists to its constructor. The cells' callbacks
// need somewhere to report to while there is no tile to capture yet, so they share the relay,
// which the constructor fills in later.
struct GameImportTile::Parts {
  std::shared_ptr<std::function<void(Field, const QString&)>> relay;
  core::ui::PreviewCell* opponent;
  core::ui::PreviewCell* date;
  core::ui::PreviewCell* side;
  core::ui::PreviewCell* jersey;
  ImportRowCells cells;

  static Parts of(bool wide, const GameImportRow& row) {
    // The function held here is empty until the constructor assigns it, and calling an empty
    // std::function throws, so no cell may report a change before then.
    auto relay = std::make_shared<std::function<void(Field, const QString&)>>();
    const auto cell = [&relay](const QString& value, bool flagged, const char* hint, Field field) {
      return new core::ui::PreviewCell(value, flagged,
                                       {.hint = QString::fromUtf8(hint),
                                        .onChanged = [relay, field](const QString& text) { (*relay)(field, text); },
                                        .placeholder = QStringLiteral("-")});
    };
    // The values are matched to the fields by position, so their order must stay that of the
    // struct.
    Parts parts{relay,
                cell(row.opponent, opponentFlagged(row), "add opponent", Field::opponent),
                cell(row.date, dateFlagged(row), "YYYY-MM-DD", Field::date),
                cell(row.homeAway, sideFlagged(row), "home / away", Field::homeAway),
                cell(row.jersey, jerseyFlagged(row), "light / dark", Field::jersey),
                {}};
    parts.opponent->setObjectName(QStringLiteral("opponentCell"));
    parts.date->setObjectName(QStringLiteral("dateCell"));
    // The word is for display only: row.time stays blank.
    const QString time = row.time.trimmed().isEmpty() ? QStringLiteral("noon") : row.time;
    core::ui::ThemedText* timeText = twoLineText(time, !wide);
    timeText->setObjectName(QStringLiteral("timeText"));
    // The wide order follows the column titles after OPPONENT: date, time, location, side, jersey.
    // Blank cells keep their place, or later ones would slide under the wrong title.
    if (wide) {
      parts.cells = {.primary = parts.opponent,
                     .others = {parts.date, timeText, twoLineText(locationText(row), false), parts.side, parts.jersey}};
      return parts;
    }
    parts.cells = {.primary = parts.opponent, .trailing = timeText};
    // A line that is not shown goes into no list and so gets no parent from the layout. Its cell
    // must still exist, since setRow updates all four.
    const auto keep = [&parts](QWidget* line, bool shown) {
      if (shown) {
        parts.cells.secondary.push_back(line);
      } else {
        line->hide();
      }
    };
    // A blank date keeps its line, so that it can be filled in; only a quote error removes it.
    keep(parts.date, !row.quoteError);
    if (row.location && !row.location->trimmed().isEmpty())
      parts.cells.secondary.push_back(twoLineText(*row.location, false));
    keep(parts.side, !row.homeAway.trimmed().isEmpty());
    keep(parts.jersey, !row.jersey.trimmed().isEmpty());
    return parts;
  }
};

// One entry for each title, in the same order: 130 belongs to DATE, 90 to TIME, and OPPONENT and
// LOCATION have no width of their own. Change both lists together.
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

// The row is copied, not moved, because Parts::of reads it in the same call and the order in which
// arguments are evaluated is not fixed.
GameImportTile::GameImportTile(bool wide, GameImportRow row, std::function<void(GameImportRow)> replace,
                               QWidget* parent)
    : GameImportTile(wide, row, std::move(replace), Parts::of(wide, row), parent) {}

GameImportTile::GameImportTile(bool wide, GameImportRow row, std::function<void(GameImportRow)> replace, Parts parts,
                               QWidget* parent)
    : ImportRowTile(wide, gameColumnWidths(), parts.cells, parent),
      m_row(std::move(row)),
      m_replace(std::move(replace)),
      m_opponent(parts.opponent),
      m_date(parts.date),
      m_side(parts.side),
      m_jersey(parts.jersey) {
  // Cells left out of a narrow row have no parent yet. Adopting them makes the tile delete them
  // and keeps the pointers valid for setRow.
  if (!parts.side->parent()) parts.side->setParent(this);
  if (!parts.jersey->parent()) parts.jersey->setParent(this);
  if (!parts.date->parent()) parts.date->setParent(this);
  *parts.relay = [this](Field field, const QString& text) { edited(field, text); };
  setStatus(m_row.status(), m_row.line, m_row.issue());
}

void GameImportTile::edited(Field field, const QString& text) {
  // The change goes into a copy, and m_row stays as it was until setRow brings the new row in.
  GameImportRow copy = m_row;
  switch (field) {
    case Field::opponent: copy.opponent = text; break;
    case Field::date: copy.date = text; break;
    case Field::homeAway: copy.homeAway = text; break;
    case Field::jersey: copy.jersey = text; break;
  }
  m_replace(std::move(copy));
}

void GameImportTile::setRow(GameImportRow row) {
  // An equal row leaves the cells untouched.
  if (row == m_row) return;
  // Stored before the cells are updated, since the flags are worked out from m_row and `row` is
  // spent after the move.
  m_row = std::move(row);
  m_opponent->setState(m_row.opponent, opponentFlagged(m_row));
  m_date->setState(m_row.date, dateFlagged(m_row));
  m_side->setState(m_row.homeAway, sideFlagged(m_row));
  m_jersey->setState(m_row.jersey, jerseyFlagged(m_row));
  setStatus(m_row.status(), m_row.line, m_row.issue());
}

}  // namespace qv::importing

/*
 * Shows one player row as a tile of live widgets and reports edits to its owner. The cells have to
 * exist before the base class is constructed, so they are made first, with callbacks that go
 * through a shared relay, and the relay is pointed at the tile at the end of construction. An edit
 * sends out a changed copy of the row and leaves the tile's own row alone. The owner answers
 * through setRow, which refreshes the cells, the label and the issue together.
 */
#include "features/import/views/player_import_tile.h"

#include "core/theme/theme_access.h"
#include "core/ui/fields/preview_cell.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/import_status_views.h"

namespace qv::importing {

namespace {

bool nameFlagged(const PlayerImportRow& row) { return !row.quoteError && row.playerName.trimmed().isEmpty(); }
bool emailFlagged(const PlayerImportRow& row) {
  return !row.quoteError && (!looksLikeEmail(row.email) || row.duplicateOfLine.has_value());
}
QString jerseyText(const PlayerImportRow& row) {
  return row.jerseyNumber ? QString::number(*row.jerseyNumber) : QStringLiteral("-");
}

// Sorts the cells into the slots of the layout. The wide one uses them all; the narrow one puts
// the e-mail on a second line, drops the jersey, and drops the e-mail too on a row with a quote
// error. Cells left out are hidden here, as they have no place in the layout.
ImportRowCells cellsOf(bool wide, const PlayerImportRow& row, core::ui::PreviewCell* name, core::ui::PreviewCell* email,
                       core::ui::ThemedText* jersey, ImportStatusLabel* label) {
  if (wide) return {.primary = name, .others = {email, jersey, label}};
  ImportRowCells cells{.primary = name, .trailing = label};
  if (!row.quoteError) {
    cells.secondary.push_back(email);
  } else {
    email->hide();
  }
  jersey->hide();
  return cells;
}

}  // namespace

std::vector<std::optional<double>> playerColumnWidths() { return {28, std::nullopt, 200, 70, 90}; }
QStringList playerColumnTitles() {
  return {QString(), QStringLiteral("PLAYER"), QStringLiteral("EMAIL"), QStringLiteral("#"), QStringLiteral("STATUS")};
}

// The cells exist before the tile; their edits reach it through the relay.
struct PlayerImportTile::Parts {
  std::shared_ptr<std::function<void(bool email, const QString&)>> relay;
  core::ui::PreviewCell* name;
  core::ui::PreviewCell* email;
  core::ui::ThemedText* jersey;
  ImportStatusLabel* label;

  static Parts of(const PlayerImportRow& row) {
    // Starts as an empty function that both callbacks share. Calling it before the constructor has
    // filled it would throw, so the cells must not report a change until then.
    auto relay = std::make_shared<std::function<void(bool, const QString&)>>();
    const auto onName = [relay](const QString& text) { (*relay)(false, text); };
    const auto onEmail = [relay](const QString& text) { (*relay)(true, text); };
    return {
        relay,
        new core::ui::PreviewCell(
            row.playerName, nameFlagged(row),
            {.hint = QStringLiteral("add a name"), .onChanged = onName, .placeholder = QStringLiteral("-")}),
        new core::ui::PreviewCell(row.email, emailFlagged(row),
                                  {.hint = QStringLiteral("add email"),
                                   .onChanged = onEmail,
                                   .keyboardType = core::ui::PavKeyboardType::emailAddress}),
        new core::ui::ThemedText(jerseyText(row), [](const core::AppTheme& theme) { return theme.text.bodyMedium; }),
        new ImportStatusLabel(row.status())};
  }
};

// Passes the row on as a copy and does not move it, because Parts::of reads it in the same
// argument list and the order of evaluation is not fixed.
PlayerImportTile::PlayerImportTile(bool wide, PlayerImportRow row, std::function<void(PlayerImportRow)> replace,
                                   QWidget* parent)
    : PlayerImportTile(wide, row, std::move(replace), Parts::of(row), parent) {}

// The base class is initialised first and reads the row through cellsOf; only afterwards is the
// row moved into m_row. The parts are plain pointers, so each cell must end up with a parent.
PlayerImportTile::PlayerImportTile(bool wide, PlayerImportRow row, std::function<void(PlayerImportRow)> replace,
                                   Parts parts, QWidget* parent)
    : ImportRowTile(wide, playerColumnWidths(), cellsOf(wide, row, parts.name, parts.email, parts.jersey, parts.label),
                    parent),
      m_row(std::move(row)),
      m_replace(std::move(replace)),
      m_name(parts.name),
      m_email(parts.email),
      m_jersey(parts.jersey),
      m_label(parts.label) {
  m_name->setObjectName(QStringLiteral("nameCell"));
  m_email->setObjectName(QStringLiteral("emailCell"));
  // Cells the narrow layout leaves out still belong to the tile.
  if (!m_email->parent()) m_email->setParent(this);
  // The narrow layout does not place the jersey, so without this nothing would delete it with the
  // tile.
  if (!m_jersey->parent()) m_jersey->setParent(this);
  *parts.relay = [this](bool email, const QString& text) { edited(email, text); };
  // Reads m_row, since the row parameter has been moved from by now.
  setStatus(m_row.status(), m_row.line, m_row.issue());
}

// m_row is not changed here; after construction only setRow does that. An owner that does not pass
// the new row back leaves the next edit starting from the old one.
void PlayerImportTile::edited(bool email, const QString& text) {
  PlayerImportRow copy = m_row;
  (email ? copy.email : copy.playerName) = text;
  m_replace(std::move(copy));
}

void PlayerImportTile::setRow(PlayerImportRow row) {
  // An unchanged row leaves the cells untouched, so the owner may pass every tile its row after
  // each fix.
  if (row == m_row) return;
  // Moved first, so all the lines below must read m_row and not the parameter.
  m_row = std::move(row);
  m_name->setState(m_row.playerName, nameFlagged(m_row));
  m_email->setState(m_row.email, emailFlagged(m_row));
  m_jersey->setText(jerseyText(m_row));
  m_label->setStatus(m_row.status());
  setStatus(m_row.status(), m_row.line, m_row.issue());
}

}  // namespace qv::importing

/*
 * Turns a player row of the list model into the look of its line in the preview, and turns what
 * the user does there into calls to the owner. The look is worked out from the row at each call,
 * so nothing about a row is stored here. Edits and removals do not touch the model: they go to the
 * callbacks given at construction, and whoever holds the rows must apply them before a later look
 * can show them. An edit is handed over at once, a removal through the event queue.
 */
#include "features/import/views/player_import_delegate.h"

#include "core/ui/lists/record_list_model.h"

namespace qv::importing {

namespace {

// A row with a quote error flags neither its name nor its e-mail.
bool nameFlagged(const PlayerImportRow& row) {
  return !row.quoteError && (row.playerName.trimmed().isEmpty() || isPlayerNameTooLong(row.playerName));
}
bool emailFlagged(const PlayerImportRow& row) {
  return !row.quoteError && (!looksLikeEmail(row.email) || row.duplicateOfLine.has_value() || row.alreadyInvited);
}

// The text that did not read as a number comes first, so the user sees what the file held and can
// correct it. A row without a jersey gives an empty text.
QString jerseyText(const PlayerImportRow& row) {
  if (row.unreadJersey) return *row.unreadJersey;
  return row.jerseyNumber ? QString::number(*row.jerseyNumber) : QString();
}

}  // namespace

// Matched by position with the titles below, so a column must be added to or taken from both. The
// entry without a number belongs to PLAYER.
std::vector<std::optional<double>> playerColumnWidths() { return {28, std::nullopt, 200, 70, 120, 90}; }
QStringList playerColumnTitles() {
  return {QString(),           QStringLiteral("PLAYER"),   QStringLiteral("EMAIL"),
          QStringLiteral("#"), QStringLiteral("POSITION"), QStringLiteral("STATUS")};
}

PlayerImportDelegate::PlayerImportDelegate(bool wide, Replace replace, Remove remove, QObject* parent)
    : ImportRowDelegate(wide, playerColumnWidths(), playerColumnTitles(), parent),
      m_replace(std::move(replace)),
      m_remove(std::move(remove)) {}

ImportRowLook PlayerImportDelegate::lookAt(const QModelIndex& index, unsigned latched) const {
  const auto& row = core::ui::recordAt<PlayerImportRow>(index);
  const ImportRowStatus status = row.status();
  ImportRowLook look{.status = status};
  if (status == ImportRowStatus::needsFix) look.issueLine = importIssueLine(status, row.line, row.issue());
  look.primary = importEditableCell({.field = name,
                                     .value = row.playerName,
                                     .flagged = nameFlagged(row),
                                     .hint = QStringLiteral("add a name"),
                                     .placeholder = QStringLiteral("-")});
  const ImportCellLook emailCell = importEditableCell({.field = email,
                                                       .value = row.email,
                                                       .flagged = emailFlagged(row),
                                                       .hint = QStringLiteral("add email"),
                                                       .keyboardType = core::ui::PavKeyboardType::emailAddress});
  const ImportCellLook jerseyCell = importEditableCell({.field = jersey,
                                                        .value = jerseyText(row),
                                                        .flagged = row.unreadJersey.has_value(),
                                                        .hint = QStringLiteral("#"),
                                                        .placeholder = QStringLiteral("-")});
  const ImportCellLook positionCell = importTextCell(
      row.position.value_or(QString()).trimmed().isEmpty() ? QStringLiteral("-") : row.position->trimmed());
  // Offered only if the owner passed a remove callback. The chosen value of -1 marks no option as
  // already picked.
  if (row.duplicateOfLine && m_remove) {
    look.choice = ImportChoiceLook{.text = QStringLiteral("This row repeats line %1.").arg(*row.duplicateOfLine),
                                   .options = {QStringLiteral("Remove this row")},
                                   .chosen = -1};
  }
  if (isWide()) {
    look.others = {emailCell, jerseyCell, positionCell, importStatusCell(look.status)};
    return look;
  }
  look.trailing = importStatusCell(look.status);
  // In the narrow layout such a row shows just its name cell and status.
  if (row.quoteError) return look;
  // The jersey cell follows when its text does not read, or when its bit is set in latched: jersey
  // is 2, so the mask is 4. The bit keeps the field in place once the typed text reads and
  // unreadJersey is empty.
  look.secondary = {emailCell};
  // The jersey shows in the narrow layout while it needs its fix.
  if (row.unreadJersey || (latched & (1u << jersey))) look.secondary.push_back(jerseyCell);
  return look;
}

void PlayerImportDelegate::edit(const QModelIndex& index, int field, const QString& text) const {
  // Works on a copy, as the model's row is const here and changes only if the owner puts the copy
  // in its place.
  PlayerImportRow copy = core::ui::recordAt<PlayerImportRow>(index);
  switch (Field(field)) {
    case name: copy.playerName = text; break;
    case email: copy.email = text; break;
    // Not a plain assignment like the others, because a jersey is held either as a number or as
    // unread text.
    case jersey: setPlayerJersey(copy, text); break;
  }
  m_replace(index.row(), std::move(copy));
}

// The only choice a players row offers is its removal; it runs once the
// pill's own click has returned, as the row's editor goes with the row.
void PlayerImportDelegate::choose(const QModelIndex& index, int) const {
  if (!m_remove) return;
  // A persistent index follows its row while the call waits: if row 3 goes first, row 5 is removed
  // as row 4. If the row itself has gone, the index is invalid and nothing happens.
  const QPersistentModelIndex row(index);
  // The delegate is the context object, so the queued call is dropped if the delegate is destroyed
  // first. The cast is needed because invokeMethod takes a non-const object and this method is
  // const.
  QMetaObject::invokeMethod(
      const_cast<PlayerImportDelegate*>(this),
      [this, row] {
        if (row.isValid()) m_remove(row.row());
      },
      Qt::QueuedConnection);
}

}  // namespace qv::importing

#pragma once

#include <QString>
#include <optional>

#include "features/import/models/import_row_status.h"

namespace qv::importing {

// At most this many players go in one import; the server holds to it too.
inline constexpr int kPlayersImportLimit = 200;

// The longest player name an invite takes (characters, after trimming),
// as the server's rule for stored names has it (backend/teams).
inline constexpr int kPlayerNameMaxLength = 50;

// Whether the trimmed name is longer than kPlayerNameMaxLength.
bool isPlayerNameTooLong(const QString& name);

// The whole trimmed text is one address: no blanks, one "@", a full stop
// after it ("^[^@\s]+@[^@\s]+\.[^@\s]+$").
bool looksLikeEmail(const QString& text);

// One row of a players file. Rows are replaced, never changed.
struct PlayerImportRow {
  int line = 0;
  bool quoteError = false;
  QString playerName;
  QString email;
  std::optional<int> jerseyNumber;
  // The jersey as written when it does not read as a whole number (7.5,
  // 12a): the row waits for a fix rather than losing it unseen.
  std::optional<QString> unreadJersey;
  std::optional<QString> position;  // none when the file has no position column
  std::optional<int> duplicateOfLine;
  // An invite to this e-mail is waiting already: the server would skip it.
  bool alreadyInvited = false;

  ImportRowStatus status() const;
  // The first problem of the row ("missing - add a name"), none when ready.
  std::optional<QString> issue() const;

  bool operator==(const PlayerImportRow&) const = default;
};

// Reads a jersey cell into the row: the whole number, none for a blank, or
// the text as unreadJersey when it is not a whole number.
void setPlayerJersey(PlayerImportRow& row, const QString& text);

}  // namespace qv::importing

/*
 * Decides whether a players row is ready and, if not, which problem to show. status() and issue()
 * test the same rules separately, one as a single condition and the other in the order of its
 * messages, so a new rule has to go into both. The name and e-mail are judged from their text on
 * each call; duplicateOfLine and alreadyInvited are only read here.
 */
#include "features/import/models/player_import_row.h"

namespace qv::importing {

// The pattern's meaning checked in one pass: a preview of a large file asks
// it of every row on every count, which a regular expression made slow.
bool looksLikeEmail(const QString& text) {
  const QString address = text.trimmed();
  qsizetype at = -1;
  for (qsizetype i = 0; i < address.size(); ++i) {
    const QChar c = address.at(i);
    if (c.isSpace()) return false;
    if (c == QLatin1Char('@')) {
      if (at >= 0) return false;
      at = i;
    }
  }
  // Covers both no "@" at all (-1) and nothing in front of it (0).
  if (at <= 0) return false;
  // A full stop with text on both sides of it after the "@".
  for (qsizetype i = at + 2; i + 1 < address.size(); ++i) {
    if (address.at(i) == QLatin1Char('.')) return true;
  }
  return false;
}

bool isPlayerNameTooLong(const QString& name) {
  const QString trimmed = name.trimmed();
  // A text never has more characters than UTF-16 units, so a short enough size settles it without
  // counting.
  if (trimmed.size() <= kPlayerNameMaxLength) return false;
  qsizetype characters = 0;
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    // A surrogate pair counts once, by its first half.
    if (!trimmed.at(i).isLowSurrogate()) ++characters;
  }
  return characters > kPlayerNameMaxLength;
}

void setPlayerJersey(PlayerImportRow& row, const QString& text) {
  const QString jersey = text.trimmed();
  bool ok = false;
  const int number = jersey.toInt(&ok);
  // Both fields are written each time, so no old value survives: "7" gives 7 and none, "12a" gives
  // none and "12a", a blank clears both.
  row.jerseyNumber = ok ? std::optional<int>(number) : std::nullopt;
  row.unreadJersey = ok || jersey.isEmpty() ? std::nullopt : std::optional<QString>(jersey);
}

ImportRowStatus PlayerImportRow::status() const {
  const bool ready = !quoteError && !playerName.trimmed().isEmpty() && !isPlayerNameTooLong(playerName) &&
                     looksLikeEmail(email) && !duplicateOfLine && !alreadyInvited && !unreadJersey;
  return ready ? ImportRowStatus::ready : ImportRowStatus::needsFix;
}

std::optional<QString> PlayerImportRow::issue() const {
  if (quoteError) return QStringLiteral("unmatched quote - fix this line in the file");
  if (playerName.trimmed().isEmpty()) return QStringLiteral("missing - add a name");
  if (isPlayerNameTooLong(playerName))
    return QStringLiteral("name too long - at most %1 characters").arg(kPlayerNameMaxLength);
  // Has to come before looksLikeEmail, which refuses blank text too and would give the wrong
  // message.
  if (email.trimmed().isEmpty()) return QStringLiteral("missing - add email");
  if (!looksLikeEmail(email)) return QStringLiteral("that doesn't look like an email");
  if (duplicateOfLine) return QStringLiteral("same email as line %1").arg(*duplicateOfLine);
  if (alreadyInvited) return QStringLiteral("already invited - an invite to this email is waiting");
  if (unreadJersey)
    return QStringLiteral("jersey number \"%1\" isn't a whole number - fix or clear it").arg(*unreadJersey);
  return std::nullopt;
}

}  // namespace qv::importing

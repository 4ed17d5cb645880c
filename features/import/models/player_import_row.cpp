#include "features/import/models/player_import_row.h"

#include <QRegularExpression>

namespace qv::importing {

bool looksLikeEmail(const QString& text) {
  // One a thread: files are parsed on a worker while the UI thread checks
  // rows.
  static thread_local const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"),
                                                       QRegularExpression::UseUnicodePropertiesOption);
  return pattern.match(text.trimmed()).hasMatch();
}

bool isPlayerNameTooLong(const QString& name) { return name.trimmed().toUcs4().size() > kPlayerNameMaxLength; }

ImportRowStatus PlayerImportRow::status() const {
  const bool ready = !quoteError && !playerName.trimmed().isEmpty() && !isPlayerNameTooLong(playerName) &&
                     looksLikeEmail(email) && !duplicateOfLine;
  return ready ? ImportRowStatus::ready : ImportRowStatus::needsFix;
}

std::optional<QString> PlayerImportRow::issue() const {
  if (quoteError) return QStringLiteral("unmatched quote - fix this line in the file");
  if (playerName.trimmed().isEmpty()) return QStringLiteral("missing - add a name");
  if (isPlayerNameTooLong(playerName))
    return QStringLiteral("name too long - at most %1 characters").arg(kPlayerNameMaxLength);
  if (email.trimmed().isEmpty()) return QStringLiteral("missing - add email");
  if (!looksLikeEmail(email)) return QStringLiteral("that doesn't look like an email");
  if (duplicateOfLine) return QStringLiteral("same email as line %1").arg(*duplicateOfLine);
  return std::nullopt;
}

}  // namespace qv::importing

/*
 * Parses the trimmed text with toInt, so a number beyond int's range gives none.
 */
#include "features/teams/views/fields/whole_number.h"

namespace qv::teams {

std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

}  // namespace qv::teams

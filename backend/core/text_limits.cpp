#include "backend/core/text_limits.h"

#include <QList>

namespace qv::backend {

bool fitsLength(const std::optional<QString>& text, qsizetype maxCharacters) {
  if (!text) return true;
  // Cheap for the usual text: a UTF-16 length within the limit is within it.
  if (text->size() <= maxCharacters) return true;
  if (text->size() > 2 * maxCharacters) return false;
  return text->toUcs4().size() <= maxCharacters;
}

}  // namespace qv::backend

/*
 * Decides by the first character alone whether a text gets a leading apostrophe: "-2" becomes
 * "'-2", while "a=1" stays as it is.
 */
#include "features/import/exports/csv_formula_guard.h"

namespace qv::importing {

std::string guardedCsvText(std::string text) {
  // front() is undefined on an empty string, so this check has to come before the switch.
  if (text.empty()) return text;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return "'" + text;
    default: return text;
  }
}

}  // namespace qv::importing

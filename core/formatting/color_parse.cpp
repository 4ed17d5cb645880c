#include "core/formatting/color_parse.h"

#include <algorithm>

namespace qv::core {

QColor parseHexColor(const QString& text) {
  QString digits = text;
  if (const qsizetype hash = digits.indexOf(QLatin1Char('#')); hash >= 0) digits.remove(hash, 1);
  bool ok = false;
  const qulonglong value = digits.toULongLong(&ok, 16);
  // toULongLong accepts a "0x" prefix and surrounding spaces; hexadecimal
  // digits only are a colour.
  const bool onlyHexDigits = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
  });
  if (!ok || !onlyHexDigits) return QColor(0, 0, 0);
  return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

}  // namespace qv::core

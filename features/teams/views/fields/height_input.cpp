/*
 * Turns inches into feet-and-inches text and back, and reshapes that text on each edit. Parsing
 * and shaping both work on the bare digits, so the marks carry no value.
 */
#include "features/teams/views/fields/height_input.h"

namespace qv::teams {

namespace {

QString digitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

}  // namespace

QString formatHeightInches(std::optional<int> inches) {
  if (!inches) return {};
  return QStringLiteral("%1'%2\"").arg(*inches / 12).arg(*inches % 12);
}

std::optional<int> parseHeightInches(const QString& text) {
  const QString digits = digitsOf(text);
  if (digits.isEmpty()) return std::nullopt;
  const int feet = digits.left(1).toInt();
  const int inches = digits.size() > 1 ? digits.mid(1).toInt() : 0;
  return feet * 12 + inches;
}

core::ui::EditValue HeightInputFormatter::format(const core::ui::EditValue& before,
                                                 const core::ui::EditValue& proposed) const {
  QString digits = digitsOf(proposed.text);
  // Shorter text with as many digits means only a mark went: 5'1" cut to 5'1 still has the digits
  // 51, and chopping one leaves 5.
  const bool markDeleted = proposed.text.size() < before.text.size() && digits.size() == digitsOf(before.text).size();
  if (markDeleted) digits.chop(1);
  digits = digits.left(3);
  core::ui::EditValue shaped;
  if (!digits.isEmpty()) {
    shaped.text = digits.left(1) + QLatin1Char('\'');
    if (digits.size() >= 2) {
      QString rest = digits.mid(1);
      // 512 would mean 12 inches, so the 2 goes and 5'1" is shown; 609 keeps its 09.
      if (rest.size() == 2 && rest.toInt() > 11) rest = rest.left(1);
      shaped.text += rest + QLatin1Char('"');
    }
  }
  shaped.anchor = shaped.cursor = int(shaped.text.size());
  return shaped;
}

}  // namespace qv::teams

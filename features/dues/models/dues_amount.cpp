/*
 * Checks, reads and writes amounts typed as decimal text, using whole cents throughout. Reading
 * gathers digits into one integer, the whole part first and then two decimals, and gives nothing
 * once a step would leave 64 bits. Writing reverses this, so text made from a non-negative amount
 * reads back as the same cents.
 */
#include "features/dues/models/dues_amount.h"

#include <limits>

namespace qv::dues {

namespace {

// Accepts ASCII digits only, where QChar::isDigit would also take those of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// value × 10 + digit, none past the range.
std::optional<qint64> appendDigit(qint64 value, int digit) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  // Tests the limit before multiplying, since signed overflow is undefined.
  if (value > (kMax - digit) / 10) return std::nullopt;
  return value * 10 + digit;
}

}  // namespace

// Looks at characters and length only, so an empty text or "1.2.3" passes although neither reads
// as an amount.
bool isDuesAmountInput(const QString& text) {
  if (text.size() > kDuesAmountMaxLength) return false;
  for (const QChar c : text) {
    if (!isDigit(c) && c != QLatin1Char('.')) return false;
  }
  return true;
}

std::optional<qint64> parseDuesAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
  // Both views point into `trimmed`, which must stay alive and unchanged while they are used.
  const QStringView whole = point < 0 ? QStringView(trimmed) : QStringView(trimmed).left(point);
  const QStringView fraction = point < 0 ? QStringView() : QStringView(trimmed).mid(point + 1);
  if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
  qint64 cents = 0;
  for (const QChar c : whole) {
    if (!isDigit(c)) return std::nullopt;
    const std::optional<qint64> next = appendDigit(cents, c.digitValue());
    if (!next) return std::nullopt;
    cents = *next;
  }
  // Two decimals make the cents; the third decides the rounding, the rest
  // only has to be digits.
  int roundingDigit = 0;
  for (qsizetype i = 0; i < fraction.size(); ++i) {
    // A second point ends up in the fraction and is refused here as a non-digit.
    if (!isDigit(fraction[i])) return std::nullopt;
    if (i == 2) roundingDigit = fraction[i].digitValue();
  }
  // Missing decimals count as zeros: "7.1" goes 7, 71, 710. "7.125" reaches 712, and its third
  // decimal then rounds it to 713.
  for (qsizetype i = 0; i < 2; ++i) {
    const int digit = i < fraction.size() ? fraction[i].digitValue() : 0;
    const std::optional<qint64> next = appendDigit(cents, digit);
    if (!next) return std::nullopt;
    cents = *next;
  }
  if (roundingDigit >= 5) {
    if (cents == std::numeric_limits<qint64>::max()) return std::nullopt;
    ++cents;
  }
  return cents;
}

QString duesAmountText(qint64 cents) {
  const bool negative = cents < 0;
  // Through unsigned so that the range's lowest value has a magnitude too.
  const quint64 magnitude = negative ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
  const QString sign = negative ? QStringLiteral("-") : QString();
  const quint64 units = magnitude / 100;
  const quint64 rest = magnitude % 100;
  if (rest == 0) return sign + QString::number(units);
  // Pads the cents to two digits; without that, 1205 would read 12.5.
  return sign + QStringLiteral("%1.%2").arg(units).arg(rest, 2, 10, QLatin1Char('0'));
}

}  // namespace qv::dues

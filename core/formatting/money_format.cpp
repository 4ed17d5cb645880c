/*
 * Writes whole numbers with thousands separators and cent amounts as dollar text. formatCents
 * splits the unsigned magnitude into whole dollars and remaining cents, and leaves the grouping to
 * groupThousands.
 */
#include "core/formatting/money_format.h"

namespace qv::core {

QString groupThousands(std::uint64_t whole) {
  const QString digits = QString::number(whole);
  QString grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // The test on i keeps a comma from leading: "123456" has six digits left at i = 0, and gets
    // its comma at i = 3.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += digits[i];
  }
  return grouped;
}

QString formatCents(std::int64_t cents) {
  // The magnitude as unsigned, so the most negative amount does not overflow.
  const std::uint64_t magnitude =
      cents < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  QString text = QStringLiteral("$");
  if (cents < 0) text += QLatin1Char('-');
  text += groupThousands(magnitude / 100);
  if (const std::uint64_t rest = magnitude % 100; rest != 0) {
    // Padded to two digits, so 5 cents reads ".05".
    text += QStringLiteral(".%1").arg(rest, 2, 10, QLatin1Char('0'));
  }
  return text;
}

}  // namespace qv::core

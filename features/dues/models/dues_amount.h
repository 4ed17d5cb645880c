#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The one rule every money input of the dues screens follows: digits and a
// point, at most nine characters, read exactly as a decimal number of units.
namespace qv::dues {

inline constexpr int kDuesAmountMaxLength = 9;

// Whether the text may stand in a dues amount field: only 0-9 and ".", and
// at most kDuesAmountMaxLength characters.
bool isDuesAmountInput(const QString& text);
// The trimmed text read as a decimal number of units, in cents rounded half
// away from zero (7.125 → 713, 0.004 → 0); none when it is not a number
// ("", ".", "1.2.3") or too large for 64-bit cents. Integer arithmetic only:
// no binary fraction ever stands in between.
std::optional<qint64> parseDuesAmount(const QString& text);
// What the sheets put into a field: "12" for 1200, "12.05" for 1205.
QString duesAmountText(qint64 cents);

}  // namespace qv::dues

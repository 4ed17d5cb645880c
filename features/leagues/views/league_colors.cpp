/*
 * Parses a league's colour text and picks a text colour for it by relative luminance. Parsing
 * never fails: text that is not a number in base 16 gives the default colour.
 */
#include "features/leagues/views/league_colors.h"

#include <cmath>

#include "features/leagues/models/league_paths.h"

namespace qv::leagues {

namespace {

// A channel of the sRGB colour, linearised as the contrast guidelines do.
double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color) {
  return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

}  // namespace

const QStringList& leagueColorChoices() {
  static const QStringList choices{QString::fromLatin1(kDefaultLeagueColorHex), QStringLiteral("#10B981"),
                                   QStringLiteral("#C08A1E"), QStringLiteral("#8B5CF6")};
  return choices;
}

QColor leagueColorOf(const QString& colorHex) {
  QString digits = colorHex;
  // One "#" is removed and no more; a second one makes the number unreadable and leads to the
  // default.
  if (const qsizetype hash = digits.indexOf(QLatin1Char('#')); hash >= 0) digits.remove(hash, 1);
  bool hexadecimal = false;
  const qulonglong value = digits.toULongLong(&hexadecimal, 16);
  if (!hexadecimal) return QColor(QString::fromLatin1(kDefaultLeagueColorHex));
  // "#12" is the number 0x12, so red and green are 0 and blue is 18.
  return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>(value & 0xFF));
}

QColor leagueTextColorOn(const QColor& background) {
  // For a grey the luminance equals the linearised channel: #B4B4B4 gives about 0.456 and dark
  // text, #B0B0B0 about 0.434 and cream.
  return relativeLuminance(background) > 0.45 ? QColor(0x0B, 0x1F, 0x18) : QColor(0xF5, 0xF1, 0xE6);
}

}  // namespace qv::leagues

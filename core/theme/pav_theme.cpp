/*
 * Derives the app's named colours and monospace styles from a colour scheme, picks status colours
 * by index, and blends two themes for a transition. Neutral colours such as rules and muted text
 * come straight from the scheme, while the status colours are literal light and dark pairs chosen
 * by the scheme's dark flag.
 */
#include "core/theme/pav_theme.h"

namespace qv::core {

PavTheme pavThemeFromScheme(const ColorScheme& scheme) {
  const bool dark = scheme.dark;
  // Takes the light value first and the dark one second; swapping them would still compile. Both
  // come out opaque.
  const auto fixed = [dark](QRgb light, QRgb darkValue) { return QColor::fromRgb(dark ? darkValue : light); };
  PavTheme t;
  t.rule = scheme.outlineVariant;
  t.ruleStrong = scheme.outline;
  t.accent = fixed(0x0A7355, 0x10B981);
  t.attendanceIn = fixed(0x0A7355, 0x10B981);
  t.attendanceMaybe = fixed(0x8A6410, 0xB8860B);
  t.attendanceOut = fixed(0xC21732, 0xE0233D);
  t.attendanceNoReply = scheme.onSurfaceVariant;
  t.duesPaid = fixed(0x0A7355, 0x10B981);
  t.duesDue = fixed(0x8A6410, 0xB8860B);
  t.duesLate = fixed(0xC21732, 0xE0233D);
  t.duesNotSent = fixed(0xB6B2A4, 0x4E4C46);
  t.inverse = scheme.inverseSurface;
  t.onInverse = scheme.onInverseSurface;
  t.muted = scheme.onSurfaceVariant;
  t.faint = fixed(0x9A9689, 0x6F6C63);
  t.placeholder = fixed(0xB6B2A4, 0x4E4C46);
  // The fields are given by position: family, size, weight, letter spacing, height, colour. With
  // no height set, lineHeight() falls back to the font's own metrics.
  t.monoLabel = TextStyle{QString::fromLatin1(kMonoFamily), 10.5, 700, 1.5, std::nullopt, scheme.onSurfaceVariant};
  t.mono = TextStyle{QString::fromLatin1(kMonoFamily), 14, 700, 0, std::nullopt, scheme.onSurface};
  return t;
}

// An index outside 0 to 2, negative ones included, gives the no-reply colour. Reordering the enum
// behind the index would change the colours without a compile error.
QColor PavTheme::attendanceColor(int availabilityIndex) const {
  switch (availabilityIndex) {
    case 0: return attendanceIn;
    case 1: return attendanceMaybe;
    case 2: return attendanceOut;
    default: return attendanceNoReply;
  }
}

// The same positional rule: 1 gives duesDue, and 3 or an unknown index gives duesNotSent.
QColor PavTheme::duesColor(int duesStatusIndex) const {
  switch (duesStatusIndex) {
    case 0: return duesPaid;
    case 1: return duesDue;
    case 2: return duesLate;
    default: return duesNotSent;
  }
}

// The result starts empty and is filled field by field, so a field added to PavTheme needs a line
// here or it is lost in every blend. Alpha is blended too: rule goes from 18 in light to 26 in
// dark, so halfway it is about 22.
PavTheme lerpPavTheme(const PavTheme& self, const std::optional<PavTheme>& other, double t) {
  if (!other) return self;
  const PavTheme& o = *other;
  PavTheme r;
  r.rule = lerpColor(self.rule, o.rule, t);
  r.ruleStrong = lerpColor(self.ruleStrong, o.ruleStrong, t);
  r.accent = lerpColor(self.accent, o.accent, t);
  r.attendanceIn = lerpColor(self.attendanceIn, o.attendanceIn, t);
  r.attendanceMaybe = lerpColor(self.attendanceMaybe, o.attendanceMaybe, t);
  r.attendanceOut = lerpColor(self.attendanceOut, o.attendanceOut, t);
  r.attendanceNoReply = lerpColor(self.attendanceNoReply, o.attendanceNoReply, t);
  r.duesPaid = lerpColor(self.duesPaid, o.duesPaid, t);
  r.duesDue = lerpColor(self.duesDue, o.duesDue, t);
  r.duesLate = lerpColor(self.duesLate, o.duesLate, t);
  r.duesNotSent = lerpColor(self.duesNotSent, o.duesNotSent, t);
  r.inverse = lerpColor(self.inverse, o.inverse, t);
  r.onInverse = lerpColor(self.onInverse, o.onInverse, t);
  r.muted = lerpColor(self.muted, o.muted, t);
  r.faint = lerpColor(self.faint, o.faint, t);
  r.placeholder = lerpColor(self.placeholder, o.placeholder, t);
  r.monoLabel = lerpTextStyle(self.monoLabel, o.monoLabel, t);
  r.mono = lerpTextStyle(self.mono, o.mono, t);
  return r;
}

}  // namespace qv::core

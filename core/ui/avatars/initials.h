#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace qv::core::ui {

// Backgrounds of initials avatars, in the order accentFor indexes them.
inline constexpr std::array<QRgb, 5> kAvatarAccentPalette{0xFF10B981, 0xFF2F6FED, 0xFFB8860B, 0xFFE0233D, 0xFF4E4C46};

// The first user-perceived characters of the first two words, in capitals;
// "?" for a name without words.
QString initialsOf(const QString& name);

// The palette colour of a name, the same in every run and process.
QColor accentFor(const QString& name);

// The hash accentFor reads: FNV-1a over the UTF-16 code units, as a signed
// 32-bit number. Unlike qHash it is not seeded per process.
qint32 stableNameHash(const QString& name);

// The text up to the end of its first grapheme cluster.
QString firstGrapheme(const QString& text);

}  // namespace qv::core::ui

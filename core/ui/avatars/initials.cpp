/*
 * Derives an avatar's initials and its fallback colour from a name alone. Initials are cut at
 * grapheme boundaries, and the colour is a palette entry chosen by a hash that depends on nothing
 * but the name.
 */
#include "core/ui/avatars/initials.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <cstdlib>

namespace qv::core::ui {

QString firstGrapheme(const QString& text) {
  if (text.isEmpty()) return {};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = finder.toNextBoundary();
  // The finder returns -1 when it has no further boundary; the whole text is used then.
  return end <= 0 ? text : text.left(end);
}

QString initialsOf(const QString& name) {
  static const QRegularExpression whitespace(QStringLiteral("\\s+"));
  const QStringList words = name.trimmed().split(whitespace, Qt::SkipEmptyParts);
  if (words.isEmpty()) return QStringLiteral("?");
  QString initials = firstGrapheme(words[0]);
  if (words.size() > 1) initials += firstGrapheme(words[1]);
  return initials.toUpper();
}

qint32 stableNameHash(const QString& name) {
  quint32 hash = 2166136261u;
  for (const QChar unit : name) {
    // Xor comes before multiply, and the unsigned product wraps modulo 2^32. Changing either would
    // give existing names other colours.
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  return static_cast<qint32>(hash);
}

QColor accentFor(const QString& name) {
  if (name.isEmpty()) return QColor::fromRgba(kAvatarAccentPalette[0]);
  // Widened first: the absolute value of the smallest int does not fit in one.
  const qint64 index = std::llabs(static_cast<qint64>(stableNameHash(name))) % 5;
  return QColor::fromRgba(kAvatarAccentPalette[static_cast<size_t>(index)]);
}

}  // namespace qv::core::ui

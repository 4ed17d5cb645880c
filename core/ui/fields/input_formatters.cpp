/*
 * Decides what an edit may leave in a text input, as functions from the value before and the
 * proposed value to the value to keep. Lengths are counted in grapheme clusters, while positions
 * and cuts are in UTF-16 units; prefixLength converts from one to the other.
 */
#include "core/ui/fields/input_formatters.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace qv::core::ui {

namespace {

// The UTF-16 length of the first `count` characters.
int prefixLength(const QString& text, int count) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int seen = 0;
  while (seen < count) {
    const qsizetype next = finder.toNextBoundary();
    // The text has fewer than count characters, so its whole length is the prefix.
    if (next < 0) return static_cast<int>(text.size());
    ++seen;
  }
  return static_cast<int>(finder.position());
}

}  // namespace

EditValue applyFormatters(const InputFormatters& formatters, const EditValue& before, const EditValue& proposed) {
  EditValue value = proposed;
  // The value before the edit is the same for each formatter; just the proposal is passed along
  // the chain.
  for (const auto& formatter : formatters) value = formatter->format(before, value);
  return value;
}

EditValue MaxLinesFormatter::format(const EditValue& before, const EditValue& proposed) const {
  const qsizetype lines = proposed.text.count(QLatin1Char('\n')) + 1;
  return lines > m_maxLines ? before : proposed;
}

EditValue UpperCaseFormatter::format(const EditValue&, const EditValue& proposed) const {
  EditValue value = proposed;
  value.text = proposed.text.toUpper();
  return value;
}

int characterCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

EditValue LengthLimitFormatter::format(const EditValue& before, const EditValue& proposed) const {
  if (characterCount(proposed.text) <= m_maxLength) return proposed;
  // Cutting here would push out the last character when typing in the middle. With a selection the
  // edit replaces text, so it is cut instead.
  if (characterCount(before.text) == m_maxLength && !before.hasSelection()) return before;
  EditValue cut;
  // The cut takes the end of the whole text, not of the paste: with limit 5, pasting XYZ into the
  // middle of abcd gives abXYZcd and keeps abXYZ.
  cut.text = proposed.text.left(prefixLength(proposed.text, m_maxLength));
  const int end = static_cast<int>(cut.text.size());
  cut.anchor = std::min(proposed.anchor, end);
  cut.cursor = std::min(proposed.cursor, end);
  return cut;
}

}  // namespace qv::core::ui

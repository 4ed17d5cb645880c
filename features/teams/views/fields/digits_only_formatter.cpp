/*
 * Filters an edit down to its ASCII digits and moves both ends of the selection to match, by
 * counting the digits before each.
 */
#include "features/teams/views/fields/digits_only_formatter.h"

namespace qv::teams {

namespace {

// The digits of the text and where `position` lands among them.
int digitsBefore(const QString& text, int position) {
  int count = 0;
  for (int i = 0; i < std::min<int>(position, int(text.size())); ++i) {
    // isDigit also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
    if (text[i].isDigit() && text[i].unicode() < 128) ++count;
  }
  return count;
}

}  // namespace

core::ui::EditValue DigitsOnlyFormatter::format(const core::ui::EditValue&, const core::ui::EditValue& proposed) const {
  core::ui::EditValue kept;
  for (const QChar c : proposed.text) {
    if (c.isDigit() && c.unicode() < 128) kept.text += c;
  }
  if (kept.text == proposed.text) return proposed;
  kept.anchor = digitsBefore(proposed.text, proposed.anchor);
  kept.cursor = digitsBefore(proposed.text, proposed.cursor);
  return kept;
}

}  // namespace qv::teams

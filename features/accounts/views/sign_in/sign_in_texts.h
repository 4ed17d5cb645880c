#pragma once

#include <QString>
#include <optional>

#include "core/ui/layout/themed_text.h"

namespace qv::accounts {

// The texts the sign-in pages are set in, wrapping to the width.
struct HeadingStyle {
  double size = 27;
  double letterSpacing = 0;
  std::optional<double> lineHeight;
};
// A page heading in the display-small style at the size.
core::ui::ThemedText* signInHeading(const QString& text, HeadingStyle style);
// A display-medium or display-large headline (the welcome and marketing texts).
core::ui::ThemedText* signInHeadline(const QString& text, HeadingStyle style, bool large);
// The lead under a heading: body-large at 15 in muted.
core::ui::ThemedText* signInLead(const QString& text);
// A monoLabel eyebrow in accent.
core::ui::ThemedText* signInEyebrow(const QString& text);

// The one line under a form's button that says why the button waits (a
// field left out, a year out of range), in the error colour; hidden while
// there is nothing to say.
core::ui::ThemedText* formRefusalLine(const QString& name);
void showFormRefusal(core::ui::ThemedText* line, const std::optional<QString>& refusal);

// `child` in the middle, at most `maxWidth` wide.
QWidget* centeredColumn(QWidget* child, int maxWidth);

}  // namespace qv::accounts

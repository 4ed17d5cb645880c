/*
 * Chooses the input text style by scale: display is size 40 whatever bold says, bold body is 18 at
 * weight 600, and plain body is 16.5.
 */
#include "core/ui/fields/field_text_style.h"

#include "core/theme/theme_access.h"

namespace qv::core::ui {

TextStyle fieldTextStyle(PavFieldScale scale, const QWidget* widget, bool bold) {
  if (scale == PavFieldScale::display) {
    TextStyle style = displayMediumStyle(widget).withSize(40);
    style.letterSpacing = -0.8;
    return style;
  }
  if (bold) return titleMediumStyle(widget).withSize(18).withWeight(600);
  TextStyle style = bodyLargeStyle(widget).withSize(16.5);
  style.height = 1.2;
  return style;
}

}  // namespace qv::core::ui

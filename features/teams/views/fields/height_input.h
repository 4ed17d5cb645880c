#pragma once

#include <QString>
#include <optional>

#include "core/ui/fields/input_formatters.h"

namespace qv::teams {

// 71 inches as 5'11" and 72 as 6'0"; none as the empty text.
QString formatHeightInches(std::optional<int> inches);
// The first digit is feet, the digits after it inches (0 when none); none
// without digits. 6'0" gives 72, a lone 5' gives 60.
std::optional<int> parseHeightInches(const QString& text);

// Shapes every edit of a height field: at most three digits, shown as the
// feet and an apostrophe, then the inches and the inch mark (two digits above
// 11 keep only the first). Deleting a mark deletes the digit before it too,
// so backspace never sticks on a mark. The caret goes to the end.
class HeightInputFormatter : public core::ui::InputFormatter {
 public:
  core::ui::EditValue format(const core::ui::EditValue& before, const core::ui::EditValue& proposed) const override;
};

}  // namespace qv::teams

#pragma once

#include "core/ui/fields/input_formatters.h"

namespace qv::teams {

// Keeps the digits of every edit and drops everything else, the caret
// staying after the same digits.
class DigitsOnlyFormatter : public core::ui::InputFormatter {
 public:
  core::ui::EditValue format(const core::ui::EditValue& before, const core::ui::EditValue& proposed) const override;
};

}  // namespace qv::teams

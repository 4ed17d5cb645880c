#pragma once

namespace qv::core::ui {

// The layout the labelled fields (text and picker) share, so a picker lines
// up with the text fields beside it.
inline constexpr double kFieldLabelGap = 6;  // between the label and the value
inline constexpr int kFieldNarrowest = 120;

}  // namespace qv::core::ui

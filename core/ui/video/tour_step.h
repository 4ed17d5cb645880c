#pragma once

#include <optional>

namespace qv::core::ui {

inline constexpr int kOrgTourSteps = 3;

// The step after a "next" on the league tour: one more on the first two
// steps; nothing on the last, where the tour finishes instead.
std::optional<int> nextOrgTourStep(int step);

}  // namespace qv::core::ui

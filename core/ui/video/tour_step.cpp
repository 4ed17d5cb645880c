/*
 * Advances tour steps 0 and 1 by one; others, negatives included, give nothing.
 */
#include "core/ui/video/tour_step.h"

namespace qv::core::ui {

std::optional<int> nextOrgTourStep(int step) {
  if (step < 0 || step >= kOrgTourSteps - 1) return std::nullopt;
  return step + 1;
}

}  // namespace qv::core::ui

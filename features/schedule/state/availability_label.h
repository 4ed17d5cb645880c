#pragma once

#include <QString>

#include "core/ui/display/availability.h"

namespace qv::schedule {

// "IN", "MAYBE", "OUT", "NO REPLY".
QString availabilityLabel(core::ui::Availability availability);

}  // namespace qv::schedule

#pragma once

#include "core/records/enum_names.h"

namespace qv::schedule {

// A member's answer to one event, stored by name.
QV_ENUM(RsvpStatus, going, notGoing, maybe);

}  // namespace qv::schedule

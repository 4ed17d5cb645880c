#pragma once

#include "core/records/enum_names.h"

namespace qv::core::ui {

// How a member stands for one event as the views show it; never stored.
// The declared order is the sort order of rows by availability and the index
// of each value's theme colour.
QV_ENUM(Availability, inYes, maybe, out, noReply);

}  // namespace qv::core::ui

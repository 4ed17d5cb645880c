#pragma once

#include <optional>

#include "core/time/date_time.h"
#include "platform/async/task.h"

class QWidget;

namespace qv::dues {

inline constexpr int kDueDateDaysBack = 60;
inline constexpr int kDueDateDaysAhead = 730;

// Asks for a due day between 60 days before `now` and 730 after it, starting
// at `initial`; the picked day at 23:59:59 local time, none when cancelled.
platform::async::Task<std::optional<core::DateTime>> pickDueDate(QWidget* context, core::DateTime initial,
                                                                 core::DateTime now);

}  // namespace qv::dues

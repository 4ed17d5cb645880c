#pragma once

#include <QDate>

#include "core/time/date_time.h"
#include "platform/async/clock.h"

namespace qv::accounts {

// The clock's current instant as a record time.
core::DateTime nowOn(const platform::async::Clock& clock);
// The clock's current local date.
QDate todayOn(const platform::async::Clock& clock);

}  // namespace qv::accounts

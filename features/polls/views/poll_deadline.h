#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/time/date_time.h"
#include "platform/async/task.h"

namespace qv::polls {

// "Tue, Mar 7 · 6:30 PM", as the composer's "Closes" field shows a deadline.
QString pollDeadlineText(const core::DateTime& deadline);

// "TUE 6:30 PM": a poll's closing time in its status line.
QString pollCloseTimeLabel(const core::DateTime& time);

// The first deadline the switch offers: 48 hours from now.
core::DateTime defaultPollDeadline(const core::DateTime& now);

// Asks for a date (today up to a year ahead), then a time of day; the new
// deadline is that date at that hour and minute, local time. None when
// either question is cancelled or `owner` goes meanwhile.
platform::async::Task<std::optional<core::DateTime>> pickPollDeadline(QWidget* owner,
                                                                      std::optional<core::DateTime> current,
                                                                      core::DateTime now);

}  // namespace qv::polls

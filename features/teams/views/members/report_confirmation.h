#pragma once

#include <QString>

#include "platform/async/task.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

// Asks "Report" (destructive) with the title and body; once confirmed, and
// while the page is still there, waits 900 ms on the app's clock and shows
// the green "Your report has been sent, and is under review.". Nothing is
// stored or sent. True when confirmed.
platform::async::Task<bool> confirmReport(platform::state::FlowAnchor anchor, QString title, QString body);

inline constexpr int kReportAcknowledgeDelayMs = 900;

}  // namespace qv::teams

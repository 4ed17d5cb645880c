#pragma once

#include <QString>
#include <functional>

#include "platform/async/task.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

// Asks "Report" (destructive) with the title and body; once confirmed,
// submits the report (true when it was stored) and, when it was and the
// page is still there, shows the green "Your report has been sent, and is
// under review.". A failed submission shows nothing here: its controller's
// error goes through the error path. True when stored.
platform::async::Task<bool> confirmReport(platform::state::FlowAnchor anchor, QString title, QString body,
                                          std::function<platform::async::Task<bool>()> submit);

}  // namespace qv::teams

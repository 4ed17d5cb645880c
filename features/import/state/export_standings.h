#pragma once

#include <QPointer>
#include <QWidget>

#include "features/leagues/models/standings.h"
#include "platform/async/task.h"

namespace qv::platform::state {
class Container;
}

namespace qv::importing {

inline constexpr const char* kExportStandingsFailedText = "Couldn't export standings. Try again.";

// Saves the standings a page shows as "standings.csv". A failure is
// reported while the page is still shown, with the fixed sentence; a
// success or a cancelled save shows nothing.
platform::async::Task<> exportStandingsCsv(QPointer<QWidget> page, platform::state::Container& container,
                                           leagues::Standings table);

}  // namespace qv::importing

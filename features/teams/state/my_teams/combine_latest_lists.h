#pragma once

#include <vector>

#include "features/teams/models/team.h"
#include "platform/async/stream.h"

namespace qv::teams {

// The latest lists of every source joined in source order, once every
// source has delivered; nothing before that. A source's error is passed on
// while the sources keep running; done when every source is done.
// Cancelling cancels every source. One source is simply itself; none is
// one empty list.
platform::async::Stream<std::vector<Team>> combineLatestLists(
    std::vector<platform::async::Stream<std::vector<Team>>> streams);

}  // namespace qv::teams

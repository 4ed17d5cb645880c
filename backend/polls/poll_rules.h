#pragma once

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Rules;
}

namespace qv::backend::polls {

// The access rules of a team's polls. Its members read the polls and
// create them whole as themselves: open, with two or more options within
// the composer's limits and a zero tally per option. A poll changes only
// from open to closed, by a manager or its creator; the tally
// (`voteCounts`) is the backend's alone. A member writes only their own
// vote, on a poll open by `clock` (before its deadline), for options the
// poll has (one unless it allows several); the votes of an anonymous poll
// are each their voter's alone.
void addPollRules(platform::docdb::Rules& rules, const platform::async::Clock& clock);

}  // namespace qv::backend::polls

#pragma once

namespace qv::platform::docdb {
class Rules;
}

namespace qv::backend::dues {

// The access rules of a season's payment requests and payments. Members and
// admins of the team's league read the requests; a payment is read by the
// team's managers, the league's admins and the member it belongs to alone,
// so a player's own record is the only one a player sees. Managers close and
// cancel requests and write payments, and a payment is written only whole
// and consistent: its uid, amounts never negative, paidCents the sum of its
// entries and the status that follows from them. Requests are created, and
// their aggregates kept, by the backend alone.
void addDuesRules(platform::docdb::Rules& rules);

}  // namespace qv::backend::dues

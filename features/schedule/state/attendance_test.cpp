// Tallies, playing members, roster rows and attendance rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/schedule/state/attendance_rows.h"
#include "features/schedule/state/availability_label.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/rsvp_tally.h"

namespace qv::schedule {
namespace {

using core::ui::Availability;
using teams::RosterEntry;
using teams::TeamMember;

// Without a name the member has no displayName at all, which differs from the empty name some
// tests pass.
TeamMember member(const QString& uid, std::optional<QString> name = std::nullopt) {
  return TeamMember{.uid = uid, .displayName = std::move(name)};
}

// Goes through rsvpsByUid, so the tests look answers up in a map built by the function under test
// below.
teams::UidMap<Rsvp> answers(std::initializer_list<std::pair<QString, RsvpStatus>> statuses) {
  std::vector<Rsvp> rsvps;
  for (const auto& [uid, status] : statuses) rsvps.push_back(Rsvp{.uid = uid, .status = status});
  return rsvpsByUid(rsvps);
}

// Takes the name as shown, which may come from the roster entry instead of the member.
QStringList namesOf(const std::vector<RosterRow>& rows) {
  QStringList names;
  for (const RosterRow& row : rows) names << rosterRowName(row);
  return names;
}

TEST(RsvpTallyTest, CountsOnlyTheListedUids) {
  const auto rsvps = answers({{"u1", RsvpStatus::going}, {"u2", RsvpStatus::maybe}, {"staff", RsvpStatus::going}});
  EXPECT_EQ(tallyRsvps({}, rsvps), RsvpTally{});
  // The counts run going, maybe, not going, no reply: u1, u2 and the unanswered u3 give 1, 1, 0,
  // 1, while the answer of "staff" is left out because that uid is not listed.
  EXPECT_EQ(tallyRsvps({"u1", "u2", "u3"}, rsvps), (RsvpTally{1, 1, 0, 1}));
  // A uid listed twice is counted twice, so the total follows the list and not the distinct
  // members.
  EXPECT_EQ(tallyRsvps({"u1", "u1", "u4"}, rsvps), (RsvpTally{2, 0, 0, 1}));
  EXPECT_EQ(tallyRsvps({}, rsvps).total(), 0);
}

TEST(RsvpTallyTest, ALaterAnswerOfOneUidWins) {
  // Both answers share a uid; only the second may reach the tally, as one not going.
  const std::vector<Rsvp> rsvps{{.uid = "u1", .status = RsvpStatus::going},
                                {.uid = "u1", .status = RsvpStatus::notGoing}};
  EXPECT_EQ(tallyRsvps({"u1"}, rsvpsByUid(rsvps)), (RsvpTally{0, 0, 1, 0}));
}

TEST(PlayingMembersTest, LeavesOutOnlyManagerOnlyEntries) {
  const std::vector<TeamMember> members{member("staff"), member("benched"), member("new")};
  // An inactive entry does not exclude "benched", and having no entry does not exclude "new"; only
  // managerOnly removes a member.
  const std::vector<RosterEntry> roster{{.uid = "staff", .managerOnly = true}, {.uid = "benched", .active = false}};
  QStringList uids;
  for (const TeamMember& playing : playingMembers(members, roster)) uids << playing.uid;
  EXPECT_EQ(uids, (QStringList{"benched", "new"}));
}

TEST(RosterRowsTest, SortedByTheNameShownIgnoringCase) {
  const std::vector<TeamMember> members{member("u1", "bob"), member("u2"), member("u3", "Alice"), member("u4", "Adam")};
  const std::vector<RosterEntry> roster{{.uid = "u4", .displayName = "Zed"}};
  // "Adam" sorts last because the roster calls him "Zed", and u2 sorts under its placeholder. A
  // case-sensitive sort would put "bob" after "Zed".
  EXPECT_EQ(namesOf(buildRosterRows(roster, members)), (QStringList{"Alice", "bob", "Unnamed player", "Zed"}));
}

TEST(RosterRowsTest, AvailabilityAndDuesComeOnlyWhenAsked) {
  const std::vector<TeamMember> members{member("u1", "Ann"), member("u2", "Bo")};
  const std::vector<RosterEntry> roster{{.uid = "u2", .jerseyNumber = 4}};
  RosterRowOptions options{.rsvps = answers({{"u1", RsvpStatus::going}, {"u2", RsvpStatus::notGoing}})};
  // Rows come sorted by name, so rows[0] is Ann (u1) and rows[1] is Bo (u2).
  std::vector<RosterRow> rows = buildRosterRows(roster, members, options);
  EXPECT_EQ(rows[0].availability, Availability::inYes);
  EXPECT_EQ(rows[1].availability, Availability::out);
  EXPECT_EQ(rows[1].entry->jerseyNumber, 4);
  // Ann is not on the roster, so her row carries no entry.
  EXPECT_EQ(rows[0].entry, std::nullopt);
  EXPECT_EQ(rows[0].duesStatus, dues::DuesStatus::notSent);

  // The answers stay in the options, so the noReply results below come from the switch and not
  // from missing data.
  options.withAvailability = false;
  options.dues.emplace();
  // Only u2 gets a status, so u1 shows that a member missing from the dues map reads as notSent.
  options.dues->insertOrAssign("u2", dues::DuesStatus::late);
  rows = buildRosterRows(roster, members, options);
  EXPECT_EQ(rows[0].availability, Availability::noReply);
  EXPECT_EQ(rows[1].availability, Availability::noReply);
  EXPECT_EQ(rows[0].duesStatus, dues::DuesStatus::notSent);
  EXPECT_EQ(rows[1].duesStatus, dues::DuesStatus::late);
}

TEST(RosterRowsTest, ManagerOnlyMembersAreSkippedOnlyWhenAsked) {
  const std::vector<TeamMember> members{member("coach", "Coach"), member("u1", "Ann")};
  const std::vector<RosterEntry> roster{{.uid = "coach", .managerOnly = true}};
  // Without the option the manager-only coach stays in the rows.
  EXPECT_EQ(buildRosterRows(roster, members).size(), 2u);
  EXPECT_EQ(namesOf(buildRosterRows(roster, members, {.skipManagerOnly = true})), QStringList{"Ann"});
}

TEST(RosterRowsTest, SortingByAvailabilityKeepsTheNameOrderWithinEach) {
  const std::vector<TeamMember> members{member("u1", "Dee"), member("u2", "Cy"), member("u3", "Bo"),
                                        member("u4", "Al")};
  const auto rsvps = answers({{"u1", RsvpStatus::going}, {"u2", RsvpStatus::maybe}, {"u4", RsvpStatus::going}});
  std::vector<RosterRow> rows = buildRosterRows({}, members, {.rsvps = rsvps});
  // The rows start as Al, Bo, Cy, Dee. Al and Dee are both going, and only a stable sort is sure
  // to keep Al first; Bo never answered and goes last.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RosterRow& a, const RosterRow& b) { return compareByAvailability(a, b); });
  EXPECT_EQ(namesOf(rows), (QStringList{"Al", "Dee", "Cy", "Bo"}));
}

TEST(AttendanceRowsTest, BadgesAreTheNumberElseTheInitialElseAQuestionMark) {
  // One member for each badge case: a number, a lower-case initial, an empty name, and a first
  // character of two code units.
  const std::vector<TeamMember> members{member("u1", "Ann"), member("u2", "mia"), member("u3", ""),
                                        member("u4", "\U0001F600 Joy")};
  const std::vector<RosterEntry> roster{{.uid = "u1", .displayName = "Annie", .jerseyNumber = 7}};
  const auto rows = buildAttendanceRows(roster, members, answers({{"u2", RsvpStatus::maybe}}));
  ASSERT_EQ(rows.size(), 4u);
  // The roster's "Annie" replaces the member's "Ann", and u1 has no answer, hence noReply.
  EXPECT_EQ(rows[0], (AttendanceRow{"u1", "7", 7, "Annie", Availability::noReply}));
  EXPECT_EQ(rows[1].badge, QStringLiteral("M"));
  EXPECT_EQ(rows[1].availability, Availability::maybe);
  EXPECT_EQ(rows[2].badge, QStringLiteral("?"));
  // Taking one code unit here would leave half a surrogate pair.
  EXPECT_EQ(rows[3].badge, QStringLiteral("\U0001F600"));
}

TEST(AvailabilityLabelTest, FixedCapitalWords) {
  QStringList labels;
  // Walks the enum in declared order, so a new or moved value fails this test until the list is
  // updated.
  for (Availability availability : core::enumValues<Availability>()) labels << availabilityLabel(availability);
  EXPECT_EQ(labels, (QStringList{"IN", "MAYBE", "OUT", "NO REPLY"}));
}

}  // namespace
}  // namespace qv::schedule

// The member directory's entries, order, search and filter.
#include "features/leagues/models/directory_member.h"

#include <gtest/gtest.h>

namespace qv::leagues {
namespace {

using teams::TeamRole;

// Joins name and team so that two entries with the same name can be told apart when the order is
// checked.
std::vector<QString> namesOf(const std::vector<DirectoryMember>& members) {
  std::vector<QString> names;
  for (const DirectoryMember& member : members) names.push_back(member.name + u'@' + member.teamName);
  return names;
}

TEST(DirectoryMembers, OneEntryPerMembershipSortedByNameWithUnnamedUnderItsName) {
  // u1 is on two teams with its name in different case, u2 has no name and u4 has only blanks,
  // which covers both ways to become "Unnamed".
  const std::vector<DirectoryEntry> entries{
      {.uid = "u1", .displayName = QStringLiteral("zoe"), .teamName = "Otters", .role = TeamRole::player},
      {.uid = "u2", .displayName = std::nullopt, .teamName = "Otters", .role = TeamRole::player},
      {.uid = "u3", .displayName = QStringLiteral("Abe"), .teamName = "Otters", .role = TeamRole::coach},
      {.uid = "u1", .displayName = QStringLiteral("Zoe"), .teamName = "Herons", .role = TeamRole::captain},
      {.uid = "u4", .displayName = QStringLiteral("  "), .teamName = "Herons", .role = TeamRole::player},
      {.uid = "u5", .displayName = QStringLiteral("Tess"), .teamName = "Herons", .role = TeamRole::player}};
  const std::vector<DirectoryMember> members = directoryOf(entries, {{"u1", "zoe@example.com"}});
  // Lower-cased, the names run abe, tess, unnamed, unnamed, zoe, zoe. Within each equal pair the
  // Otters entry comes first because it does so in the input.
  EXPECT_EQ(namesOf(members), (std::vector<QString>{"Abe@Otters", "Tess@Herons", "Unnamed@Otters", "Unnamed@Herons",
                                                    "zoe@Otters", "Zoe@Herons"}));
  // The person on two teams carries the e-mail on both entries; others none.
  EXPECT_EQ(members[4].email, QStringLiteral("zoe@example.com"));
  EXPECT_EQ(members[5].email, QStringLiteral("zoe@example.com"));
  // The role belongs to the membership, not the person: u1 is a player with the Otters and a
  // captain with the Herons.
  EXPECT_EQ(members[5].role, TeamRole::captain);
  EXPECT_EQ(members[0].email, std::nullopt);
}

TEST(DirectoryMembers, ManagersAreTheStaffCaptainsIncluded) {
  for (const auto& [role, manager] : std::vector<std::pair<TeamRole, bool>>{
           {TeamRole::admin, true}, {TeamRole::coach, true}, {TeamRole::captain, true}, {TeamRole::player, false}}) {
    const DirectoryMember member{.name = "A", .role = role};
    EXPECT_TRUE(matchesMemberFilter(member, OrgMemberFilter::all));
    // The two filters are opposites, so every role here passes exactly one of them.
    EXPECT_EQ(matchesMemberFilter(member, OrgMemberFilter::managers), manager) << int(role);
    EXPECT_EQ(matchesMemberFilter(member, OrgMemberFilter::players), !manager) << int(role);
  }
  EXPECT_EQ(memberRoleLabel(TeamRole::captain), "CAPTAIN");
  EXPECT_EQ(memberFilterLabel(OrgMemberFilter::managers), "Managers");
}

TEST(DirectoryMembers, SearchFindsNameTeamOrAddressInAnyCase) {
  const DirectoryMember ada{.name = "Ada Lovelace", .teamName = "Harbor Hawks", .email = QStringLiteral("ADA@x.org")};
  const DirectoryMember anon{.name = "Unnamed", .teamName = "Otters"};
  // The first two searches are blank and match anyone. "hawks" is found only in the team name, and
  // "ada@x" only in the e-mail, whose stored capitals must not matter.
  for (const char* search : {"", "  ", "ada", "LOVE", "hawks", "ada@x"})
    EXPECT_TRUE(matchesMemberSearch(ada, search)) << search;
  EXPECT_FALSE(matchesMemberSearch(ada, "otters"));
  // Neither the name nor the team holds an @, so a match could come only from the missing e-mail.
  EXPECT_FALSE(matchesMemberSearch(anon, "@")) << "no address counts as empty";
}

}  // namespace
}  // namespace qv::leagues

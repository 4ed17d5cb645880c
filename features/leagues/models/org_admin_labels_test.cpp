// How pending invites and activity log entries read.
#include <gtest/gtest.h>

#include "features/leagues/models/org_audit_labels.h"
#include "features/leagues/models/org_invite_labels.h"

namespace qv::leagues {
namespace {

// Times are kept in microseconds, so this is 3,600,000,000 and needs a 64-bit type.
constexpr std::int64_t kHour = std::int64_t{3600} * 1'000'000;
// A fixed now keeps the day counts below independent of the clock.
const core::DateTime kNow = core::DateTime::fromMicrosecondsSinceEpoch(std::int64_t{1'800'000'000} * 1'000'000);
// Fractions are allowed and negative values lie in the past: -1.5 is ninety minutes ago.
core::DateTime hoursFromNow(double hours) {
  return core::DateTime::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() + std::int64_t(hours * kHour));
}

// Takes the age as a positive number of hours and negates it; without a second argument the invite
// has no expiry.
OrgPendingInvite inviteSent(double hoursAgo, std::optional<double> expiresInHours = std::nullopt) {
  OrgPendingInvite invite{.code = "ABCD2345", .kind = OrgInviteKind::admin, .createdAt = hoursFromNow(-hoursAgo)};
  if (expiresInHours) invite.expiresAt = hoursFromNow(*expiresInHours);
  return invite;
}

TEST(InviteLabelsTest, SentAndExpiryCountWholeDaysTowardZero) {
  // Part days are dropped on both sides. Sent 47 hours ago is 1 day and 49 hours is 2; 30 hours
  // left is 1 day, 20 is today and 73 is 3 days. The value -1.0 / 3600 is about one second past
  // expiry, which already reads as expired, not as today.
  const struct {
    double sentHoursAgo;
    std::optional<double> expiresIn;
    const char* sent;
    std::optional<QString> expiry;
  } cases[] = {
      {23, std::nullopt, "today", std::nullopt}, {47, 30, "1 day ago", "Expires in 1 day"},
      {49, 20, "2 days ago", "Expires today"},   {1, -1.0 / 3600, "today", "Expired"},
      {1, 73, "today", "Expires in 3 days"},
  };
  for (const auto& c : cases) {
    const OrgPendingInvite invite = inviteSent(c.sentHoursAgo, c.expiresIn);
    EXPECT_EQ(inviteSentLabel(invite, kNow), c.sent) << c.sentHoursAgo;
    EXPECT_EQ(inviteExpiryLabel(invite, kNow), c.expiry) << c.sentHoursAgo;
  }
  EXPECT_FALSE(isInviteExpired(inviteSent(1), kNow)) << "no expiry never expires";
}

TEST(InviteLabelsTest, ExpiredInvitesSortLastAndEachGroupNewestFirst) {
  // The expired invite was created most recently of the three, so a sort by time alone would put
  // it first.
  OrgPendingInvite oldOpen = inviteSent(50, 100), newOpen = inviteSent(2, 100), expired = inviteSent(1, -1);
  oldOpen.code = "OLD";
  newOpen.code = "NEW";
  expired.code = "GONE";
  newOpen.lastSentAt = hoursFromNow(-1.5);
  // The expired invite is also passed in first, so leaving the input order untouched would fail
  // the checks below.
  const std::vector<OrgPendingInvite> sorted = sortedInvites({expired, oldOpen, newOpen}, kNow);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].code, "NEW");
  EXPECT_EQ(sorted[1].code, "OLD");
  EXPECT_EQ(sorted[2].code, "GONE");
}

TEST(InviteLabelsTest, KindRecipientAndResendFollowTheKind) {
  OrgPendingInvite captain = inviteSent(1);
  captain.kind = OrgInviteKind::captain;
  // With no team name yet, the label falls back to a general one.
  EXPECT_EQ(inviteKindLabel(captain), "Team captain");
  captain.teamName = "Otters";
  EXPECT_EQ(inviteKindLabel(captain), "Otters captain");
  EXPECT_EQ(inviteRecipient(captain), "Shareable code");
  // Without an email there is nowhere to resend to; adding one below is enough for a captain
  // invite.
  EXPECT_FALSE(canResendInvite(captain));
  captain.email = "cap@example.com";
  EXPECT_TRUE(canResendInvite(captain));

  OrgPendingInvite team = inviteSent(1);
  team.kind = OrgInviteKind::team;
  // The address is set on purpose: it shows that the kind rules out resending even when an email
  // is present.
  team.email = "x@example.com";
  EXPECT_EQ(inviteKindLabel(team), "League invite code");
  EXPECT_FALSE(canResendInvite(team)) << "league codes are shared by link";
  team.email.reset();
  EXPECT_EQ(inviteRecipient(team), "Any team manager with the link");
}

TEST(ActivitySearchTest, MatchesNamesAndLabelsAsTyped) {
  // Neither person's name contains "admin" in the first two entries, so they can match only
  // through the label of their action.
  const OrgAuditEntry invited{.actorName = "Ada", .action = OrgAuditAction::invitedAdmin};
  const OrgAuditEntry removed{.actorName = "Bob", .action = OrgAuditAction::removedAdmin, .targetName = "Cy"};
  const OrgAuditEntry transferred{
      .actorName = "Ada", .action = OrgAuditAction::transferredOwnership, .targetName = "Bob"};
  // It shares its action with the entry above, which must not match, so only the actor's name can
  // account for the hit.
  const OrgAuditEntry byAdminNamed{.actorName = "Admin Dee", .action = OrgAuditAction::transferredOwnership};
  for (const QString search : {"admin", "ADMIN"}) {
    EXPECT_TRUE(matchesActivitySearch(invited, search));
    EXPECT_TRUE(matchesActivitySearch(removed, search));
    EXPECT_FALSE(matchesActivitySearch(transferred, search));
    EXPECT_TRUE(matchesActivitySearch(byAdminNamed, search));
  }
  // A search of nothing but spaces filters nothing out.
  EXPECT_TRUE(matchesActivitySearch(transferred, "   "));
  EXPECT_FALSE(matchesActivitySearch(removed, " cy")) << "a leading space is part of the text";
  // The search is not trimmed, yet this one matches, because the text searched has a space before
  // that word.
  EXPECT_TRUE(matchesActivitySearch(invited, " admin"));
}

TEST(ActivitySearchTest, AnUnknownActionReadsAsActivity) {
  // An action of unknown kind still gets a neutral label, so its log entry is not left blank.
  EXPECT_EQ(auditActionLabel(OrgAuditAction::unknown), "Activity");
  EXPECT_EQ(auditActionLabel(OrgAuditAction::archivedOrganization), "Archived league");
  EXPECT_TRUE(isDangerAuditAction(OrgAuditAction::unlinkedTeam));
  EXPECT_FALSE(isDangerAuditAction(OrgAuditAction::invitedAdmin));
}

}  // namespace
}  // namespace qv::leagues

// The e-mail check, the invite links and share message, and the texts of a
// pending invite's meta line.
#include <gtest/gtest.h>

#include "config/build_settings.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/invite_texts.h"
#include "features/teams/state/team_role_offers.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

// The valid rows cover outer white space, which is trimmed, and a dot before the "@". Each other
// row breaks one part of the pattern: no dot after the "@", inner white space, an empty side, a
// second "@", or nothing after or before the dot.
TEST(InviteEmailCheck, NeedsTextAroundOneAtSignAndADotAfterIt) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"sam@example.com", true},
      {"  sam@example.com \t", true},
      {"sam.lee@example.co", true},
      {"sam@example", false},
      {"sam lee@example.com", false},
      {"@example.com", false},
      {"sam@@example.com", false},
      {"sam@ex@ample.com", false},
      {"sam@example.", false},
      {"sam@.com", false},
      {"", false},
  };
  // The streamed text names the failing row, as all rows share this one expectation.
  for (const auto& c : cases) EXPECT_EQ(isValidEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// Taken from the build settings, so the expected links follow whichever host is configured.
const QString kHost = QString::fromUtf8(build::kWebAppHost);

TEST(InviteLinks, TheShareMessageEndsWithTheJoinLinkAndNamesTheCodeTwice) {
  EXPECT_EQ(joinLinkFor("AB12CD34"), "https://" + kHost + "/join?code=AB12CD34");
  const QString text = inviteShareText("AB12CD34", "Rovers");
  EXPECT_EQ(text, "Join Rovers on Quorvale! Tap the link to sign up, or enter code AB12CD34 in the app: https://" +
                      kHost + "/join?code=AB12CD34");
  // Once as the code to type and once inside the link's query.
  EXPECT_EQ(text.count("AB12CD34"), 2);
  EXPECT_EQ(inviteShareSubject("Rovers"), "Join Rovers on Quorvale");
}

TEST(InviteLinks, CodesAreQueryEncodedInLinksAndTheJoinLocation) {
  EXPECT_EQ(joinLocationFor("AB12CD34"), "/join?code=AB12CD34");
  // The "&", "=", "/" and space all stay inside the code's value, so a crafted code cannot add a
  // redirect parameter of its own.
  EXPECT_EQ(joinLocationFor("a&redirect=//x y"), "/join?code=a%26redirect%3D%2F%2Fx%20y");
  // Left bare, the "#" would begin the fragment and cut the code to "a".
  EXPECT_EQ(joinLinkFor("a#b"), "https://" + kHost + "/join?code=a%23b");
}

// The lists are compared in order as well as content, and coach comes before admin in the admin's
// list.
TEST(InviteRoles, EachRoleOffersItsOwnAndTheLowerOnes) {
  EXPECT_EQ(inviteRolesFor(TeamRole::admin),
            (QList<TeamRole>{TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player}));
  EXPECT_EQ(inviteRolesFor(TeamRole::coach), (QList<TeamRole>{TeamRole::coach, TeamRole::captain, TeamRole::player}));
  EXPECT_EQ(inviteRolesFor(TeamRole::captain), (QList<TeamRole>{TeamRole::captain, TeamRole::player}));
  EXPECT_EQ(inviteRolesFor(TeamRole::player), QList<TeamRole>{});
  // The two functions differ without a role: the list still holds player, while mayOfferRole
  // refuses even that.
  EXPECT_EQ(inviteRolesFor(std::nullopt), QList<TeamRole>{TeamRole::player});
  EXPECT_FALSE(mayOfferRole(std::nullopt, TeamRole::player));
  EXPECT_FALSE(mayOfferRole(TeamRole::captain, TeamRole::coach));
  EXPECT_TRUE(mayOfferRole(TeamRole::captain, TeamRole::captain));
}

// A fixed local noon keeps the day counts and the printed dates independent of when the test runs.
class InviteTextsTest : public ::testing::Test {
 protected:
  const core::DateTime now = core::DateTime::local(2026, 3, 7, 12, 0);
  static constexpr std::int64_t kHour = std::int64_t(3600) * 1'000'000;
};

TEST_F(InviteTextsTest, ACodeCreatedTodayShowsItsUsesLeft) {
  const TeamPendingInvite code{.code = "AB12CD34",
                               .role = TeamRole::captain,
                               .createdAt = now.addMicroseconds(-3 * kHour),
                               .expiresAt = now.addDays(14),
                               .maxUses = 50,
                               .useCount = 3};
  // March 7 plus 14 days is March 21, and 50 uses less 3 leave 47.
  EXPECT_EQ(inviteMetaLine(code, now), "Captain · Created today · Expires Mar 21 · 47 of 50 uses left");
  TeamPendingInvite overused = code;
  // More uses than allowed stop at 0, and a missing count leaves the full 50.
  overused.useCount = 60;
  EXPECT_EQ(inviteUsesLeftText(overused), "0 of 50 uses left");
  overused.useCount.reset();
  EXPECT_EQ(inviteUsesLeftText(overused), "50 of 50 uses left");
}

TEST_F(InviteTextsTest, DaysSinceSendingCountWholeDaysAndTheFutureIsToday) {
  // The createdAt of nine days ago has no effect until lastSentAt is cleared further down.
  TeamPendingInvite mailed{.code = "X", .email = "sam@example.com", .createdAt = now.addDays(-9)};
  mailed.lastSentAt = now.addMicroseconds(-24 * kHour);
  EXPECT_EQ(inviteSentText(mailed, now), "Sent 1 day ago");
  // Hours are cut to whole days: 24 and 47 both make one day, 48 makes two.
  mailed.lastSentAt = now.addMicroseconds(-47 * kHour);
  EXPECT_EQ(inviteSentText(mailed, now), "Sent 1 day ago");
  mailed.lastSentAt = now.addMicroseconds(-48 * kHour);
  EXPECT_EQ(inviteSentText(mailed, now), "Sent 2 days ago");
  // Five hours ahead is less than a day, so the division gives 0.
  mailed.lastSentAt = now.addMicroseconds(5 * kHour);
  EXPECT_EQ(inviteSentText(mailed, now), "Sent today");
  mailed.lastSentAt.reset();
  EXPECT_EQ(inviteSentText(mailed, now), "Sent 9 days ago");
  mailed.createdAt.reset();
  EXPECT_EQ(inviteSentText(mailed, now), std::nullopt);
  // With both times gone, no expiry and an address set, only the role label is left; the invite
  // was built without a role, so this is the default one.
  EXPECT_EQ(inviteMetaLine(mailed, now), "Player");
  // The use limit is set here, yet a mailed invite shows no uses.
  EXPECT_EQ(inviteUsesLeftText(TeamPendingInvite{.code = "X", .email = "a@b.co", .maxUses = 1}), std::nullopt);
}

TEST_F(InviteTextsTest, AnInviteExpiresAtItsExpiryInstant) {
  // Expiry equal to now is the boundary and already counts as expired; one microsecond later does
  // not.
  TeamPendingInvite invite{.code = "X", .expiresAt = now};
  EXPECT_TRUE(isInviteExpired(invite, now));
  EXPECT_EQ(inviteExpiryText(invite, now), "Expired");
  invite.expiresAt = now.addMicroseconds(1);
  EXPECT_FALSE(isInviteExpired(invite, now));
  invite.expiresAt.reset();
  EXPECT_FALSE(isInviteExpired(invite, now));
  EXPECT_EQ(inviteExpiryText(invite, now), std::nullopt);
}

}  // namespace
}  // namespace qv::teams

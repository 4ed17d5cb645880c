// A new user's way onto a team, end to end over the backend on the real
// screens: an admin invites by e-mail, the mail leaves through the outbox,
// a second account joins with the mailed code and is on the team's members.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/invites/invite_code_card.h"
#include "features/teams/views/invites/invite_screen.h"
#include "features/teams/views/join/invite_code_input.h"
#include "features/teams/views/join/join_confirm_view.h"
#include "features/teams/views/join/join_team_screen.h"
#include "features/teams/views/members/membership_fixture.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

using testing::labelledRoute;

// Each step of the test leans on the one before: the code read from the card is matched to the
// mail and then typed by the second account, whose uid is looked up in the team at the end.
class NewMemberFlowTest : public testing::MembershipScreenTest {};

TEST_F(NewMemberFlowTest, AnEmailedCodeBringsASecondAccountOntoTheTeam) {
  joinTeamAs("ada", "admin");
  startRouter({labelledRoute("/teams", "teams"),
               {.path = "/teams/:teamId/invite", .name = "invite", .builder = invitePage()},
               {.path = "/join", .name = "join", .builder = joinTeamPage({})},
               labelledRoute("/teams/:teamId/onboarding", "team-onboarding"),
               labelledRoute("/teams/:teamId/roster", "roster")});
  go("/teams");
  push("/teams/t1/invite");
  auto* invite = shown<InviteScreen>();
  QTest::keyClicks(invite->emailField()->lineEdit(), "newbie@example.com");
  tap(invite->sheet()->submitButton());
  // Read from the card while the admin's screen is still up, since signing in as someone else and
  // going to the join page follow.
  const QString code = invite->codeCard()->code();

  const QStringList mails = inviteMailsTo("newbie@example.com");
  // An assert, since the next line indexes the first mail and an empty list has none.
  ASSERT_EQ(mails.size(), 1);
  EXPECT_TRUE(mails[0].contains(code));

  // The uid is kept because the members are matched by it at the end, not by a name.
  const QString newbie = signInWithTeams("newbie");
  go("/join");
  auto* join = shown<JoinTeamScreen>();
  // Typed in lower case, so the join has to work whatever the case of the letters.
  QTest::keyClicks(join->codeInput()->lineEdit(), code.toLower());
  harness.settle();
  ASSERT_NE(join->confirmView(), nullptr);
  tap(join->confirmView()->mainButton());
  EXPECT_EQ(location(), "/teams/t1/onboarding");

  harness.signIn("ada");
  // Listening keeps the members provider in use while the settle lets its first value arrive; a
  // read straight away could still find no value.
  const auto listened = harness.container().listen(teamMembersProvider("t1"), [](const auto*, const auto&) {});
  harness.settle();
  const auto value = listened.read();
  ASSERT_NE(value.value(), nullptr);
  const std::vector<TeamMember> members = *value.value();
  const auto joined =
      std::find_if(members.begin(), members.end(), [&](const TeamMember& m) { return m.uid == newbie; });
  // Stops here when the uid is not among the members, as the end iterator must not be dereferenced
  // below.
  ASSERT_NE(joined, members.end());
  // No role was picked in the invite sheet, so this is the role an untouched invite gives.
  EXPECT_EQ(joined->role, TeamRole::player);
}

}  // namespace
}  // namespace qv::teams

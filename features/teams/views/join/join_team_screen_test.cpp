// Joining a team on the real screen against the database and backend: the
// code input, the lookup's outcomes, a signed-out visitor's way through
// sign-in with the join location kept, and the join itself.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/empty_state_card.h"
#include "features/teams/views/join/invite_code_input.h"
#include "features/teams/views/join/join_confirm_view.h"
#include "features/teams/views/join/join_team_screen.h"
#include "features/teams/views/members/membership_fixture.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

using testing::labelledRoute;

// Seeds one team with three invites and records what the screen does with the kept join location.
// A test signs in or stays signed out, calls open(), drives the widgets, and then checks the
// location, the stored data or `pending`.
class JoinTeamScreenTest : public testing::MembershipScreenTest {
 protected:
  JoinTeamScreenTest() {
    seed.team("t9",
              {{"name", "Harbour Comets"}, {"sport", "hockey"}, {"jersey", docdb::Map{{"accentHex", "#E8A33D"}}}});
    seed.member("t9", "boss", "admin");
    // One open invite, one addressed to Sam and one already expired. The codes use characters from
    // the invite alphabet, so they pass the input's filter when typed.
    invite("ABCD2345", std::nullopt, 14);
    invite("MAXL2345", QString("sam@example.com"), 14);
    invite("XLDC2345", std::nullopt, -1);
  }
  // The invite's document id is its code. An address makes it single use, otherwise it allows 50.
  // With daysLeft at -1 the expiry falls a day before the seed's present.
  void invite(const QString& code, std::optional<QString> email, int daysLeft) {
    docdb::Map data{{"code", code},
                    {"role", "player"},
                    {"createdBy", "boss"},
                    {"createdAt", testing::stamp(seed.now().addDays(-1))},
                    {"expiresAt", testing::stamp(seed.now().addDays(daysLeft))},
                    {"maxUses", email ? 1 : 50},
                    {"useCount", 0},
                    {"claimed", false}};
    // Without an address the field is left out altogether rather than stored as null.
    if (email) data.insert_or_assign("email", *email);
    seed.set("teams/t9/pendingInvites/" + code, std::move(data));
  }
  void open(const QString& location) {
    // The hooks write to `pending` instead of real storage; the "<cleared>" marker tells a clear
    // apart from a hook that was not called.
    PendingInviteHooks hooks{.save = [this](platform::state::Container&, const QString& saved) { pending = saved; },
                             .clear = [this](platform::state::Container&) { pending = QString("<cleared>"); }};
    startRouter({labelledRoute("/teams", "teams"),
                 {.path = "/join", .name = "join", .builder = joinTeamPage(hooks)},
                 labelledRoute("/login", "login"),
                 labelledRoute("/register", "register"),
                 labelledRoute("/teams/:teamId/onboarding", "team-onboarding"),
                 labelledRoute("/teams/:teamId/hq", "teamHq"),
                 labelledRoute("/leagues/join", "join-league-team")});
    // The join page is pushed over "/teams", so going back has a page to pop to.
    go("/teams");
    push(location);
  }
  JoinTeamScreen* screen() const { return shown<JoinTeamScreen>(); }
  // Keys arrive one at a time, as from a person, so the eighth can start the lookup. After
  // settling, codeInput() may be null because the body has changed.
  void typeCode(const QString& text) {
    QTest::keyClicks(screen()->codeInput()->lineEdit(), text);
    harness.settle();
  }
  // The placeholder text makes a missing card a readable mismatch instead of a null dereference.
  QString problemTitle() const {
    return screen()->problemCard() ? screen()->problemCard()->title()->text() : QString("<no card>");
  }

  QString pending;
};

// The field grows as the filter allows: "ab-c" loses its hyphen and becomes ABC, all six of
// "IO01io" are dropped, "d234" brings it to seven, and "5" makes the eight that start the lookup.
TEST_F(JoinTeamScreenTest, TheCodeInputRaisesLettersDropsLookAlikesAndLooksUpAtTheEighth) {
  signInWithTeams("ada");
  open("/join");
  ASSERT_NE(screen()->codeInput(), nullptr);
  typeCode("ab-c");
  EXPECT_EQ(screen()->codeInput()->text(), "ABC");
  typeCode("IO01io");
  EXPECT_EQ(screen()->codeInput()->text(), "ABC");
  typeCode("d234");
  EXPECT_EQ(screen()->code(), std::nullopt) << "seven characters wait";
  typeCode("5");
  EXPECT_EQ(screen()->code(), "ABCD2345");
  ASSERT_NE(screen()->confirmView(), nullptr);
  EXPECT_EQ(screen()->confirmView()->lines().mid(0, 2),
            (QStringList{"You're invited", "Joining adds the schedule, chat, and dues to your account."}));
}

// The caret a person sees stands in the box the next character goes to;
// nothing is drawn beside the boxes (the line edit's own caret, at the end
// of its invisible text, is not).
TEST_F(JoinTeamScreenTest, TheCaretStandsInTheNextBoxAndNowhereElse) {
  signInWithTeams("ada");
  open("/join");
  InviteCodeInput* input = screen()->codeInput();
  ASSERT_NE(input, nullptr);
  platform::testing::typeInto(input->lineEdit(), "AB");
  QImage painted(input->size(), QImage::Format_ARGB32);
  // Magenta marks what was not painted. Rendering with DrawChildren alone leaves out the window
  // background, so a pixel beside the boxes changes colour just when something draws there.
  painted.fill(Qt::magenta);
  input->render(&painted, {}, {}, QWidget::DrawChildren);
  const double box = input->boxWidth();
  // Eight boxes with seven gaps of 8, centred. At a width of 500 the box is capped at 44, so the
  // row is 8 * 44 + 56 = 408 wide and starts at 46.
  const double left = (input->width() - (8 * box + 7 * 8)) / 2;
  const QRgb accent = core::pavThemeOf(input).accent.rgb();
  std::vector<int> caretColumns;
  int besideTheBoxes = 0;
  for (int x = 0; x < painted.width(); ++x) {
    for (int y = 4; y < painted.height() - 4; ++y) {
      const QRgb pixel = painted.pixel(x, y);
      // This count comes before the accent check, whose break ends the column, so an accent pixel
      // beside the boxes is counted too.
      if (x < int(left) && pixel != QColor(Qt::magenta).rgb()) ++besideTheBoxes;
      if (pixel == accent) {
        caretColumns.push_back(x);
        break;
      }
    }
  }
  EXPECT_EQ(besideTheBoxes, 0);
  // With no accent pixel at all the loop below would pass without checking anything.
  ASSERT_FALSE(caretColumns.empty());
  // Two characters are typed, so the next one goes to the third box, two steps of box plus gap
  // from the left: 46 + 2 * 52 = 150 at a width of 500.
  const double third = left + 2 * (box + 8);
  for (const int x : caretColumns) {
    EXPECT_GE(x, int(third));
    EXPECT_LE(x, int(third + box));
  }
}

// Covers the button's path: an empty field starts nothing, while ABC, too short to complete by
// itself, is looked up and fails since no such invite is seeded. Trying again must bring back an
// empty field.
TEST_F(JoinTeamScreenTest, JoinTeamLooksUpWhatWasTypedEvenShort) {
  signInWithTeams("ada");
  open("/join?code=");
  ASSERT_NE(screen()->codeInput(), nullptr) << "an empty code shows the entry";
  tap(screen()->enterButton());
  EXPECT_EQ(screen()->code(), std::nullopt) << "nothing typed, nothing looked up";
  typeCode("ABC");
  tap(screen()->enterButton());
  EXPECT_EQ(screen()->code(), "ABC");
  EXPECT_EQ(problemTitle(), "That code doesn't work.");
  tap(screen()->tryAgainButton());
  ASSERT_NE(screen()->codeInput(), nullptr);
  EXPECT_EQ(screen()->codeInput()->text(), "");
}

TEST_F(JoinTeamScreenTest, ALinkIsLookedUpAsItCarriesTheCodeAndAnExpiredOneSaysSo) {
  signInWithTeams("ada");
  // A code from a link does not pass through the input's formatter, so code() keeps its lower
  // case, and the lookup still has to find ABCD2345.
  open("/join?code=abcd2345");
  EXPECT_EQ(screen()->code(), "abcd2345");
  EXPECT_NE(screen()->confirmView(), nullptr);
  // Looking up another code while a confirmation is on show must replace that body with the
  // problem card.
  screen()->lookUp("XLDC2345");
  harness.settle();
  EXPECT_EQ(problemTitle(), "That invite is no longer valid.");
}

// A league's team code typed here leads on to the league's join page, where
// the user picks a team they manage; an expired one says so as the league's
// page would.
TEST_F(JoinTeamScreenTest, ALeaguesTeamCodeLeadsOnToTheLeaguesJoinPage) {
  seed.set("organizations/o1",
           {{"name", "Metro League"}, {"createdBy", "boss"}, {"createdAt", testing::stamp(seed.now())}});
  // A league code takes two documents: the invite under its organization, and an entry under the
  // code itself that points to it.
  const auto leagueCode = [&](const QString& id, const QString& code, int daysLeft) {
    seed.set("organizations/o1/pendingInvites/" + id, {{"code", code},
                                                       {"kind", "team"},
                                                       {"createdBy", "boss"},
                                                       {"createdAt", testing::stamp(seed.now())},
                                                       {"expiresAt", testing::stamp(seed.now().addDays(daysLeft))}});
    seed.set("orgInviteCodes/" + code, {{"orgId", "o1"}, {"inviteId", id}});
  };
  leagueCode("i1", "LGTM2345", 14);
  leagueCode("i2", "LGXP2345", -1);
  signInWithTeams("ada");
  open("/join");
  // Typed in lower case, the code is raised by the input before it is looked up.
  platform::testing::typeInto(screen()->codeInput()->lineEdit(), "lgxp2345");
  harness.settle();
  EXPECT_EQ(problemTitle(), "That league invite is no longer valid.");
  platform::testing::click(screen()->tryAgainButton());
  harness.settle();

  platform::testing::typeInto(screen()->codeInput()->lineEdit(), "LGTM2345");
  harness.settle();
  ASSERT_NE(screen()->leagueCard(), nullptr);
  EXPECT_EQ(screen()->leagueCard()->title()->text(), "Bring your team into Metro League");
  platform::testing::click(screen()->leagueContinueButton());
  harness.settle();
  EXPECT_EQ(location(), "/leagues/join?code=LGTM2345");
}

TEST_F(JoinTeamScreenTest, TheTeamsAvatarWearsItsJerseyAccentAsOnMyTeams) {
  signInWithTeams("ada");
  open("/join?code=ABCD2345");
  ASSERT_NE(screen()->confirmView(), nullptr);
  const auto* avatar = screen()->confirmView()->findChild<core::ui::InitialsAvatar*>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->background(), QColor("#E8A33D"));
  // Checks that the two colours differ, so the match above cannot come from the name's hash.
  EXPECT_NE(avatar->background(), core::ui::accentFor("Harbour Comets")) << "not the colour hashed from the name";
}

// Nobody signs in here, so the page offers its two sign-in routes, and the third line appears
// because this invite has an address.
TEST_F(JoinTeamScreenTest, ASignedOutVisitorKeepsTheJoinLocationThroughSignIn) {
  open("/join?code=MAXL2345");
  JoinConfirmView* confirm = screen()->confirmView();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->lines(),
            (QStringList{"You're invited", "Create an account or log in, and this code will still be waiting.",
                         "This invite is for sam@example.com - use that email to sign up or log in."}));
  tap(confirm->logInButton());
  EXPECT_EQ(pending, "/join?code=MAXL2345");
  // The whole join location travels as one query value, so its slash, question mark and equals
  // sign are escaped as %2F, %3F and %3D.
  EXPECT_EQ(location(), "/login?redirect=%2Fjoin%3Fcode%3DMAXL2345");

  // Starts again from a new join page; the earlier `confirm` pointer is not used past this point,
  // and the view is fetched afresh through screen().
  go("/teams");
  push("/join?code=MAXL2345");
  tap(screen()->confirmView()->mainButton());
  EXPECT_EQ(location(), "/register?redirect=%2Fjoin%3Fcode%3DMAXL2345");
  go("/teams");
  push("/join?code=MAXL2345");
  // backButton() returns a plain QWidget, while tap() is given a Pressable, hence the cast.
  tap(static_cast<core::ui::Pressable*>(screen()->backButton()));
  EXPECT_EQ(pending, "<cleared>");
  EXPECT_EQ(location(), "/teams");
}

// Follows one tap through to its effects: the role from the invite is stored, the team is added to
// the user's list, the kept location is cleared and one analytics event is sent.
TEST_F(JoinTeamScreenTest, ANewMemberGoesOnToTheProfileAndTheInviteIsUsed) {
  const QString uid = signInWithTeams("sam");
  open("/join?code=MAXL2345");
  EXPECT_EQ(screen()->confirmView()->lines().last(),
            "This invite is for sam@example.com. You're signed in as sam@example.com.");
  tap(screen()->confirmView()->mainButton());
  EXPECT_EQ(location(), "/teams/t9/onboarding");
  EXPECT_EQ(storedRoleOn("t9", uid), "player");
  EXPECT_EQ(seed.get("users/" + uid).get("teamIds")->toArray(), docdb::Array{"t9"});
  EXPECT_EQ(pending, "<cleared>");
  EXPECT_EQ(analyticsEvents(), QStringList{"join_team"});
}

// The invite would grant "player", so the role still being "captain" and the use count still 0
// show that redeeming changed nothing for someone who already belongs.
TEST_F(JoinTeamScreenTest, AnExistingMemberIsSentToTeamHq) {
  const QString uid = signInWithTeams("ada", {"t9"});
  seed.member("t9", uid, "captain");
  open("/join?code=ABCD2345");
  tap(screen()->confirmView()->mainButton());
  EXPECT_EQ(location(), "/teams/t9/hq");
  EXPECT_EQ(storedRoleOn("t9", uid), "captain");
  EXPECT_EQ(seed.get("teams/t9/pendingInvites/ABCD2345").get("useCount")->toInteger(), 0);
}

TEST_F(JoinTeamScreenTest, AFailedJoinStaysWithTheErrorShownAndTheLocationKept) {
  signInWithTeams("ada");
  open("/join?code=ABCD2345");
  // Opening the page does not save a location, so one is set by hand to show that a failed join
  // leaves it alone.
  pending = "/join?code=ABCD2345";
  // The invite is removed after the lookup has already shown the team, so the failure comes from
  // the join itself.
  seed.remove("teams/t9/pendingInvites/ABCD2345");
  tap(screen()->confirmView()->mainButton());
  EXPECT_EQ(location(), "/join?code=ABCD2345");
  EXPECT_FALSE(snackbar().isEmpty());
  EXPECT_EQ(pending, "/join?code=ABCD2345");
  // Once the join is no longer loading, render() gives the button back its label and action, so it
  // can be tapped again.
  EXPECT_EQ(screen()->confirmView()->mainButton()->label(), "Join team");
  EXPECT_TRUE(screen()->confirmView()->mainButton()->hasAction());
}

}  // namespace
}  // namespace qv::teams

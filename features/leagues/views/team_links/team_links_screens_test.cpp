// Bringing teams into a league on the real screens through the access
// rules: joining with a league team code, the link-a-team sheets from the
// dashboard, and moving one's teams into a new league.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "features/leagues/views/team_links/bring_team_into_league_view.h"
#include "features/leagues/views/team_links/join_league_team_screen.h"
#include "features/leagues/views/team_links/league_team_invite_card.h"
#include "features/leagues/views/team_links/link_team_sheet.h"
#include "features/leagues/views/team_links/move_teams_screen.h"
#include "features/teams/views/common/sport_picker.h"
#include "platform/functions/functions.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;
namespace ui = core::ui;
using teams::testing::labelledRoute;

// Gathers the text of each ThemedText below the widget. isVisibleTo() asks about visibility
// relative to that widget, so hidden parts are skipped even if the window itself isn't on screen.
QStringList teamLinkTexts(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

class TeamLinksScreensTest : public testing::LeagueScreenTest {
 protected:
  // A league team code of Metro, made by its owner; dee signed in after.
  QString metroCode() {
    // Signs in twice, and the second sign-in is the one that lasts: tests that call this go on as
    // dee. It also sets the dee uid, so it must run before teamsOf(dee, ...).
    harness.signIn("alan");
    const QVariantMap made =
        harness.await(harness.functions().httpsCallable("createLeagueTeamInvite").call({{"orgId", "o1"}}));
    dee = harness.signIn("dee");
    return made.value("code").toString();
  }
  // `uid`'s teams: each name with the role on it and its league, if any.
  void teamsOf(const QString& uid, std::vector<std::tuple<QString, const char*, std::optional<QString>>> teams,
               docdb::Array orgIds = {}) {
    docdb::Array ids;
    for (const auto& [name, role, orgId] : teams) {
      // Ids are the name with a prefix and keep its case: "hawks" becomes "t_hawks", the id the
      // tests look for.
      const QString id = "t_" + name;
      docdb::Map extra{{"name", name}};
      if (orgId) extra.insert_or_assign("orgId", *orgId);
      leagues.team(id, std::move(extra));
      // Membership is written on both sides, as a member with a role on the team and as an id in
      // the user's teamIds below.
      leagues.member(id, uid, role);
      ids.push_back(id);
    }
    leagues.user(uid, {{"displayName", uid}, {"teamIds", ids}, {"orgIds", std::move(orgIds)}});
    harness.settle();
  }
  void openJoin(const QString& location) {
    // The hooks record into `pending` instead of storing anything. The "<cleared>" marker tells a
    // clear call apart from no call.
    teams::PendingInviteHooks hooks{
        .save = [this](platform::state::Container&, const QString& saved) { pending = saved; },
        .clear = [this](platform::state::Container&) { pending = QStringLiteral("<cleared>"); }};
    startRouter({labelledRoute("/teams", "teams"),
                 {.path = "/leagues/join", .name = "join-league-team", .builder = joinLeagueTeamPage(hooks)},
                 labelledRoute("/login", "login"),
                 labelledRoute("/register", "register"),
                 labelledRoute("/teams/:teamId/hq", "teamHq")});
    // The teams page goes underneath first, so that going back from the pushed join page has
    // somewhere to land.
    go("/teams");
    push(location);
  }
  void click(QWidget* widget) {
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    // Lets the work the click started run before the caller checks anything, so most tests need no
    // settle of their own.
    harness.settle();
  }
  template <class W>
  W* named(const QString& name) const {
    return page()->findChild<W*>(name);
  }
  ManagedTeamChoiceRow* choiceRow(const QString& teamId) const {
    for (auto* row : page()->findChildren<ManagedTeamChoiceRow*>()) {
      if (row->property("teamId").toString() == teamId) return row;
    }
    return nullptr;
  }
  QStringList choiceOrder() const {
    QStringList ids;
    // findChildren() lists siblings in the order they were added, which is what lets this stand
    // for the order on screen.
    for (auto* row : page()->findChildren<ManagedTeamChoiceRow*>()) ids << row->property("teamId").toString();
    return ids;
  }
  QString orgIdOf(const QString& teamId) {
    const docdb::DocumentSnapshot team = leagues.get("teams/" + teamId);
    const docdb::Value* value = team.get("orgId");
    return value ? value->toString() : QStringLiteral("<none>");
  }
  static ui::PavHoverRow* hoverRowIn(QWidget* widget) {
    // Searches by dynamic_cast and returns the first match, or null, which click() then reports as
    // a failure.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
      if (auto* row = dynamic_cast<ui::PavHoverRow*>(child)) return row;
    }
    return nullptr;
  }
  // EmptyStateCard has no meta-object of its own: findChild would take any widget.
  ui::EmptyStateCard* emptyCard() const {
    for (QWidget* child : page()->findChildren<QWidget*>()) {
      if (auto* card = dynamic_cast<ui::EmptyStateCard*>(child)) return card;
    }
    return nullptr;
  }
  // Looked up afresh on each call, since sheets open, close and replace each other during a test;
  // null means none is open.
  ui::SheetHost* sheet() const { return ui::SheetHost::topmost(&harness.root()); }

  QString dee;
  QString pending;
};

TEST(LeagueTeamJoinTextsTest, TheSuccessLineNamesTheLeagueOfTheAnswerElseOfTheLookup) {
  EXPECT_EQ(leagueTeamJoinedMessage({.alreadyLinked = false, .orgId = "o1", .orgName = QString("Metro")}, "x"),
            "Your team is now part of Metro.");
  EXPECT_EQ(leagueTeamJoinedMessage({.alreadyLinked = true, .orgId = "o1", .orgName = QString("Metro")}, "x"),
            "That team is already in Metro.");
  // The answer carries no league name here, so the name from the lookup, the second argument,
  // fills in.
  EXPECT_EQ(leagueTeamJoinedMessage({.alreadyLinked = true, .orgId = "o1"}, "a league"),
            "That team is already in a league.");
  // Codes are trimmed and upper-cased, and one that is blank after trimming counts as no code.
  EXPECT_EQ(leagueJoinCode(QString("  abcd2345 ")), "ABCD2345");
  EXPECT_EQ(leagueJoinCode(QString("   ")), std::nullopt);
  // section('/', 3) drops the scheme, the empty part between the slashes and the host, so the
  // check covers just the path and query.
  EXPECT_EQ(leagueTeamJoinLink("ABCD2345").section('/', 3), "leagues/join?code=ABCD2345");
}

TEST_F(TeamLinksScreensTest, ACoachPicksATeamInNoLeagueAndJoinsWithALowerCaseCode) {
  const QString code = metroCode();
  leagues.organization("o2", {{"name", "Rival"}});
  // Four teams cover the cases: two that can join, one already in another league, and one where
  // dee is merely a captain.
  teamsOf(dee, {{"hawks", "coach", std::nullopt},
                {"Comets", "coach", QString("o2")},
                {"Bears", "admin", std::nullopt},
                {"Owls", "captain", std::nullopt}});
  // The code arrives in lower case with an encoded space on each side; code() must still give back
  // the original.
  openJoin("/leagues/join?code=%20" + code.toLower() + "%20");
  auto* screen = shown<JoinLeagueTeamScreen>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->code(), code);
  EXPECT_TRUE(teamLinkTexts(page()).contains("Bring your team into Metro"));
  // Teams that can join come first, Bears before hawks although they were created the other way
  // round. Comets follows because it is in a league, and Owls is absent because of the role.
  EXPECT_EQ(choiceOrder(), (QStringList{"t_Bears", "t_hawks", "t_Comets"}));

  auto* view = page()->findChild<BringTeamIntoLeagueView*>();
  auto* join = named<ui::PavButton>("join_league_team_submit");
  ASSERT_TRUE(view && join);
  EXPECT_FALSE(choiceRow("t_Comets")->isChoosable());
  EXPECT_TRUE(teamLinkTexts(choiceRow("t_Comets")).contains("Already in a league - leave it first"));
  click(choiceRow("t_Comets"));
  EXPECT_EQ(view->chosenTeam(), std::nullopt) << "a team in a league cannot be chosen";
  EXPECT_TRUE(join->isDimmed());

  // Clicks the hover row inside the choice row, as that is the part that takes the click.
  click(hoverRowIn(choiceRow("t_hawks")));
  EXPECT_EQ(view->chosenTeam(), "t_hawks");
  EXPECT_TRUE(choiceRow("t_hawks")->isChosen());
  EXPECT_EQ(join->label(), "Join Metro");
  click(join);
  harness.settle();
  // A successful join has four effects, each checked: the link on the team, the message, the move
  // to the team's page and the clearing of the waiting invite.
  EXPECT_EQ(orgIdOf("t_hawks"), "o1");
  EXPECT_EQ(snackbar(), "Your team is now part of Metro.");
  EXPECT_EQ(location(), "/teams/t_hawks/hq");
  EXPECT_EQ(pending, "<cleared>");
}

TEST_F(TeamLinksScreensTest, ACaptainOnlyManagesNoTeam) {
  const QString code = metroCode();
  // Owls is in no league, so the captain role alone is what keeps it out of the choice.
  teamsOf(dee, {{"Owls", "captain", std::nullopt}});
  openJoin("/leagues/join?code=" + code);
  auto* card = emptyCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->title()->text(), "You don't manage a team yet.");
  EXPECT_EQ(named<ui::PavButton>("join_league_team_submit"), nullptr);
}

TEST_F(TeamLinksScreensTest, SignedOutTheCodeWaitsThroughSignUpAndBackClearsIt) {
  const QString code = metroCode();
  harness.signOut();
  openJoin("/leagues/join?code=" + code);
  // The league's name shows without a signed-in user, so the lookup of a code can't depend on one.
  EXPECT_TRUE(teamLinkTexts(page()).contains("Bring your team into Metro"));
  click(named<ui::PavButton>("join_league_team_register"));
  const QString joinLocation = "/leagues/join?code=" + code;
  // The location is kept twice, as the pending invite and as the redirect parameter of the
  // register route.
  EXPECT_EQ(pending, joinLocation);
  EXPECT_EQ(router->routeName(), "register");
  EXPECT_EQ(router->currentState().queryParameter("redirect"), joinLocation);

  // The first step back returns to the join page and leaves the invite waiting; it is the join
  // page's own back button that clears it.
  router->pop();
  harness.settle();
  click(page()->findChild<ui::PavIconButton*>());
  EXPECT_EQ(pending, "<cleared>");
  EXPECT_EQ(location(), "/teams");
}

TEST_F(TeamLinksScreensTest, AnUnknownCodeAndAnExpiredOneEachSaySo) {
  const QString code = metroCode();
  teamsOf(dee, {{"hawks", "coach", std::nullopt}});
  openJoin("/leagues/join?code=NOSUCH22");
  ASSERT_TRUE(emptyCard());
  EXPECT_EQ(emptyCard()->title()->text(), "That code doesn't work.");

  // The code's record names the invite, and the expiry sits on the invite under the league. Moving
  // that into the past leaves the code findable but no longer valid, which gives a different
  // message from an unknown code.
  const QString inviteId = leagues.get("orgInviteCodes/" + code).get("inviteId")->toString();
  harness.await(
      harness.trusted().doc("organizations/o1/pendingInvites/" + inviteId).update({{"expiresAt", leagues.stamp(-1)}}));
  push("/leagues/join?code=" + code);
  ASSERT_TRUE(emptyCard());
  EXPECT_EQ(emptyCard()->title()->text(), "That league invite is no longer valid.");
  // Trying again must drop the old code as well as show the entry view, or the same failure would
  // come back.
  click(named<QWidget>("league_code_try_again"));
  EXPECT_NE(named<QWidget>("league_code_entry_view"), nullptr);
  EXPECT_EQ(shown<JoinLeagueTeamScreen>()->code(), std::nullopt);
}

TEST_F(TeamLinksScreensTest, TheDashboardLinksATeamInNoLeagueCreatesOneAndMakesACode) {
  leagues.organization("o2", {{"name", "Rival"}});
  // One team in no league, one in this league and one in another: just the first may be offered
  // for linking.
  teamsOf(admin,
          {{"Owls", "admin", std::nullopt}, {"Lions", "admin", QString("o1")}, {"Rivals", "coach", QString("o2")}},
          {"o1"});
  linkTeams({"t_Lions"});
  startLeague(600);
  click(page()->findChild<ui::PavButton*>("league_link_team"));
  ASSERT_TRUE(sheet());
  auto* link = sheet()->findChild<LinkTeamSheet*>();
  ASSERT_TRUE(link);
  const QList<ui::PavListRow*> rows = link->findChildren<ui::PavListRow*>("link_team_row");
  // Lions and Rivals are both left out, so a team in any league is excluded, not only one in this
  // league.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.front()->property("teamId").toString(), "t_Owls");
  click(rows.front());
  EXPECT_EQ(orgIdOf("t_Owls"), "o1");
  EXPECT_FALSE(sheet()) << "a linked team closes the sheet";

  // Owls was the last free team, so the reopened sheet has none to list and shows the explanation
  // instead.
  click(page()->findChild<ui::PavButton*>("league_link_team"));
  EXPECT_TRUE(
      teamLinkTexts(sheet()).contains("Every team you manage already belongs to a league. A team someone else runs "
                                      "joins with an invite code instead - or start a brand-new one."));
  click(sheet()->findChild<ui::PavListRow*>("link_team_create_row"));
  // Choosing to create a team leads to another sheet, so the topmost one is looked up again.
  ASSERT_TRUE(sheet());
  auto* create = sheet()->findChild<CreateLeagueTeamSheet*>();
  ASSERT_TRUE(create);
  auto* button = create->findChild<ui::PavButton*>("quick_create_team_button");
  // A name of spaces counts as empty and keeps the button dimmed.
  create->nameField()->setText("   ");
  harness.settle();
  EXPECT_TRUE(button->isDimmed());
  create->nameField()->setText("  Riverside FC ");
  harness.settle();
  click(button);
  harness.settle();
  // The query matches the name exactly, so finding "Riverside FC" also proves that the spaces
  // typed around it were trimmed.
  const docdb::QuerySnapshot made =
      harness.await(harness.trusted().collection("teams").where("name", docdb::FilterOp::Equal, "Riverside FC").get());
  ASSERT_EQ(made.docs().size(), 1u);
  EXPECT_EQ(made.docs().front().data().at("sport").toString(), "soccer") << "Metro's sport";
  EXPECT_EQ(made.docs().front().data().at("orgId").toString(), "o1");
  EXPECT_FALSE(sheet());

  click(page()->findChild<ui::PavButton*>("league_link_team"));
  click(sheet()->findChild<ui::PavListRow*>("link_team_invite_row"));
  auto* card = sheet()->findChild<LeagueTeamInviteCard*>();
  ASSERT_TRUE(card);
  click(card->findChild<ui::PavButton*>("league_team_invite_create_button"));
  auto* codeText = card->findChild<QLabel*>("league_team_invite_code_text");
  ASSERT_TRUE(codeText);
  EXPECT_EQ(codeText->text().size(), 8);
  click(card->findChild<ui::PavButton*>("league_team_invite_copy_button"));
  // The link is rebuilt from the code on the card, so the card and the clipboard must agree on the
  // same code.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), leagueTeamJoinLink(codeText->text()));
  EXPECT_EQ(snackbar(), "League invite link copied.");
}

TEST_F(TeamLinksScreensTest, MovingTeamsNeedsANameASportAndACheckedTeam) {
  // The player role on Owls is deliberate: unlike joining by code, this list doesn't depend on the
  // role. Lions is there to be filtered out, being in a league.
  teamsOf(admin,
          {{"Owls", "player", std::nullopt}, {"Lions", "admin", QString("o1")}, {"Bears", "coach", std::nullopt}},
          {"o1"});
  startRouter(
      {labelledRoute("/teams", "teams"),
       {.path = "/organizations/migrate", .name = "migrate-teams-to-league", .builder = moveTeamsIntoLeaguePage()},
       labelledRoute("/organizations/:orgId", "league")});
  go("/organizations/migrate");
  auto* screen = shown<MoveTeamsIntoLeagueScreen>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->checkedTeamIds(), (QStringList{"t_Bears", "t_Owls"})) << "every role; none in a league";
  // canMove() reads the field directly, so the name counts at once; the missing sport is the one
  // thing still holding the move back.
  screen->nameField()->setText("  Valley  ");
  EXPECT_FALSE(screen->canMove()) << "no sport yet";
  click(screen->sportPicker()->pill(teams::TeamSport::hockey));
  EXPECT_TRUE(screen->canMove());
  // Both rows start ticked, so one click on each unticks them all, and a named league with a sport
  // still can't be submitted.
  for (QWidget* row : page()->findChildren<QWidget*>("move_team_row")) click(row);
  EXPECT_FALSE(screen->canMove());
  EXPECT_TRUE(screen->sheet()->submitButton()->isDimmed());
  // A second click on the first row ticks Bears again, leaving a move that takes one team and
  // leaves the other.
  click(page()->findChildren<QWidget*>("move_team_row").front());
  EXPECT_EQ(screen->checkedTeamIds(), QStringList{"t_Bears"});
  click(screen->sheet()->submitButton());
  harness.settle();
  EXPECT_EQ(router->routeName(), "league");
  // The league's id is made during the move, so the test learns it from the route the screen
  // opened.
  const QString orgId = router->currentState().pathParameter("orgId");
  EXPECT_EQ(leagues.get("organizations/" + orgId).get("sport")->toString(), "hockey");
  EXPECT_EQ(orgIdOf("t_Bears"), orgId);
  // An unticked team must come through the move without a league.
  EXPECT_EQ(orgIdOf("t_Owls"), "<none>");
}

}  // namespace
}  // namespace qv::leagues

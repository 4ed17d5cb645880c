// The public league view signed out, through getPublicOrgView.
#include <QTest>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "features/leagues/views/public_view/public_league_view_screen.h"
#include "features/leagues/views/public_view/public_view_pages.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

namespace ui = core::ui;

// Collects the text of the ThemedText descendants that aren't hidden inside the widget. They come
// in object-tree order, which the joined row strings below rely on.
QStringList publicViewTexts(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

// Seeds one league with a share id and two games between the same teams, then signs out, so each
// test opens the page with no user. One game is a 3–1 final and the other has no score, which
// separates what the schedule lists from what the standings count.
class PublicLeagueViewTest : public testing::LeagueScreenTest {
 protected:
  PublicLeagueViewTest() {
    leagues.organization(
        "o1", {{"name", "Metro"}, {"createdBy", admin}, {"currentSeasonId", "s1"}, {"publicShareId", "k3y9q2"}});
    leagues.under("o1", "seasons", "s1", 0, {{"name", "Spring"}});
    game("g1", 60, {{"homeScore", 3}, {"awayScore", 1}, {"status", "finalScore"}, {"location", "Field 4"}});
    game("g2", 120, {});
    harness.signOut();
  }
  void game(const QString& id, int minutes, docdb::Map extra) {
    docdb::Map data{{"seasonId", "s1"},         {"homeTeamId", "t1"},       {"awayTeamId", "t2"},
                    {"homeTeamName", "Otters"}, {"awayTeamName", "Herons"}, {"startTime", leagues.stamp(minutes)},
                    {"createdBy", admin}};
    // Extra fields overwrite the defaults; a plain insert would keep the default where a key is
    // already there.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    leagues.under("o1", "games", id, 0, std::move(data));
  }
  // The default width gives the wide layout. The path parameter must be called shareId, the name
  // the page builder reads.
  void open(const QString& shareId, int width = 1000) {
    startRouter({{.path = "/l/:shareId", .name = "org-public", .builder = publicLeagueViewPage()}}, width);
    go("/l/" + shareId);
  }
  PublicLeagueViewScreen* screen() const { return shown<PublicLeagueViewScreen>(); }
  // Clicks whatever pill carries the label, and nothing if none does. The screen queues its
  // rebuild, so the pills being looped over outlive the click, and settle() is needed before the
  // new view can be checked.
  void tapPill(const QString& label) {
    for (QWidget* pill : screen()->findChildren<QWidget*>()) {
      const auto* choice = dynamic_cast<const ui::PavChoicePill*>(pill);
      if (choice && choice->label() == label) QTest::mouseClick(pill, Qt::LeftButton);
    }
    harness.settle();
  }
};

TEST_F(PublicLeagueViewTest, SignedOutTheScheduleAndStandingsShowFromTheLink) {
  open("k3y9q2");
  ASSERT_TRUE(screen());
  const QStringList schedule = publicViewTexts(screen());
  EXPECT_TRUE(schedule.contains("Metro"));
  EXPECT_TRUE(schedule.contains("PUBLIC VIEW · SHARED LINK"));
  // Both games are listed, the one without a score included.
  EXPECT_EQ(schedule.filter("Otters vs Herons").size(), 2);
  EXPECT_TRUE(schedule.contains(QStringLiteral("FINAL · 3\u20131")));
  EXPECT_TRUE(schedule.contains("Field 4"));
  EXPECT_TRUE(
      schedule.contains("No sign-in, no roster access, no way to message a team. Read-only schedule and standings."));

  tapPill("Standings");
  EXPECT_TRUE(screen()->showsStandings());
  QStringList rows;
  for (const QWidget* row : screen()->findChildren<QWidget*>("public_standings_row"))
    rows << publicViewTexts(row).join(" ");
  // The 3–1 final gives Otters one win and two points and Herons one loss and none; the unplayed
  // game adds nothing to either row.
  EXPECT_EQ(rows, (QStringList{"1 Otters 1 0 0 2", "2 Herons 0 1 0 0"}));
}

TEST_F(PublicLeagueViewTest, NarrowHasNoEyebrowAndAnUnknownLinkIsNoLongerActive) {
  open("k3y9q2", 500);
  EXPECT_FALSE(publicViewTexts(screen()).contains("PUBLIC VIEW · SHARED LINK"));
  // No league has this share id, so the lookup fails and the error card replaces the page.
  go("/l/wrong");
  EXPECT_TRUE(publicViewTexts(screen()).contains("That link is no longer active."));
  EXPECT_TRUE(publicViewTexts(screen()).contains("Ask whoever shared it for an up-to-date one."));
}

}  // namespace
}  // namespace qv::leagues

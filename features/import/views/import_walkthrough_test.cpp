// A manager's whole import as a new user meets it, on a router with the
// real roster and import screens over the embedded backend: from the roster
// to the players import, a LibreOffice workbook of 30 players with one bad
// address fixed in place, the invites mailed to the outbox and back to the
// roster; then a season's 20 games from a CSV file with a bad date fixed,
// written, and on to the schedule's page.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "core/backend/backend_app.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/game_import_delegate.h"
#include "features/import/views/import_games_screen.h"
#include "features/import/views/import_players_screen.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_screens_fixture.h"
#include "features/import/views/player_import_delegate.h"
#include "features/teams/views/roster/roster_screen.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::importing {
namespace {

namespace router = platform::router;

// Builds a route whose page is a bare label showing the location, with the route's name as its
// object name. The test can then land on pages it does not exercise without building their real
// screens.
router::Route labelled(const QString& path, const QString& name) {
  return {.path = path, .name = name, .builder = [](const router::RouteState& state) {
            auto label = std::make_unique<QLabel>(state.location);
            label->setObjectName(state.name);
            return router::Page{.widget = std::move(label)};
          }};
}

// Reads a sample file as bytes. The literal ends in "/features/import/views/testdata"; chopping
// the length of "/views/testdata" leaves ".../features/import", to which "/testdata/" and the name
// are added. A file that does not open gives empty bytes, so the failure appears later, where the
// test checks the rows.
QByteArray testFile(const QString& name) {
  QString folder = QStringLiteral(QV_SOURCE_DIR "/features/import/views/testdata");
  folder.chop(QStringLiteral("/views/testdata").size());
  QFile file(folder + "/testdata/" + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Joins the import fixture's harness to a router of its own. The data is seeded and the routes are
// built before the view is made, so the first page already finds the team and its manager.
class ImportWalkthroughTest : public testing::ImportScreensTest {
 protected:
  ImportWalkthroughTest() {
    // The coach's user document names the team, as creating it leaves it.
    seed("users/" + coach, {{"displayName", "Casey Coach"}, {"teamIds", platform::docdb::Array{"t1"}}});
    seed("teams/t1/seasons/s1/rosterEntries/" + coach, {{"uid", coach}, {"managerOnly", true}});
    router::RouterConfig config;
    config.routes = {
        {.path = "/teams/:teamId/roster", .name = "roster", .builder = teams::rosterPage()},
        {.path = "/teams/:teamId/import-players",
         .name = "org-import-players",
         .builder =
             [this](const router::RouteState& state) {
               // The callbacks capture the fixture and not the router, because routes is still
               // null while the configuration is being filled. They read it when the user
               // finishes, and canPop keeps the last page from being popped.
               return router::Page{.widget =
                                       std::make_unique<ImportPlayersScreen>(state.pathParameter("teamId"), [this] {
                                         if (routes->canPop()) routes->pop();
                                       })};
             }},
        {.path = "/teams/:teamId/schedule/import",
         .name = "import-games",
         .builder =
             [this](const router::RouteState& state) {
               // Copied out of the state, since the finish callback runs long after this builder
               // has returned.
               const QString teamId = state.pathParameter("teamId");
               // The season id travels in the route's extra and must be exactly a QString:
               // any_cast throws on any other type, a plain string literal included.
               return router::Page{.widget = std::make_unique<ImportGamesScreen>(
                                       teamId, std::any_cast<QString>(state.extra), [this, teamId] {
                                         routes->goNamed("schedule", {{"teamId", teamId}});
                                       })};
             }},
        labelled("/teams/:teamId/schedule", "schedule"),
        labelled("/teams/:teamId/invite", "invite"),
        labelled("/teams/:teamId/players/:uid", "player-detail"),
        labelled("/teams/:teamId/settings", "team-settings-hub"),
    };
    // The configuration is moved into the router, so every route has to be in it by now.
    routes = std::make_unique<router::Router>(std::move(config));
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    // The view keeps working with the router it is given here, so it must be gone before the
    // router is.
    view = new router::RouterView(*routes, &harness.root());
    layout->addWidget(view);
    harness.root().resize(1100, 800);
    harness.root().show();
  }
  // The view is also a child of the harness's root, which outlives this body. Deleting it here
  // takes it out of that parent and ends it before the routes member is destroyed.
  ~ImportWalkthroughTest() override { delete view; }

  // Settles the harness, then gives the current page as the asked type. The result is null when
  // another page is showing, so callers assert on it before use.
  template <class Screen>
  Screen* shown() {
    harness.settle();
    return dynamic_cast<Screen*>(view->currentPage());
  }
  QString counts(ImportScreen* screen) { return screen->preview()->countsLine()->shownText(); }
  // Types the text over what the field holds, as a user fixing it does.
  void retype(core::ui::ImportCellField* field, const QString& text) {
    // A fatal assertion leaves this helper but not the test that called it: a missing field is
    // reported here and the test runs on to its next check.
    ASSERT_NE(field, nullptr);
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
    harness.settle();
  }
  // Counts the .eml files on disk, listing the folder anew at each call, so that two calls can be
  // compared.
  int mailsInOutbox() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    return int(outbox.entryList({"*.eml"}, QDir::Files).size());
  }

  std::unique_ptr<router::Router> routes;
  router::RouterView* view = nullptr;
};

TEST_F(ImportWalkthroughTest, ARosterAndASeasonComeInFromFilesWithABadRowFixedEach) {
  routes->go("/teams/t1/roster");
  press(harness.root(), "roster_import");
  auto* players = shown<ImportPlayersScreen>();
  ASSERT_NE(players, nullptr) << routes->location().toStdString();

  // Taken before the import, so that mails already lying in the outbox do not count towards the
  // 30.
  const int mailsBefore = mailsInOutbox();
  // The file has to be set up before the button is pressed, as the press is what picks it.
  nextFile("Roster.xlsx", testFile("roster30_onefix.xlsx"));
  press(*players, "chooseFile");
  ImportRowList* rows = players->rows();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->model()->rowCount(), 30);
  EXPECT_EQ(counts(players), QString::fromUtf8("29 READY · 1 NEEDS A FIX"));
  // Index 8 is the ninth player. Its line number is 10 because lines count from 1 and the header
  // takes the first: 8 + 2 = 10.
  EXPECT_EQ(rows->look(8).issueLine, "Line 10: that doesn't look like an email");
  retype(rows->field(8, PlayerImportDelegate::email), "player9@example.com");
  EXPECT_EQ(counts(players), "30 READY");
  press(*players, "submit");
  auto* done = part<core::ui::ThemedText>(*players, "doneTitle");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->text(), "30 invites created");
  EXPECT_EQ(mailsInOutbox() - mailsBefore, 30);
  // Looks at the stored documents too, so the test does not rest on the screen's own message: 30
  // rows must leave 30 invites.
  const platform::docdb::QuerySnapshot invites =
      harness.await(harness.trusted().collection("teams/t1/pendingInvites").get());
  EXPECT_EQ(invites.docs().size(), 30u);
  press(*players, "doneButton");
  EXPECT_EQ(routes->location(), "/teams/t1/roster");

  // Wrapped in QString because the route's builder casts the extra to that type.
  routes->push("/teams/t1/schedule/import", QString("s1"));
  auto* games = shown<ImportGamesScreen>();
  ASSERT_NE(games, nullptr);
  nextFile("season.csv", testFile("season20.csv"));
  press(*games, "chooseFile");
  // Fetched again, since the earlier pointer belonged to the players screen, which has been left.
  rows = games->rows();
  ASSERT_EQ(rows->model()->rowCount(), 20);
  EXPECT_EQ(counts(games), QString::fromUtf8("19 READY · 1 NEEDS A FIX"));
  // Index 6 is the seventh game. Only its date is replaced, so the other cells must come through
  // from the file.
  retype(rows->field(6, GameImportDelegate::date), "2026-10-18");
  EXPECT_EQ(counts(games), "20 READY");
  press(*games, "submit");
  done = part<core::ui::ThemedText>(*games, "doneTitle");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->text(), "20 games added");
  press(*games, "doneButton");
  EXPECT_EQ(routes->location(), "/teams/t1/schedule");
  // What the schedule reads: the season's games, as the coach's own session sees them.
  const platform::docdb::QuerySnapshot written =
      harness.await(harness.database().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(written.docs().size(), 20u);
  QStringList opponents;
  // An event keeps the opponent's name in its title.
  for (const platform::docdb::DocumentSnapshot& game : written.docs()) opponents << game.data().at("title").toString();
  // Westbrook is met twice in the file. A count of 1 would mean that the corrected row was lost
  // although the screen reported success.
  EXPECT_EQ(opponents.count("Westbrook"), 2) << "the fixed row and its rematch";
}

}  // namespace
}  // namespace qv::importing

// The lineup screen over the client's session with the access rules, and
// the chat card that leads back to it.
#include "features/schedule/views/lineups/event_lineup_view.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include "core/theme/text_style.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/state/lineup_providers.h"
#include "features/schedule/state/lineup_sharing_fixture.h"
#include "features/schedule/views/lineups/lineup_chat_card.h"
#include "features/schedule/views/lineups/lineup_editor.h"
#include "features/schedule/views/lineups/lineup_player_picker.h"
#include "features/schedule/views/lineups/lineup_player_row.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

// Where the lineup of the seeded event is stored; the ids match those used in joinAs and open.
const QString kLineup = "teams/t1/seasons/s1/events/e1/lineups/current";

class EventLineupViewTest : public teams::testing::TeamsScreenTest {
 protected:
  // The shared pointer is built with an empty owner, so it points at the chat member without ever
  // deleting it. With no override, the provider keeps its own value and the view offers no
  // sharing.
  explicit EventLineupViewTest(bool withChat = true)
      : TeamsScreenTest({}, withChat ? std::vector<platform::state::Override>{lineupSharingProvider.overrideWithValue(
                                           std::shared_ptr<LineupSharing>(std::shared_ptr<void>(), &chat))}
                                     : std::vector<platform::state::Override>{}) {}

  // A hockey team whose game e1 has Ada and Bo going, with `role` signed in.
  void joinAs(const QString& role) {
    // Call this before open, so that the team, roster and answers exist when the view first loads.
    // The signed-in user gets no RSVP, so only Ada and Bo are going.
    const QString uid = signInWithTeams(role, {"t1"});
    seed.team("t1", {{"currentSeasonId", "s1"}, {"sport", "hockey"}});
    seed.member("t1", uid, role.toLatin1().constData());
    // The name carries the role, as in "Pat coach", which the share test later expects as the
    // sender.
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Pat " + role}, {"managerOnly", role != "player"}});
    for (const char* name : {"ada", "bo"}) {
      seed.rosterEntry("t1", "s1", name, {{"displayName", QString(name) + " Park"}, {"position", "Center"}});
      events.rsvp("t1", "s1", "e1", name, "going");
    }
    events.event("t1", "s1", "e1", events.today(19, 2), "game");
  }
  // Shows the view as a routed page 800 high. The tests use 600 for the narrow layout and 1100 for
  // the wide one.
  EventLineupView* open(int width) {
    router::PageBuilder lineupPage = [this](const router::RouteState&) {
      const TeamEvent game{.id = QString("e1"), .type = EventType::game, .title = "Rovers", .startTime = start};
      return router::Page{.widget = std::make_unique<EventLineupView>("t1", "s1", game)};
    };
    startRouter({{.path = "/lineup", .name = "lineup", .builder = lineupPage}}, width, 800);
    go("/lineup");
    return shown<EventLineupView>();
  }
  template <class W>
  W* named(const char* name) const {
    // findChild matches by meta-object, so W has to be a class with Q_OBJECT.
    return page()->findChild<W*>(QString::fromLatin1(name));
  }
  bool showsNamed(const char* name) const {
    QWidget* found = named<QWidget>(name);
    // isVisibleTo asks whether the widget would show along with the page, so the window need not
    // be on screen. A missing widget counts as not shown.
    return found && found->isVisibleTo(page());
  }
  docdb::Map stored() { return seed.get(kLineup).data(); }

  testing::RecordingLineupSharing chat;
  testing::EventSeeds events{harness};
  // Initialized from events, so it has to be declared after it.
  core::DateTime start = events.today(19, 2);
};

// The stored draft has Ada placed, so the notice can only come from the player being unable to
// read it. Build is left out because a player is not staff.
TEST_F(EventLineupViewTest, APlayerRefusedTheDraftSeesTheNoticeWithoutBuilding) {
  joinAs("player");
  seed.set(kLineup, {{"assignments", docdb::Map{{"fwd:1:c", "ada"}}}});
  open(600);
  EXPECT_TRUE(showsNamed("lineup_empty_notice")) << "the rules refuse the draft: no lineup, no error";
  EXPECT_FALSE(showsNamed("lineup_build"));
}

// The document has a status and no assignments, so the published status alone makes the lineup
// visible.
TEST_F(EventLineupViewTest, APublishedLineupWithNobodyPlacedShowsReadOnly) {
  joinAs("player");
  seed.set(kLineup, {{"status", "published"}});
  EventLineupView* view = open(600);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(showsNamed("lineup_empty_notice"));
  EXPECT_TRUE(showsNamed("lineup_editor"));
  EXPECT_FALSE(view->editor()->isEditable());
  EXPECT_TRUE(view->printButton()->isVisibleTo(view));
  EXPECT_FALSE(showsNamed("lineup_edit"));
}

TEST_F(EventLineupViewTest, NarrowStaffBuildPlaceThroughThePickerAndClose) {
  joinAs("coach");
  EventLineupView* view = open(600);
  ASSERT_TRUE(showsNamed("lineup_build"));
  platform::testing::click(named<core::ui::PavButton>("lineup_build"));
  harness.settle();
  ASSERT_TRUE(view->isEditing());
  ASSERT_TRUE(view->editor()->isEditable());

  // A hand-made slot is enough here: its id, c, is the last part of the key checked in the store
  // below.
  const LineupSlot centre{.id = "c", .shortLabel = "C", .label = "Center"};
  view->editor()->tapSlot(centre);
  harness.settle();
  core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(host, nullptr);
  const QList<LineupPlayerRow*> rows = host->findChildren<LineupPlayerRow*>();
  ASSERT_EQ(rows.size(), 2) << "the two players who are going; not the coach";
  EXPECT_EQ(rows[0]->name(), "ada Park");
  platform::testing::click(rows[0]);
  harness.settle();
  EXPECT_EQ(stored().at("assignments"), docdb::Value(docdb::Map{{"fwd:1:c", "ada"}}));
  // Picking a player also closes the sheet.
  EXPECT_EQ(core::ui::SheetHost::topmost(&harness.root()), nullptr);
  EXPECT_TRUE(showsNamed("lineup_share")) << "a narrow window shares below the editor";
}

// A wide window edits without Build being pressed, and candidates stand in a panel beside the
// diagram instead of in a sheet.
TEST_F(EventLineupViewTest, WideStaffPickFromThePanelAndShareToTheChat) {
  joinAs("coach");
  EventLineupView* view = open(1100);
  ASSERT_TRUE(view->editor()->isEditable());
  EXPECT_TRUE(showsNamed("lineup_roster_panel"));
  const QList<LineupPlayerRow*> candidates = named<QWidget>("lineup_roster_panel")->findChildren<LineupPlayerRow*>();
  ASSERT_EQ(candidates.size(), 2);
  // No slot is tapped first, so Bo, the second candidate, lands in the slot selected at the start,
  // the left wing.
  platform::testing::click(candidates[1]);
  harness.settle();
  EXPECT_EQ(stored().at("assignments"), docdb::Value(docdb::Map{{"fwd:1:lw", "bo"}}));

  chat.clock = &harness.clock();
  // The recorded chat takes one second on the test clock, which holds the share open long enough
  // to check the busy buttons. Advancing the clock lets it finish.
  chat.wait = std::chrono::seconds(1);
  platform::testing::click(view->shareButton());
  harness.settle();
  EXPECT_EQ(view->shareButton()->label(), "Sharing...");
  EXPECT_FALSE(view->shareButton()->hasAction());
  EXPECT_FALSE(view->printButton()->hasAction()) << "nothing else starts while a share runs";
  harness.advance(std::chrono::seconds(1));
  harness.settle();
  EXPECT_EQ(view->shareButton()->label(), "Save & share to chat");
  ASSERT_EQ(chat.posted.size(), 1u);
  EXPECT_EQ(chat.posted[0].second.senderName, "Pat coach");
  EXPECT_EQ(chat.posted[0].second.lineupCard.rows, (QList<LineupCardRow>{{"L1", "Park (LW)"}}));
  // Sharing publishes the lineup as well as posting the card.
  EXPECT_EQ(stored().at("status"), docdb::Value("published"));
  EXPECT_EQ(snackbar(), "Shared to team chat.");
}

// Each marker is a button of its own, "C ada Park": a click or Enter on it
// picks for its slot; read-only markers are announced as text.
class MarkerTest : public EventLineupViewTest {
 protected:
  // The shown markers by what they announce.
  std::map<QString, QWidget*> markers(EventLineupView* view) {
    // Keyed by announced name, so two visible markers with the same name would leave only the
    // later one. The role check makes this helper fit for editable lineups only.
    std::map<QString, QWidget*> found;
    for (QWidget* marker : view->editor()->findChildren<QWidget*>("lineup_marker")) {
      // Markers that are not shown are left out, so a lookup finds only what the user could click.
      if (!marker->isVisibleTo(view)) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(marker);
      EXPECT_EQ(accessible->role(), QAccessible::Button);
      found[accessible->text(QAccessible::Name)] = marker;
    }
    return found;
  }
  // A coach's narrow lineup, Build pressed.
  EventLineupView* build() {
    joinAs("coach");
    EventLineupView* view = open(600);
    // The window is made ready for input before the first click, since the tests that follow use
    // real clicks, focus and keys.
    platform::testing::showForInput(harness.root());
    platform::testing::click(named<QWidget>("lineup_build"));
    harness.settle();
    return view;
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
  // checks.
  void pick(const QString& name) {
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    ASSERT_NE(host, nullptr) << "the picker is open";
    LineupPlayerRow* wanted = nullptr;
    for (LineupPlayerRow* row : host->findChildren<LineupPlayerRow*>()) {
      // The row is only remembered here and clicked after the loop, because the click destroys the
      // rows being walked.
      if (row->name() == name) wanted = row;
    }
    ASSERT_NE(wanted, nullptr) << name.toStdString();
    platform::testing::click(wanted);  // closes the sheet and its rows
    harness.settle();
  }
};

TEST_F(MarkerTest, MarkersAreButtonsNamedByTheirSlotAndPlayer) {
  EventLineupView* view = build();
  ASSERT_TRUE(view->editor()->isEditable());
  // An empty slot's name ends in the space that would precede the player, hence "C " and not "C".
  ASSERT_TRUE(markers(view).contains("C "));

  platform::testing::click(markers(view).at("C "));
  harness.settle();
  pick("ada Park");
  EXPECT_EQ(stored().at("assignments"), docdb::Value(docdb::Map{{"fwd:1:c", "ada"}}));
  // The markers are looked up again after the pick, because the name now includes the player.
  ASSERT_TRUE(markers(view).contains("C ada Park"));

  QWidget* wing = markers(view).at("LW ");
  // The key press goes to whichever widget has focus, so the marker is focused first.
  wing->setFocus(Qt::TabFocusReason);
  platform::testing::pressKey(Qt::Key_Return);
  harness.settle();
  pick("bo Park");
  // The second placement adds to the first; Ada keeps her slot.
  EXPECT_EQ(stored().at("assignments"), docdb::Value(docdb::Map{{"fwd:1:c", "ada"}, {"fwd:1:lw", "bo"}}))
      << "Enter on a focused marker picks too";
}

// Each group segment is a button of its own, named by its title and
// announced selected or not; a click on one selects its group.
TEST_F(MarkerTest, GroupSegmentsAreButtonsThatSayWhichIsSelected) {
  EventLineupView* view = build();
  // Looked up anew at each call, so that no check relies on segment widgets from before a click.
  const auto segments = [&] {
    std::vector<QWidget*> shown;
    for (QWidget* segment : view->editor()->findChildren<QWidget*>("lineup_group_segment")) {
      if (segment->isVisibleTo(view)) shown.push_back(segment);
    }
    return shown;
  };
  ASSERT_GE(segments().size(), 2u);
  const auto announced = [](QWidget* segment) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(segment);
    return std::pair(accessible->role() == QAccessible::Button, bool(accessible->state().selected));
  };
  // The first group is selected when the editor opens.
  EXPECT_EQ(announced(segments()[0]), std::pair(true, true));
  EXPECT_EQ(announced(segments()[1]), std::pair(true, false));
  const QString second = segments()[1]->accessibleName();
  EXPECT_FALSE(second.isEmpty());

  platform::testing::click(segments()[1]);
  harness.settle();
  ASSERT_GE(segments().size(), 2u);
  EXPECT_EQ(announced(segments()[1]), std::pair(true, true));
  // The name stays the same after the click: being selected is announced as a state and is not
  // part of the title.
  EXPECT_EQ(segments()[1]->accessibleName(), second);
}

// In the picker a player placed elsewhere has the avatar on the primary
// colour; one not placed anywhere has it on the theme's outline colour.
TEST_F(MarkerTest, ThePickersUnplacedAvatarIsOnTheOutlineColour) {
  EventLineupView* view = build();
  platform::testing::click(markers(view).at("C "));
  harness.settle();
  pick("ada Park");
  // Ada now holds the centre slot, so the picker for the left wing lists one placed player and one
  // unplaced.
  platform::testing::click(markers(view).at("LW "));
  harness.settle();
  core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(host, nullptr);
  std::map<QString, LineupPlayerRow*> rows;
  for (LineupPlayerRow* row : host->findChildren<LineupPlayerRow*>()) rows[row->name()] = row;
  ASSERT_TRUE(rows.contains("ada Park") && rows.contains("bo Park"));
  ASSERT_TRUE(rows.at("ada Park")->isMarked());
  ASSERT_FALSE(rows.at("bo Park")->isMarked());
  // A point inside the avatar's circle, clear of its initials, and the
  // row's background beside the circle.
  const auto colourAt = [](LineupPlayerRow* row, int x) {
    const QImage image = row->grab().toImage();
    // The grabbed image is in device pixels while the point is in widget units. On a screen with
    // ratio 2, x 12 in a row 40 high is read at (24, 40).
    return image.pixelColor(QPoint(x, row->height() / 2) * image.devicePixelRatio());
  };
  const core::AppTheme& theme = core::themeOf(view);
  // The outline colour is translucent: over the row's background.
  const QColor outline = theme.scheme.outline;
  // x 3 lies in the margin left of the avatar, while 8 + 4 below is 4 inside its left edge.
  const QColor behind = colourAt(rows.at("bo Park"), 3);
  // Mixes the opaque outline colour over the background by its alpha: a channel of 200 at alpha
  // 0.5 over 100 gives 150.
  const QColor expected =
      core::lerpColor(behind, QColor(outline.red(), outline.green(), outline.blue()), outline.alphaF());
  const QColor unplaced = colourAt(rows.at("bo Park"), 8 + 4);
  // Each channel may differ by 2, which leaves room for rounding when the translucent colour is
  // painted.
  for (auto [shown, wanted] : {std::pair(unplaced.red(), expected.red()), std::pair(unplaced.green(), expected.green()),
                               std::pair(unplaced.blue(), expected.blue())})
    EXPECT_NEAR(shown, wanted, 2) << unplaced.name().toStdString() << " for " << expected.name().toStdString();
  // Keeps the check above from passing on bare background, as it would if the outline colour were
  // nearly transparent.
  EXPECT_NE(unplaced, behind);
  EXPECT_EQ(colourAt(rows.at("ada Park"), 8 + 4), theme.scheme.primary);
}

// However many players are going, the narrow picker stops at 0.72 of the
// window and scrolls.
TEST_F(MarkerTest, ALongPickerStopsShortOfTheTopOfTheWindow) {
  // build() is not used here, because the extra players have to be seeded between joining and
  // opening.
  joinAs("coach");
  // With Ada and Bo this makes 32 players going, more than the sheet has room for.
  for (int i = 0; i < 30; ++i) {
    const QString uid = QString("p%1").arg(i);
    seed.rosterEntry("t1", "s1", uid, {{"displayName", "Player " + QString::number(i)}});
    events.rsvp("t1", "s1", "e1", uid, "going");
  }
  EventLineupView* view = open(600);
  platform::testing::showForInput(harness.root());
  platform::testing::click(named<QWidget>("lineup_build"));
  harness.settle();
  platform::testing::click(markers(view).at("C "));
  harness.settle();
  core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(host, nullptr);
  // In a window 800 high the sheet may take up to 576 and has to exceed 400.
  EXPECT_LE(host->content()->height(), qRound(0.72 * harness.root().height()));
  EXPECT_GT(host->content()->height(), harness.root().height() / 2) << "a long list fills the room it has";
}

// The caption under "Build" reads in the muted colour, not the faint one.
TEST_F(EventLineupViewTest, TheBuildCaptionIsMuted) {
  joinAs("coach");
  open(600);
  core::ui::ThemedText* caption = nullptr;
  for (QWidget* widget : page()->findChildren<QWidget*>()) {  // the text has no meta-object of its own
    auto* text = dynamic_cast<core::ui::ThemedText*>(widget);
    // The caption is found by its exact text, so rewording it makes the assertion below fail.
    if (text && text->text() == "Visible only to captains & coaches until saved") caption = text;
  }
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->style().color, core::themeOf(caption).pav.muted);
}

// Unlike markers(), this loop also covers hidden markers and empty slots, and all of them have to
// be plain text.
TEST_F(EventLineupViewTest, AReadOnlyLineupsMarkersAreAnnouncedAsText) {
  joinAs("player");
  seed.set(kLineup, {{"status", "published"}, {"assignments", docdb::Map{{"fwd:1:c", "ada"}}}});
  EventLineupView* view = open(600);
  bool found = false;
  for (QWidget* marker : view->editor()->findChildren<QWidget*>("lineup_marker")) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(marker);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    found = found || accessible->text(QAccessible::Name) == "C ada Park";
  }
  // Without this the test would pass even if the editor had no markers at all.
  EXPECT_TRUE(found);
}

class EventLineupViewWithoutChatTest : public EventLineupViewTest {
 protected:
  // The test framework constructs fixtures without arguments, so a subclass is needed to pass
  // false.
  EventLineupViewWithoutChatTest() : EventLineupViewTest(false) {}
};

TEST_F(EventLineupViewWithoutChatTest, WithoutTheTeamChatThereIsNoShareAction) {
  joinAs("coach");
  EventLineupView* view = open(1100);
  ASSERT_TRUE(view->editor()->isEditable());
  // The button object still exists as a child of the body; it is in no row or layout, so render
  // leaves it hidden.
  EXPECT_FALSE(view->shareButton()->isVisibleTo(view));
  EXPECT_TRUE(view->printButton()->isVisibleTo(view));
}

class LineupChatCardTest : public teams::testing::TeamsScreenTest {};

TEST_F(LineupChatCardTest, TheCardShowsItsRowsAndOpensTheLinesTab) {
  router::PageBuilder cardPage = [](const router::RouteState&) {
    // The card gets an empty list of rows, which brings up the "Nothing assigned yet." line
    // checked below.
    return router::Page{.widget = std::make_unique<LineupChatCard>("t1", LineupCard{"e1", "s1", "LINES · ROVERS", {}})};
  };
  startRouter({{.path = "/chat", .name = "chat", .builder = cardPage},
               teams::testing::labelledRoute("/teams/:teamId/seasons/:seasonId/events/:eventId", "event-detail")});
  go("/chat");
  auto* card = shown<LineupChatCard>();
  ASSERT_NE(card, nullptr);
  QStringList texts;
  for (QWidget* child : card->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<core::ui::ThemedText*>(child)) texts << text->text();
  }
  // The list comparison also fixes the order, title first, and rules out further texts.
  EXPECT_EQ(texts, (QStringList{"LINES · ROVERS", "Nothing assigned yet."}));
  card->openFullLines();
  harness.settle();
  // The path is filled from the card's team, season and event ids, and the query picks the lines
  // tab.
  EXPECT_EQ(location(), "/teams/t1/seasons/s1/events/e1?tab=lines");
}

}  // namespace
}  // namespace qv::schedule

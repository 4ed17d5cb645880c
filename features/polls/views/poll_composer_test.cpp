// The poll composer and the vote form as a member uses them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "backend/polls/polls_fixture.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/polls/views/create_poll_screen.h"
#include "features/polls/views/poll_deadline.h"
#include "features/polls/views/poll_option_row.h"
#include "features/polls/views/poll_options_editor.h"
#include "features/polls/views/poll_vote_form.h"
#include "features/polls/views/poll_voter_chips.h"
#include "platform/docdb/database.h"
#include "platform/state/consumer_widget.h"
#include "platform/testing/input/real_input.h"

namespace qv::polls::testing {
namespace {

class PollComposerTest : public PollsFixture {
 protected:
  // The screen is a child of the harness root, which owns it, and is given a size, shown and
  // settled before it is returned, so tests can click and type at once.
  CreatePollScreen* openComposer() {
    auto* screen = new CreatePollScreen("t1", &harness.root());
    screen->resize(420, 800);
    screen->show();
    harness.settle();
    return screen;
  }
  // Writes each field as its number plus "x" when it can be removed, so one list comparison checks
  // numbering and removability together: "03x" is a removable third field.
  static QStringList numbers(PollOptionsEditor* editor) {
    QStringList shown;
    for (PollOptionField* field : editor->fields()) shown << field->numberText() + (field->removable() ? "x" : "");
    return shown;
  }
};

TEST_F(PollComposerTest, OptionsAreNumberedAndRemovableOnlyPastTwo) {
  CreatePollScreen* screen = openComposer();
  PollOptionsEditor* editor = screen->optionsEditor();
  EXPECT_EQ(numbers(editor), (QStringList{"01", "02"}));
  EXPECT_EQ(editor->edits()[1]->placeholderText(), "Option 2");
  editor->addOption();
  EXPECT_EQ(numbers(editor), (QStringList{"01x", "02x", "03x"}));
  editor->edits()[2]->setText("Kept");
  // Dropping the first of three moves "Kept" from third to second place. The numbers start again
  // from 01, and with two fields left neither can be removed.
  editor->removeOption(0);
  EXPECT_EQ(numbers(editor), (QStringList{"01", "02"}));
  EXPECT_EQ(editor->texts(), (QStringList{"", "Kept"}));
  // At two fields the call is ignored rather than refused with an error, so the editor itself
  // keeps the minimum, whoever calls it.
  editor->removeOption(0);
  EXPECT_EQ(editor->fields().size(), 2u) << "two always stay";
  EXPECT_EQ(editor->edits()[0]->maxLength(), 80);
}

TEST_F(PollComposerTest, PostingTrimsTheQuestionAndKeepsOnlyFilledOptions) {
  // Options are trimmed first and dropped if nothing remains, so "   " counts as empty just like
  // "".
  EXPECT_EQ(postedPollOptions({"  Yes ", "", "No"}), (QStringList{"Yes", "No"}));
  EXPECT_EQ(postedPollOptions({"Yes", "   "}), (QStringList{"Yes"}));

  harness.signIn("bob");
  CreatePollScreen* screen = openComposer();
  screen->questionField()->setText("   ");
  EXPECT_FALSE(screen->canPost()) << "a blank question";
  screen->questionField()->setText("  Postgame spot? ");
  screen->optionsEditor()->edits()[0]->setText("Yes");
  screen->optionsEditor()->edits()[1]->setText("  ");
  // The question is filled but only "Yes" survives trimming among the options, so post() must
  // store nothing. The empty collection read next proves that.
  screen->post();
  harness.settle();
  EXPECT_EQ(harness.await(harness.trusted().collection("teams/t1/polls").get()).size(), 0u) << "one option is no poll";

  // The blank second field stays where it is. The filled first and third fields make up the poll,
  // which shows that gaps between options are closed when posting.
  screen->optionsEditor()->addOption();
  screen->optionsEditor()->edits()[2]->setText(" No ");
  // Turning the deadline on fills in a default at once, 48 hours (172,800 seconds) after the
  // fixture's clock, and the field shows it in the shared deadline wording.
  screen->setHasDeadline(true);
  ASSERT_TRUE(screen->deadline());
  EXPECT_EQ(*screen->deadline(), seed.now().addSeconds(48 * 3600));
  EXPECT_EQ(screen->deadlineField()->value(), pollDeadlineText(*screen->deadline()));
  // A deadline was set a moment ago, so the missing closesAt in the stored poll shows that the
  // switch decides at posting, not an earlier value.
  screen->setHasDeadline(false);
  screen->post();
  harness.settle();
  const auto stored = harness.await(harness.trusted().collection("teams/t1/polls").get());
  ASSERT_EQ(stored.size(), 1u);
  const Poll poll = core::fromData<Poll>(stored.docs()[0].data());
  EXPECT_EQ(poll.question, "Postgame spot?");
  EXPECT_EQ(poll.options, (QList<QString>{"Yes", "No"}));
  EXPECT_EQ(poll.closesAt, std::nullopt) << "the switch was off when posting";
}

TEST_F(PollComposerTest, TabGoesDownTheOptionsThenToAddAnOption) {
  namespace input = platform::testing;
  CreatePollScreen* screen = openComposer();
  PollOptionsEditor* editor = screen->optionsEditor();
  // The third option is added by clicking the row, before any typing, so the loop below has three
  // fields to pass through.
  input::click(editor->findChild<AddOptionButton*>());
  input::typeInto(screen->questionField()->editor(), "Kit colour?");
  // Typing into the question leaves the focus there, so the first Tab must reach option one. A
  // skipped or repeated field would put a colour in the wrong place or leave one empty.
  for (const char* option : {"Green", "White", "Blue"}) {
    input::pressKey(Qt::Key_Tab);
    input::typeText(option);
  }
  EXPECT_EQ(editor->texts(), (QStringList{"Green", "White", "Blue"})) << "each Tab lands in the next option";
  auto* add = editor->findChild<AddOptionButton*>();
  // Samples one pixel near the right edge at half height. The grabbed image is measured in device
  // pixels, so the point is scaled by the pixel ratio; at ratio 2 both coordinates double.
  const auto edgePixel = [add] {
    const QImage image = add->grab().toImage();
    return image.pixelColor(QPoint(add->width() - 4, add->height() / 2) * image.devicePixelRatio());
  };
  // Taken while the focus is still in the last option, as the look to compare with once Tab has
  // moved on to the row.
  const QColor unfocused = edgePixel();
  input::pressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), add);
  EXPECT_NE(edgePixel(), unfocused) << "a Tab's focus shows on the row";
}

// The app builds a page before it places it in the window: Tab still goes
// from the question down the two first options to "Add an option".
TEST_F(PollComposerTest, TabKeepsItsOrderWhenThePageIsPlacedAfterItIsBuilt) {
  namespace input = platform::testing;
  // Built with no parent and moved under the root afterwards. Changing the parent hides a Qt
  // widget, so show() has to come after setParent().
  auto* screen = new CreatePollScreen("t1");
  screen->setParent(&harness.root());
  screen->resize(420, 800);
  screen->show();
  harness.settle();
  PollOptionsEditor* editor = screen->optionsEditor();
  input::typeInto(screen->questionField()->editor(), "Team dinner?");
  for (const char* option : {"Pizza", "Tacos"}) {
    input::pressKey(Qt::Key_Tab);
    input::typeText(option);
  }
  EXPECT_EQ(editor->texts(), (QStringList{"Pizza", "Tacos"}));
  // Two Tabs went to the two starting options, so this third one must leave the fields and land on
  // the add row.
  input::pressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), editor->findChild<AddOptionButton*>());
}

TEST_F(PollComposerTest, TheSwitchesShowWhatIsPostedAndTurnBackOff) {
  namespace input = platform::testing;
  harness.signIn("bob");
  CreatePollScreen* screen = openComposer();
  input::typeInto(screen->questionField()->editor(), "Bring what?");
  input::typeInto(screen->optionsEditor()->edits()[0], "Bibs");
  input::typeInto(screen->optionsEditor()->edits()[1], "Cones");
  core::ui::PavSwitch* multiple = screen->multipleSwitch()->toggle();
  core::ui::PavSwitch* anonymous = screen->anonymousSwitch()->toggle();
  // One switch is clicked once and the other twice, so the stored poll must hold true for the
  // first and false for the second. A switch that could only turn on would fail here.
  input::click(multiple);
  input::click(anonymous);
  EXPECT_TRUE(multiple->value()) << "a switch turned on shows as on";
  EXPECT_TRUE(anonymous->value());
  input::click(anonymous);
  EXPECT_FALSE(anonymous->value()) << "a second click turns it off";
  screen->post();
  harness.settle();
  const auto stored = harness.await(harness.trusted().collection("teams/t1/polls").get());
  ASSERT_EQ(stored.size(), 1u);
  const Poll poll = core::fromData<Poll>(stored.docs()[0].data());
  EXPECT_TRUE(poll.allowMultiple);
  EXPECT_FALSE(poll.anonymous) << "switched off before posting";
}

// The deadline is asked as a day on the calendar, then a time on the dial,
// typed as people write it.
TEST_F(PollComposerTest, TheDeadlineIsADayThenATimeFromThePickers) {
  namespace input = platform::testing;
  harness.signIn("bob");
  CreatePollScreen* screen = openComposer();
  input::click(screen->deadlineSwitch()->toggle());
  ASSERT_TRUE(screen->deadlineField()->isVisible());
  // The pickers are windows of their own, so they are looked up by object name among the top-level
  // widgets. The visibility check skips a dialog that has been closed but still exists.
  const auto dialogNamed = [](const char* name) -> QDialog* {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == name && widget->isVisible()) return static_cast<QDialog*>(widget);
    return nullptr;
  };
  input::click(screen->deadlineField());
  QDialog* day = dialogNamed("date_picker");
  ASSERT_NE(day, nullptr);
  const QDate tomorrow = seed.now().toLocal().date().addDays(1);
  day->findChild<QCalendarWidget*>()->setSelectedDate(tomorrow);
  input::click(day->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  // The time picker is looked for only after settling, which gives the accepted day the chance to
  // bring it up.
  harness.settle();
  QDialog* time = dialogNamed("time_picker");
  ASSERT_NE(time, nullptr) << "the time comes from the dial, not a spin field";
  auto* text = time->findChild<QLineEdit*>("time_picker_text");
  // Empties the field first, otherwise the typed time would be added to whatever the picker
  // offered.
  text->clear();
  input::typeInto(text, "7:30 PM");
  input::pressKey(Qt::Key_Return);
  harness.settle();
  ASSERT_TRUE(screen->deadline());
  // "7:30 PM" must come back as 19:30 on the day picked, in local time, and the field must show
  // that same moment.
  EXPECT_EQ(*screen->deadline(), core::DateTime::fromQDateTime(QDateTime(tomorrow, QTime(19, 30), Qt::LocalTime)));
  EXPECT_EQ(screen->deadlineField()->value(), pollDeadlineText(*screen->deadline()));
}

// What a person sees in a dark form: the typed option is drawn in a light
// colour on the dark sheet, in the two rows the composer starts with too,
// whether the screen is made inside the theme or apart and placed there as
// the router places its pages.
TEST_F(PollComposerTest, TypedOptionsShowInDarkMode) {
  namespace input = platform::testing;
  // The first pass builds the screen inside the dark scope. The second builds it without a parent,
  // so it meets the dark theme only when the layout places it in the scope.
  for (const bool madeApart : {false, true}) {
    auto* scope = new core::ThemeScope(core::darkTheme(), &harness.root());
    scope->resize(420, 800);
    scope->show();
    harness.settle();
    auto* screen = new CreatePollScreen("t1", madeApart ? nullptr : scope);
    (new QVBoxLayout(scope))->addWidget(screen);
    screen->show();
    // The app's loop delivers what was posted in order, deferred deletes
    // among the rest, where settling deletes first.
    QCoreApplication::processEvents();
    harness.settle();
    for (QLineEdit* edit : screen->optionsEditor()->edits()) {
      // Wide letters repeated eight times cover many pixels, which gives the count below plenty to
      // find.
      input::typeInto(edit, "WWWWWWWW");
      edit->clearFocus();  // no caret among the pixels
      harness.settle();
      const QImage shown = scope->grab().toImage();
      // The whole scope is grabbed so that the sheet behind the text is included; the field's
      // corner is therefore mapped into the scope's coordinates to cut out its part.
      const QRect area(edit->mapTo(scope, QPoint(0, 0)), edit->size());
      int light = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        // Each comparison adds 0 or 1, so this counts pixels with a lightness above 160 on a scale
        // of 0 to 255. More than 40 are required, so a few stray light pixels are not enough.
        for (int x = area.left(); x <= area.right(); ++x) light += QColor(shown.pixel(x, y)).lightness() > 160;
      }
      EXPECT_GT(light, 40) << "the typed text is drawn light on the dark sheet; made apart: " << madeApart;
    }
    // Deletes the screen along with the scope, its parent by now in both passes, so the next pass
    // starts with an empty root.
    delete scope;
  }
}

TEST(PollVoterChipsTest, AVoterWithoutANumberShowsInitialsNotAnEmptySquare) {
  // The first voter has no jersey number and falls back to the initials, "Pia Lind" becoming "PL".
  // The second has one, so the chip shows 9 and not the name.
  const PollVoterChips chips({{.uid = "u1", .name = "Pia Lind"}, {.uid = "u2", .name = "Sam", .jerseyNumber = 9}},
                             std::nullopt);
  ASSERT_EQ(chips.chips().size(), 2u);
  EXPECT_EQ(chips.chips()[0]->label(), QStringLiteral("PL"));
  EXPECT_EQ(chips.chips()[1]->label(), QStringLiteral("9"));
}

TEST_F(PollComposerTest, TheVoteFormVotesAtOnceOrCollectsTicks) {
  const Poll single{.id = "p1", .question = "Q", .options = {"A", "B", "C"}, .voteCounts = {1, 2, 0}};
  std::vector<QList<qint64>> sent;
  const auto record = [&](QList<qint64> indexes) { sent.push_back(indexes); };
  PollVoteForm form({.poll = single, .results = computePollResults(single, {}), .interactive = true}, record);
  // A single-choice form has no button to confirm with, so the click on row 1 must reach the
  // callback directly.
  EXPECT_EQ(form.voteButton(), nullptr);
  platform::testing::click(form.rows()[1]);
  EXPECT_EQ(sent, (std::vector<QList<qint64>>{{1}})) << "one tap is a vote";

  // The same poll with only the multiple-choice flag changed, so any difference in behaviour comes
  // from that flag.
  const Poll multi = single.with(&Poll::allowMultiple, true);
  PollVoteForm ticks({.poll = multi, .results = computePollResults(multi, {}), .interactive = true}, record);
  ASSERT_NE(ticks.voteButton(), nullptr);
  EXPECT_EQ(ticks.voteButton()->label(), "Vote");
  EXPECT_FALSE(ticks.voteButton()->hasAction()) << "nothing ticked";
  platform::testing::click(ticks.rows()[2]);
  harness.settle();
  platform::testing::click(ticks.rows()[0]);
  harness.settle();
  // Row 2 was ticked before row 0 and the list keeps that order instead of sorting it.
  EXPECT_EQ(ticks.pending(), (QList<qint64>{2, 0}));
  platform::testing::click(ticks.voteButton());
  // The callback is shared with the first form, whose vote {1} is already in the list, so only the
  // last entry belongs to this click.
  EXPECT_EQ(sent.back(), (QList<qint64>{2, 0})) << "in picking order";

  PollVoteForm voted({.poll = multi, .results = computePollResults(multi, {}), .chosen = {1}, .interactive = true},
                     record);
  // An earlier choice turns the button from a first vote into a change of vote, even before
  // anything is ticked here.
  EXPECT_EQ(voted.voteButton()->label(), "Update vote");

  PollVoteForm shown({.poll = single, .results = computePollResults(single, {}), .chosen = {0}, .showPercent = true},
                     record);
  EXPECT_EQ(shown.rows()[0]->iconName(), "check_circle") << "the member's own choice";
  EXPECT_EQ(shown.rows()[1]->iconName(), "") << "no empty circles when not voting";
  // The counts are 1, 2 and 0, three votes in all: 1/3 rounds to 33% and 2/3 to 67%.
  EXPECT_EQ(shown.rows()[0]->countText(), "1 · 33%");
  EXPECT_EQ(shown.rows()[1]->countText(), "2 · 67%");
  EXPECT_FALSE(shown.rows()[0]->hasAction());
  PollVoteForm closedMulti({.poll = multi, .results = computePollResults(multi, {}), .chosen = {0}}, record);
  EXPECT_EQ(closedMulti.rows()[0]->iconName(), "") << "the pill states a multiple choice";

  // Indexes {2, 0} read "A, C", so the pill names the options in poll order while the form sends
  // them in picking order.
  core::ui::PavButton* pill = youVotedPill(computePollResults(single, {}), {2, 0});
  EXPECT_EQ(pill->label(), "You voted A, C");
  EXPECT_FALSE(pill->isDimmed());
  // The pill was never placed under a parent, so nothing else deletes it.
  delete pill;
}

}  // namespace
}  // namespace qv::polls::testing

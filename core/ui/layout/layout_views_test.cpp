/*
 * Checks the sizes, positions, colours and event handling of small row, heading, page and slot
 * widgets. Each test builds its views directly, on the stack or inside a small parent, then drives
 * them with resizes, setters or synthetic events. Geometry is compared with numbers worked out by
 * hand, theme colours with the fields of the theme they come from. Where a result arrives through
 * the event queue or an animation, the test runs the queue or waits before it checks.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "core/errors/snackbar_messenger.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/layout/copy_row.h"
#include "core/ui/layout/gap_row.h"
#include "core/ui/layout/keyed_slot.h"
#include "core/ui/layout/page_body.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/pav_numbered_steps.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/side_column_layout.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::core::ui {
namespace {

// The first line takes 40 + 8 + 40 = 88 of the 100, and another 8 + 30 would not fit, so the third
// box wraps to y = 10 + 8 = 18.
TEST(WrapLayoutLines, EachLineMovesToEndAtTheWidth) {
  // Two lines in 100: [40, 40] then [30].
  std::vector<QRect> rects = wrapRects({QSize(40, 10), QSize(40, 10), QSize(30, 10)}, 100, 8, 8);
  // Each line moves by its own free width: 12 for the first, which puts its boxes at 12 and 48 +
  // 12 = 60, and 70 for the second.
  alignLinesToEnd(rects, 100);
  EXPECT_EQ(rects[0].x(), 12);
  EXPECT_EQ(rects[1].x(), 60);
  EXPECT_EQ(rects[2].x(), 70);
  EXPECT_EQ(rects[2].y(), 18);
}

// The widget comes back without a parent, for the caller to hand to the view it builds. The fixed
// size makes minimum and maximum equal, so a layout cannot stretch it and positions can be
// computed exactly.
QWidget* box(int width, int height) {
  auto* widget = new QWidget;
  widget->setFixedSize(width, height);
  return widget;
}

TEST(GapRowTest, FixedWidthsGapsAndSharedFreeWidth) {
  struct Case {
    std::vector<std::optional<double>> widths;
    double gap;
    std::vector<int> lefts;
    std::vector<int> widthsShown;
  };
  // Each case is laid out 300 wide. In the first, the middle gets 300 - 2 * 10 - 50 - 60 = 170 and
  // the last starts at 60 + 170 + 10 = 240. In the third, 300 - 99 = 201 is shared as 100 and 101,
  // so no pixel is lost to rounding.
  const std::vector<Case> cases = {
      // Widths for the first and last: the middle takes all the rest.
      {{50, std::nullopt, 60}, 10, {0, 60, 240}, {50, 170, 60}},
      // Gap 0: flush cells.
      {{100, 100, 100}, 0, {0, 100, 200}, {100, 100, 100}},
      // Two sharing columns split the free width; the last gets the remainder.
      {{std::nullopt, 99, std::nullopt}, 0, {0, 100, 199}, {100, 99, 101}},
  };
  for (const Case& c : cases) {
    std::vector<QWidget*> children{new QWidget, new QWidget, new QWidget};
    GapRow row(children, c.gap, c.widths);
    row.resize(300, 40);
    // The row is never shown, so no resize or layout event reaches it by itself; activate() lays
    // the children out at once in the size set above.
    row.layout()->activate();
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]->x(), c.lefts[i]) << i;
      EXPECT_EQ(children[i]->width(), c.widthsShown[i]) << i;
    }
  }
}

TEST(GapRowTest, CentresChildrenVertically) {
  QWidget* small = box(10, 10);
  GapRow row({small, box(10, 30)}, 4, {10, 10});
  row.resize(100, 30);
  row.layout()->activate();
  // The 10 high box in a row 30 high has 20 free, half of it above.
  EXPECT_EQ(small->y(), 10);
}

// Sends the event straight to the widget, so hover can be tested without moving a real pointer.
// sendEvent delivers before it returns, which is why the event can live on the stack.
void enter(QWidget* widget) {
  QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &event);
}

// The target opacity changes at once with each event, while the painted opacity runs towards it;
// the two are therefore checked separately, the second only after a wait.
TEST(PavHoverRowTest, BandFollowsHoverAndPressAndRunsTheAction) {
  int taps = 0;
  PavHoverRow row(box(200, 40), [&] { ++taps; });
  row.resize(200, 40);
  row.show();
  EXPECT_EQ(row.targetBandOpacity(), 0);
  enter(&row);
  EXPECT_DOUBLE_EQ(row.targetBandOpacity(), 0.08);
  QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_DOUBLE_EQ(row.targetBandOpacity(), 0.12);
  QTest::mouseRelease(&row, Qt::LeftButton, {}, QPoint(20, 20));
  // The pointer is still over the row after the release, so the band falls back to the hover value
  // and not to 0.
  EXPECT_DOUBLE_EQ(row.targetBandOpacity(), 0.08);
  EXPECT_EQ(taps, 1);
  // The band animates to its target in 120 ms.
  QTest::qWait(PavHoverRow::kAnimationMs + 60);
  EXPECT_NEAR(row.bandOpacity(), 0.08, 1e-6);
  leave(&row);
  EXPECT_EQ(row.targetBandOpacity(), 0);
  // The way out is animated too; the extra 60 ms leaves room for timers that fire late.
  QTest::qWait(PavHoverRow::kAnimationMs + 60);
  EXPECT_NEAR(row.bandOpacity(), 0, 1e-6);
}

// A row in a layout widens with its child's text.
TEST(PavHoverRowTest, FollowsItsChildsSizeHint) {
  QWidget window;
  auto* inner = new QWidget;
  auto* innerRow = new QHBoxLayout(inner);
  innerRow->setContentsMargins(0, 0, 0, 0);
  auto* text = new ThemedText(QStringLiteral("A"), [](const core::AppTheme& theme) { return theme.text.bodyMedium; });
  innerRow->addWidget(text);
  auto* row = new PavHoverRow(inner);
  // Maximum caps the row at its size hint, and the stretch added below takes the rest of the 600.
  // The row can therefore only widen if the hint it reports grows with the text.
  row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* column = new QHBoxLayout(&window);
  column->addWidget(row);
  column->addStretch(1);
  window.resize(600, 100);
  window.show();
  QCoreApplication::processEvents();
  text->setText(QStringLiteral("A much longer title than before"));
  // A layout request handled at one level can cause another for the level above, and the text sits
  // several levels below the window, so the queue is run twice before the width is read.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_GE(text->width(), text->sizeHint().width());
}

// At 2000 the child is held to 1024 and starts at (2000 - 1024) / 2 = 488. At 300 it gets 300 - 2
// * 20 = 260. Its height is the 500 less the top inset only, since nothing is kept free at the
// bottom.
TEST(PageBodyTest, InsetAndCentredAtMost1024Wide) {
  QWidget* child = new QWidget;
  PageBody body(child);
  body.resize(2000, 500);
  // Qt holds back the resize event of a hidden widget until it is shown, and PageBody places its
  // child in that event. Once shown, the later resize takes effect at once.
  body.show();
  EXPECT_EQ(child->geometry(), QRect(488, 20, 1024, 480));
  body.resize(300, 500);
  EXPECT_EQ(child->geometry(), QRect(20, 20, 260, 480));
}

// A window with a snackbar area, as the app's main window has.
struct SnackbarWindow {
  // Must stay declared before the messenger, whose initialiser takes its address: members are
  // built in the order of their declaration.
  QWidget window;
  SnackbarMessenger* messenger = new SnackbarMessenger(&window);
  SnackbarWindow() {
    window.resize(400, 300);
    window.show();
  }
};

// The clipboard is read straight after the click, but the snackbar only after the event queue has
// run, as the message is not expected to be there any earlier.
TEST(CopyRowTest, CopiesAndShowsASuccessSnackbar) {
  SnackbarWindow shown;
  auto* row = new CopyRow(QStringLiteral("mail"), QStringLiteral("sam@example.org"), QStringLiteral("Email"), true,
                          &shown.window);
  row->setGeometry(0, 0, 320, 50);
  row->show();
  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("sam@example.org"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(shown.messenger->current().has_value());
  EXPECT_EQ(*shown.messenger->current(), (SnackbarMessage{QStringLiteral("Email copied"), SnackBarType::success}));
}

// The row is deleted between its activation and the next run of the event queue. Whatever is still
// pending then must not touch the row: the copied text has to arrive all the same, but no message
// may appear.
TEST(CopyRowTest, RowGoneBeforeTheWriteCompletesCopiesWithoutSnackbar) {
  SnackbarWindow shown;
  auto* row =
      new CopyRow(QStringLiteral("call"), QStringLiteral("555 0100"), QStringLiteral("Phone"), false, &shown.window);
  row->show();
  row->activate();
  delete row;
  QCoreApplication::processEvents();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("555 0100"));
  EXPECT_FALSE(shown.messenger->current().has_value());
}

// 300 characters need more than two lines at 200 as well as at 100, so both widths are cut to two
// lines and report the same height.
TEST(PavEyebrowTest, CapitalsAtMostTwoLinesWithEllipsis) {
  PavEyebrow eyebrow(
      {{QStringLiteral("Spring league · ")}, {QStringLiteral("live"), [](const AppTheme& t) { return t.pav.accent; }}});
  EXPECT_EQ(eyebrow.shownText(), QStringLiteral("SPRING LEAGUE · LIVE"));
  PavEyebrow longOne({{QStringLiteral("word ").repeated(60)}});
  const QStringList lines = longOne.linesFor(200);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
  EXPECT_EQ(longOne.heightForWidth(200), longOne.heightForWidth(100));
}

// Contents margins inset the text: it is measured with them and painted
// inside them, never against the edge its owner meant to keep clear.
TEST(ThemedTextTest, ContentsMarginsInsetTheText) {
  const ThemeTextStyle style = [](const AppTheme& t) { return t.text.titleLarge.withColor(Qt::black); };
  ThemedText bare(QStringLiteral("Switch team"), style);
  ThemedText inset(QStringLiteral("Switch team"), style);
  inset.setContentsMargins(20, 0, 20, 4);
  // The margins add 20 + 20 to the width and 0 + 4 to the height.
  EXPECT_EQ(inset.sizeHint(), bare.sizeHint() + QSize(40, 4));
  inset.resize(inset.sizeHint());
  QImage shown(inset.size(), QImage::Format_ARGB32);
  shown.fill(Qt::white);
  inset.render(&shown, {}, {}, QWidget::DrawChildren);  // without the window's own ground
  // With black text on a white ground, one pixel of another colour in the left 20 columns means
  // text was painted in the margin. ASSERT stops at the first one instead of reporting thousands.
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(QColor(shown.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
  }

  // Width 220 less margins of 10 on both sides leaves the same 200 for the text, so it wraps alike
  // and only 3 + 5 = 8 is added to the height.
  ThemedText wrapping(QStringLiteral("word ").repeated(20), style, {.maxLines = 0});
  const int height = wrapping.heightForWidth(200);
  wrapping.setContentsMargins(10, 3, 10, 5);
  EXPECT_EQ(wrapping.heightForWidth(220), height + 8);
}

// Without a colour the title and the line use two separate theme fields; with one, both derive
// from it, the line at 0.3 opacity.
TEST(PavSectionHeaderTest, ColourTintsTitleAndLineAtThirtyPercent) {
  const AppTheme& theme = themeOf(nullptr);
  PavSectionHeader plain(QStringLiteral("Roster"));
  EXPECT_EQ(plain.heading()->shownTitle(), QStringLiteral("ROSTER"));
  EXPECT_EQ(plain.heading()->titleColor(), theme.pav.faint);
  EXPECT_EQ(plain.heading()->lineColor(), theme.pav.rule);
  PavSectionHeader tinted(QStringLiteral("Out"), {.color = [](const AppTheme& t) { return t.pav.attendanceOut; }});
  EXPECT_EQ(tinted.heading()->titleColor(), theme.pav.attendanceOut);
  EXPECT_EQ(tinted.heading()->lineColor(), withOpacity(theme.pav.attendanceOut, 0.3));
}

TEST(PavListRowTest, AValueSetLaterSitsBeforeTheChevronAndAnEmptyOneHides) {
  PavListRow row(QStringLiteral("Team profile"), {.chevron = true});
  // The value text does not exist until a value is set, so callers must expect null here.
  EXPECT_EQ(row.valueText(), nullptr);
  row.setValue(QStringLiteral("#7"));
  ASSERT_NE(row.valueText(), nullptr);
  EXPECT_EQ(row.valueText()->text(), QStringLiteral("#7"));
  QLayout* line = row.child()->layout();
  EXPECT_EQ(line->indexOf(row.valueText()), line->indexOf(row.label()) + 1);
  row.setValue(QString());
  // The text widget stays in place when emptied, and the next value shows it again. isHidden() is
  // asked because the row itself is never shown, so isVisible() would be false in either state.
  EXPECT_TRUE(row.valueText()->isHidden());
  row.setValue(QStringLiteral("#8"));
  EXPECT_FALSE(row.valueText()->isHidden());

  PavListRow withTrailing(QStringLiteral("Team settings"), {.trailing = new QWidget});
  withTrailing.setValue(QStringLiteral("MGR"));
  EXPECT_EQ(withTrailing.valueText(), nullptr) << "the trailing view stays";
}

// When both a value and a trailing view are given, the trailing view wins and no value text is
// made.
TEST(PavListRowTest, TrailingViewReplacesValueAndTintColoursAll) {
  auto* trailing = new QWidget;
  PavListRow withBoth(QStringLiteral("Sport"), {.value = QStringLiteral("Soccer"), .trailing = trailing});
  EXPECT_EQ(withBoth.valueText(), nullptr);
  // Two steps up, because the trailing view sits in the row's inner child and not directly in the
  // row.
  EXPECT_EQ(trailing->parentWidget()->parentWidget(), &withBoth);

  const AppTheme& theme = themeOf(nullptr);
  PavListRow plain(QStringLiteral("Name"),
                   {.icon = QStringLiteral("badge"), .value = QStringLiteral("Comets"), .chevron = true});
  EXPECT_EQ(plain.icon()->color(), theme.pav.muted);
  EXPECT_EQ(plain.label()->style().color, theme.scheme.onSurface);
  EXPECT_EQ(plain.chevron()->color(), theme.pav.faint);
  EXPECT_EQ(plain.valueText()->text(), QStringLiteral("Comets"));

  // A tint replaces the separate default colours of icon, label and chevron checked above with a
  // single one.
  const ThemeColor danger = [](const AppTheme& t) { return t.pav.attendanceOut; };
  PavListRow destructive(QStringLiteral("Remove as admin"),
                         {.icon = QStringLiteral("person_remove"), .tint = danger, .chevron = true});
  EXPECT_EQ(destructive.icon()->color(), theme.pav.attendanceOut);
  EXPECT_EQ(destructive.label()->style().color, theme.pav.attendanceOut);
  EXPECT_EQ(destructive.chevron()->color(), theme.pav.attendanceOut);
  EXPECT_GE(destructive.sizeHint().height(), PavListRow::kMinHeight);
}

// The views below carry no meta-object of their own, so findChildren cannot tell them apart.
template <class T>
int countOf(const QWidget& parent) {
  // findChildren searches at every depth by default, so nested views count too; the parent itself
  // does not.
  int n = 0;
  for (QObject* child : parent.findChildren<QObject*>()) n += dynamic_cast<T*>(child) ? 1 : 0;
  return n;
}

// The colours are compared right after setTheme, with no run of the event queue between, so the
// views must have taken the new theme by the time the call returns.
TEST(ThemeFollowTest, ViewsReadTheAmbientThemeWhenItChanges) {
  ThemeScope scope(lightTheme());
  auto* row = new PavListRow(QStringLiteral("Name"), {.icon = QStringLiteral("badge")}, &scope);
  auto* hairline = new PavHairline(true, std::nullopt, &scope);
  EXPECT_EQ(row->label()->style().color, lightTheme().scheme.onSurface);
  scope.setTheme(darkTheme(), false);
  EXPECT_EQ(row->label()->style().color, darkTheme().scheme.onSurface);
  EXPECT_EQ(row->icon()->color(), darkTheme().pav.muted);
  EXPECT_EQ(hairline->color(), darkTheme().pav.ruleStrong);
}

// The count is one more than the number of items: 3 for two items, and still 1 for none.
TEST(PavDividedColumnTest, HairlineBeforeEachItemAndAfterTheLast) {
  PavDividedColumn two({new QWidget, new QWidget});
  EXPECT_EQ(countOf<PavHairline>(two), 3);
  PavDividedColumn none({});
  EXPECT_EQ(countOf<PavHairline>(none), 1);
}

TEST(PavNumberedStepsTest, TwoDigitNumbersAndOnlyTheLastClosesWithARule) {
  std::vector<PavStep> steps;
  // Ten steps reach the first number that needs no leading zero. Even indexes have an empty body
  // and odd ones a text, so both kinds are covered, and the last step, index 9, has a body.
  for (int i = 0; i < 10; ++i) steps.push_back({QStringLiteral("Step"), i % 2 ? QStringLiteral("Body") : QString()});
  PavNumberedSteps list(steps);
  ASSERT_EQ(list.stepCount(), 10);
  EXPECT_EQ(list.numberOf(0)->text(), QStringLiteral("01"));
  EXPECT_EQ(list.numberOf(8)->text(), QStringLiteral("09"));
  EXPECT_EQ(list.numberOf(9)->text(), QStringLiteral("10"));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.hasBottomRule(i), i == 9) << i;
  EXPECT_EQ(list.numberOf(0)->style().color, themeOf(nullptr).pav.accent);
}

// 660 is the narrowest width that keeps the actions beside the title; 659 already stacks them.
TEST(PavPageHeaderTest, TwoActionsStackBelow660) {
  auto* first = box(120, 40);
  auto* second = box(120, 40);
  PavPageHeader header(QStringLiteral("Standings"), nullptr, {first, second}, QMargins());
  header.resize(660, 200);
  header.show();
  EXPECT_FALSE(header.isStacked());
  EXPECT_EQ(first->y(), 4);  // lowered to sit level with the title
  // QRect::right() is x + width - 1, hence the extra 1 to get the true gap. The same holds for
  // bottom() below.
  EXPECT_EQ(second->x() - first->geometry().right() - 1, PavPageHeader::kActionGap);
  header.resize(659, 200);
  EXPECT_TRUE(header.isStacked());
  const int headingBottom = header.title()->parentWidget()->geometry().bottom() + 1;
  EXPECT_EQ(first->y(), headingBottom + 14);
  EXPECT_EQ(first->x(), 0);
  EXPECT_GT(header.heightForWidth(659), header.heightForWidth(660));
  // Without actions nothing stacks.
  PavPageHeader bare(QStringLiteral("Teams"), nullptr, {}, QMargins());
  EXPECT_FALSE(bare.stacksAt(100));
}

// Side by side needs 400 + 40 + 300 = 740: the main column's minimum, the gap and the set side
// width. One pixel less puts the side column at y = 100 + 24 = 124, for a height of 124 + 60 =
// 184.
TEST(SideColumnLayoutTest, TheSideColumnGoesBelowWhereBothDoNotFitAndTheMinimumIsTheWiderColumn) {
  QWidget holder;
  auto* main = new QWidget;
  main->setMinimumSize(400, 100);
  auto* side = new QWidget;
  side->setMinimumSize(200, 60);
  auto* columns = new SideColumnLayout(300, 40, 24, &holder);
  columns->addWidget(main);
  columns->addWidget(side);
  EXPECT_EQ(columns->minimumSize().width(), 400) << "stacked, the columns need no more than the wider";

  holder.resize(740, 500);
  holder.show();
  EXPECT_TRUE(columns->sideBySide(740));
  EXPECT_EQ(main->geometry(), QRect(0, 0, 400, 100));
  EXPECT_EQ(side->geometry(), QRect(440, 0, 300, 60)) << "tops aligned, the side at its set width";
  // Side by side the taller column sets the height; stacked, both heights and the gap of 24 add
  // up.
  EXPECT_EQ(columns->heightForWidth(740), 100);

  holder.resize(739, 500);
  EXPECT_FALSE(columns->sideBySide(739));
  EXPECT_EQ(main->geometry(), QRect(0, 0, 739, 100));
  EXPECT_EQ(side->geometry(), QRect(0, 124, 739, 60)) << "below the main column, full width";
  EXPECT_EQ(columns->heightForWidth(739), 184);
}

// A slot filled before it has a parent opens no window of its own; in its
// parent it shows with content and hides without.
TEST(KeyedSlotTest, FilledBeforeItHasAParentItOpensNoWindowAndShowsInItsParent) {
  auto* slot = new KeyedSlot;
  // The content is built at once, but showIfContent() does nothing while there is no parent.
  slot->set(QStringLiteral("a"), [] { return new QWidget; });
  EXPECT_EQ(slot->windowHandle(), nullptr);
  EXPECT_FALSE(slot->isVisible());

  QWidget parent;
  auto* layout = new QVBoxLayout(&parent);
  parent.show();
  layout->addWidget(slot);
  // Taking the slot into the layout changes its parent, and the slot answers that with a queued
  // call to showIfContent(). Without this run of the queue it would still be hidden.
  QCoreApplication::processEvents();
  EXPECT_TRUE(slot->isVisible());
  EXPECT_TRUE(slot->content()->isVisible());

  // The key differs from "a", so the builder runs and its null replaces the content. The slot has
  // a parent by now, so it hides within the call, with no event queue needed.
  slot->set(QStringLiteral("none"), [] { return nullptr; });
  EXPECT_TRUE(slot->isHidden());
}

}  // namespace
}  // namespace qv::core::ui

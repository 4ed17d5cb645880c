/*
 * Exercises the small display widgets and their share functions, mostly through accessors that
 * report text, colour, arrows and geometry rather than painted pixels. The share functions run
 * over tables of inputs and expected results. Most widgets live on the stack without a parent, and
 * the bars are resized by hand because their segments depend on the widget's size. Expected
 * colours come from the theme for a null widget. Click tests record callbacks in local variables
 * that the lambdas capture by reference.
 */
#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "core/theme/theme_access.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/figures.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_hover_row.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

TEST(AvailabilityBarTest, SharesInThousandths) {
  struct Case {
    int in, maybe, out, total;
    AvailabilityShares shares;
  };
  // One of three rounds to 333 three times, and the missing 1 goes to the rest so that the sum
  // stays 1000. A total of 0 makes the whole bar rest. With counts above the total the shares may
  // exceed 1000 together, here 1500 + 1000.
  const Case cases[] = {
      {1, 1, 1, 3, {333, 333, 333, 1}},
      {0, 0, 0, 0, {0, 0, 0, 1000}},
      {2, 0, 0, 2, {1000, 0, 0, 0}},
      {1, 0, 1, 4, {250, 0, 250, 500}},
      // Counts above the total never give a negative rest.
      {3, 2, 0, 2, {1500, 1000, 0, 0}},
  };
  // EXPECT rather than ASSERT lets the later cases run after a failure.
  for (const Case& c : cases)
    EXPECT_EQ(availabilityShares(c.in, c.maybe, c.out, c.total), c.shares) << c.in << c.maybe << c.out << c.total;
}

TEST(AvailabilityBarTest, SegmentsOnlyForSharesAboveZeroAndTheLabel) {
  // Zero counts still give one rectangle: the rest has the full 1000 thousandths.
  AvailabilityBar empty(0, 0, 0, 0);
  empty.resize(300, 20);
  EXPECT_EQ(empty.label(), QStringLiteral("0/0"));
  EXPECT_EQ(empty.segmentRects().size(), 1u);

  // With the label off, neither text nor gap is reserved, so the single segment spans the full
  // 300.
  AvailabilityBar full(2, 0, 0, 2, {.showLabel = false});
  full.resize(300, 20);
  EXPECT_EQ(full.label(), QString());
  // ASSERT stops the test here, because the next check indexes the first rectangle.
  ASSERT_EQ(full.segmentRects().size(), 1u);
  EXPECT_DOUBLE_EQ(full.segmentRects()[0].width(), 300);

  // The suffix is given without a space; the label puts one between "1/3" and "in".
  AvailabilityBar thirds(1, 1, 1, 3, {.labelSuffix = QStringLiteral("in")});
  thirds.resize(300, 20);
  EXPECT_EQ(thirds.label(), QStringLiteral("1/3 in"));
  const std::vector<QRectF> rects = thirds.segmentRects();
  // The fourth rectangle is the rest, which is only 1 thousandth wide but still above 0.
  ASSERT_EQ(rects.size(), 4u);
  // The first segment is 333 thousandths of the bar, so its width divided by 0.333 is the whole
  // bar's width. The four shares sum to 1000, so the last segment must end exactly there.
  EXPECT_DOUBLE_EQ(rects[3].right(), rects[0].left() + (rects[0].width() / 0.333));
  // The label needs room of its own beyond the gap of 11, so the bar ends before 289.
  EXPECT_LT(rects[3].right(), 300 - AvailabilityBar::kLabelGap);
}

TEST(RosterNumberBadgeTest, Texts) {
  struct Case {
    std::optional<QString> number;
    bool managerOnly;
    QString shown;
  };
  // The manager flag wins over a number: "7" with the flag shows "M". The cut keeps the front of
  // the number, "123" becoming "12".
  const Case cases[] = {
      {QStringLiteral("7"), true, QStringLiteral("M")},     {std::nullopt, true, QStringLiteral("M")},
      {QStringLiteral("123"), false, QStringLiteral("12")}, {QStringLiteral("7"), false, QStringLiteral("7")},
      {std::nullopt, false, QStringLiteral("-")},
  };
  for (const Case& c : cases) {
    RosterNumberBadge badge(c.number, Availability::inYes, 13, 24, c.managerOnly);
    EXPECT_EQ(badge.text(), c.shown) << c.number.value_or(QStringLiteral("none")).toStdString();
  }
  // The colour follows the availability alone; the same number "9" gets two different colours.
  const PavTheme& pav = pavThemeOf(nullptr);
  EXPECT_EQ(RosterNumberBadge(QStringLiteral("9"), Availability::maybe, 13, 24).color(), pav.attendanceMaybe);
  EXPECT_EQ(RosterNumberBadge(QStringLiteral("9"), Availability::noReply, 13, 24).color(), pav.attendanceNoReply);
}

TEST(PavProgressBarTest, SharesFromTheFraction) {
  // Values outside 0 to 1 are clamped, and NaN counts as 0. 0.0004 is above 0 but is 0.4
  // thousandths, which rounds to nothing filled, while the other side rounds from 999.6 to 1000.
  const std::pair<double, ProgressShares> cases[] = {
      {0.25, {250, 750}},        {0, {0, 1000}},      {1, {1000, 0}}, {1.7, {1000, 0}}, {-0.5, {0, 1000}},
      {std::nan(""), {0, 1000}}, {0.0004, {0, 1000}},
  };
  for (const auto& [fraction, shares] : cases) EXPECT_EQ(progressShares(fraction), shares) << fraction;
  // The widget's constructor must take NaN as the plain function does.
  EXPECT_EQ(PavProgressBar(std::nan("")).shares(), (ProgressShares{0, 1000}));
}

TEST(SortableHeaderRowTest, SortedColumnShowsArrowAndTapsReportTheIndex) {
  // Declared before the header, whose callback keeps a reference to it.
  std::vector<int> taps;
  SortableHeaderRow header({QStringLiteral("Team"), QStringLiteral("W"), QStringLiteral("Pts")}, {std::nullopt, 50, 60},
                           {.rightAligned = {1, 2}, .sortedColumn = 2, .ascending = false, .onSort = [&](int column) {
                              taps.push_back(column);
                            }});
  header.resize(400, 40);
  header.show();
  const PavTheme& pav = pavThemeOf(nullptr);
  EXPECT_EQ(header.cell(0)->arrow(), SortArrow::none);
  EXPECT_EQ(header.cell(0)->labelStyle().color, pav.placeholder);
  EXPECT_EQ(header.cell(2)->arrow(), SortArrow::down);
  EXPECT_EQ(header.cell(2)->labelStyle().color, pav.muted);
  EXPECT_EQ(header.cell(0)->shownLabel(), QStringLiteral("TEAM"));
  // The columns are clicked in reverse order, so the expected 1, 0 shows that the column index is
  // reported and not a running count.
  QTest::mouseClick(header.cell(1), Qt::LeftButton);
  QTest::mouseClick(header.cell(0), Qt::LeftButton);
  EXPECT_EQ(taps, (std::vector<int>{1, 0}));
  // The header changes nothing by itself.
  EXPECT_EQ(header.cell(2)->arrow(), SortArrow::down);
  EXPECT_TRUE(header.isHeader());
  EXPECT_EQ(header.ruleColor(), pav.ruleStrong);
}

TEST(SortableHeaderRowTest, WithoutCallbackCellsDoNotReact) {
  // The sort arrow does not depend on the callback, and a sorted column points up unless ascending
  // is switched off.
  SortableHeaderRow header({QStringLiteral("Name")}, {std::nullopt}, {.sortedColumn = 0});
  EXPECT_FALSE(header.cell(0)->hasAction());
  EXPECT_EQ(header.cell(0)->arrow(), SortArrow::up);
}

// Screens and tests find a table's header by its type among other widgets.
TEST(SortableHeaderRowTest, IsFoundByItsTypeAmongOtherWidgets) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  // A plain widget comes first, so a lookup that accepted any QWidget would return it instead of
  // the header. The page owns both through its layout.
  column->addWidget(new QWidget);
  auto* header = new SortableHeaderRow({QStringLiteral("Team")}, {std::nullopt}, {});
  column->addWidget(header);
  EXPECT_EQ(page.findChild<SortableHeaderRow*>(), header);
}

TEST(PavTableTest, ActionWrapsInHoverRowAndOpacityFadesTheWholeRow) {
  int taps = 0;
  PavTable row({std::nullopt, 50}, {new QWidget, new QWidget}, {.action = [&] { ++taps; }, .opacity = 0.6});
  // The click below needs a real hover row, so a null one ends the test.
  ASSERT_NE(row.hoverRow(), nullptr);
  platform::testing::click(row.hoverRow());
  EXPECT_EQ(taps, 1);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row.graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_DOUBLE_EQ(effect->opacity(), 0.6);
  EXPECT_EQ(row.ruleColor(), pavThemeOf(nullptr).rule);

  // Without an action or an opacity, neither the hover row nor the graphics effect is created.
  PavTable plain({std::nullopt}, {new QWidget});
  EXPECT_EQ(plain.hoverRow(), nullptr);
  EXPECT_EQ(plain.graphicsEffect(), nullptr);
}

TEST(PavStatTest, ValueWithAndWithoutSuffixAndEllipsis) {
  PavStat alone(QStringLiteral("$120"));
  EXPECT_EQ(alone.shownValueLine(400), (std::pair<QString, QString>{QStringLiteral("$120"), QString()}));
  PavStat withSuffix(QStringLiteral("8"), {.suffix = QStringLiteral("/12"), .label = QStringLiteral("Replied")});
  EXPECT_EQ(withSuffix.shownValueLine(400).second, QStringLiteral("/12"));
  // Fifty digits cannot fit in 120. The value is then cut with an ellipsis and the suffix is
  // dropped entirely.
  PavStat longOne(QStringLiteral("1234567890").repeated(5), {.suffix = QStringLiteral(" pts")});
  const auto [value, suffix] = longOne.shownValueLine(120);
  EXPECT_TRUE(value.endsWith(QChar(0x2026)));
  EXPECT_TRUE(suffix.isEmpty());
  // Both figures use the default value size, so the extra height comes from the label and its gap.
  EXPECT_GT(withSuffix.heightForWidth(200), alone.heightForWidth(200));
}

TEST(AvailabilityDotRowTest, TilesCarryTooltipsAndWrap) {
  std::vector<AvailabilityDot> entries;
  for (int i = 0; i < 8; ++i)
    entries.push_back({QString::number(i + 1), Availability::out, QStringLiteral("Player %1").arg(i + 1)});
  AvailabilityDotRow row(entries, 26);
  EXPECT_EQ(row.tile(3)->toolTip(), QStringLiteral("Player 4"));
  EXPECT_EQ(row.tile(3)->size(), QSize(26, 26));
  // 8 tiles of 26 with 5 between: 243 wide on one line, two lines at 120.
  EXPECT_EQ(row.heightForWidth(243), 26);
  // Four tiles need 4 x 26 + 3 x 5 = 119, which just fits in 120, so the eight tiles make two
  // lines of four.
  EXPECT_EQ(row.heightForWidth(120), 26 + 5 + 26);
}

TEST(AvailabilityDotRowTest, APlayerWithoutANumberShowsInitialsNotAnEmptySquare) {
  // The tooltip doubles as the source of the initials: "Pia Lind" gives "PL". A number, where
  // present, wins over the name.
  AvailabilityDotRow row(
      {{QString(), Availability::inYes, QStringLiteral("Pia Lind")}, {"7", Availability::inYes, "Sam"}});
  EXPECT_EQ(row.tile(0)->text(), QStringLiteral("PL"));
  EXPECT_EQ(row.tile(1)->text(), QStringLiteral("7"));
}

}  // namespace
}  // namespace qv::core::ui

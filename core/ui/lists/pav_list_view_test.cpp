/*
 * Shows real lists in a ThemeScope and checks them from outside, through row rectangles, scroll
 * values, simulated input and the accessibility interface. ShownList builds the usual set-up of
 * named players, a model, a counting delegate and a view at 400 by 600; the test of varying
 * heights builds its own. Layout, animation and theme changes finish in the event loop, so the
 * tests run it or wait before they read a result.
 */
#include "core/ui/lists/pav_list_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/theme/theme_scope.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/lists/pav_list_row_delegate.h"
#include "core/ui/lists/record_list_model.h"

namespace qv::core::ui {
namespace {

struct NamedPlayer {
  QString id;
  QString name;
  bool operator==(const NamedPlayer&) const = default;
};

std::vector<NamedPlayer> players(int count) {
  std::vector<NamedPlayer> result;
  result.reserve(size_t(count));
  for (int i = 0; i < count; ++i) result.push_back({QString::number(i), QStringLiteral("Player %1").arg(i)});
  return result;
}

// Counts the rows it paints.
class CountingDelegate : public PavListRowDelegate {
 public:
  // Mutable, since paintRow is const; a test sets it to 0 before the repaint it measures.
  mutable int painted = 0;

 protected:
  void paintRow(QPainter& painter, const Row& row) const override {
    ++painted;
    PavListRowDelegate::paintRow(painter, row);
  }
};

// A list of players in a theme scope, on screen.
struct ShownList {
  // Owns the rest in the end: the view takes the parentless model and delegate, and the layout
  // puts the view under the scope.
  ThemeScope scope{lightTheme()};
  RecordListModel<NamedPlayer>* model = new RecordListModel<NamedPlayer>(
      [](const NamedPlayer& p) { return p.id; }, [](const NamedPlayer& p) { return ListRow{.title = p.name}; });
  CountingDelegate* delegate = new CountingDelegate;
  PavListView* view;

  explicit ShownList(int count, PavListView::Options options = {}) {
    model->setRecords(players(count));
    view = new PavListView(model, delegate, options);
    auto* layout = new QVBoxLayout(&scope);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    scope.resize(400, 600);
    scope.show();
    // Lets the show and the layout run, so visualRect gives real places.
    QApplication::processEvents();
  }
  QPoint centreOf(int row) const { return view->visualRect(model->index(row)).center(); }
  QString keyOf(const QModelIndex& index) const { return index.data(PavListModel::KeyRole).toString(); }
};

TEST(PavListViewTest, AHundredThousandRowsPaintOnlyWhatShowsWithNoWidgetPerRow) {
  ShownList list(100'000);
  EXPECT_LT(list.view->findChildren<QWidget*>().size(), 10);
  const int rowHeight = list.view->visualRect(list.model->index(0)).height();
  // Ties the delegate to the PavListRow widget: a title-only row has to be equally high in either
  // form.
  EXPECT_EQ(rowHeight, PavListRow(QStringLiteral("Player 0"), {}).sizeHint().height());
  EXPECT_EQ(list.view->visualRect(list.model->index(0)).width(), list.view->viewport()->width());
  // The maximum is the height of all rows less the viewport, which is far shorter than the 1,000
  // rows of slack.
  EXPECT_GT(list.view->verticalScrollBar()->maximum(), 99'000 * rowHeight);

  list.delegate->painted = 0;
  // Scrolling is per pixel, so this value puts row 50,000 exactly at the top, where the last check
  // looks for it.
  list.view->verticalScrollBar()->setValue(50'000 * rowHeight);
  list.view->viewport()->repaint();
  // With rows of 44 that is 13 + 2 = 15: the whole rows that fit, and a cut one at each end.
  EXPECT_LE(list.delegate->painted, 600 / rowHeight + 2);
  EXPECT_EQ(list.keyOf(list.view->indexAt(QPoint(10, 1))), QStringLiteral("50000"));
}

TEST(PavListViewTest, UpdatesKeepScrollPositionSelectionAndCurrentRow) {
  ShownList list(1'000, {.selectable = true});
  const QModelIndex chosen = list.view->indexOfKey(QStringLiteral("500"));
  list.view->scrollTo(chosen, QAbstractItemView::PositionAtTop);
  list.view->setCurrentIndex(chosen);
  const int scrolled = list.view->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);

  std::vector<NamedPlayer> next = players(1'000);
  next[500].name = QStringLiteral("Renamed");
  // The removal and the insertion lie below row 500, so neither moves the rows above it and the
  // scroll value can be compared as it stands.
  next.erase(next.begin() + 900);
  next.push_back({QStringLiteral("new"), QStringLiteral("Newcomer")});
  list.model->setRecords(next);
  QApplication::processEvents();

  EXPECT_EQ(list.view->verticalScrollBar()->value(), scrolled);
  ASSERT_EQ(list.view->selectionModel()->selectedIndexes().size(), 1);
  EXPECT_EQ(list.keyOf(list.view->selectionModel()->selectedIndexes().front()), QStringLiteral("500"));
  EXPECT_EQ(list.keyOf(list.view->currentIndex()), QStringLiteral("500"));
  EXPECT_EQ(list.view->currentIndex().data().toString(), QStringLiteral("Renamed"));
}

TEST(PavListViewTest, HoverAndPressBandsAndActivation) {
  ShownList list(20);
  QSignalSpy activated(list.view, &PavListView::rowActivated);
  QWidget* viewport = list.view->viewport();
  const QModelIndex second = list.model->index(2);

  QTest::mouseMove(viewport, list.centreOf(2));
  EXPECT_EQ(list.view->hoveredIndex(), second);
  EXPECT_DOUBLE_EQ(list.view->targetBandOpacity(second), PavHoverRow::kHoverOpacity);
  QTest::mousePress(viewport, Qt::LeftButton, {}, list.centreOf(2));
  EXPECT_DOUBLE_EQ(list.view->targetBandOpacity(second), PavHoverRow::kPressedOpacity);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, list.centreOf(2));
  ASSERT_EQ(activated.size(), 1);
  EXPECT_EQ(activated.front().front().toInt(), 2);

  // Released on another row: no activation.
  QTest::mousePress(viewport, Qt::LeftButton, {}, list.centreOf(2));
  // The press was on row 2, so the release on row 4 ends it without a signal and the count stays
  // at 1.
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, list.centreOf(4));
  EXPECT_EQ(activated.size(), 1);
  EXPECT_EQ(list.view->pressedIndex(), QModelIndex());

  // The band moves toward its target over the animation.
  QTest::mouseMove(viewport, list.centreOf(6));
  // bandOpacity takes time to arrive, hence the wait; targetBandOpacity switches at once.
  QTRY_COMPARE(list.view->bandOpacity(list.model->index(6)), PavHoverRow::kHoverOpacity);
  EXPECT_DOUBLE_EQ(list.view->targetBandOpacity(second), 0);

  // From the keyboard, the current row shows the band and Enter activates it.
  list.view->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list.view, Qt::Key_Down);
  const QModelIndex current = list.view->currentIndex();
  EXPECT_DOUBLE_EQ(list.view->targetBandOpacity(current), PavHoverRow::kHoverOpacity);
  QTest::keyClick(list.view, Qt::Key_Return);
  // Two signals by now: the click on row 2 and this key.
  ASSERT_EQ(activated.size(), 2);
  EXPECT_EQ(activated.back().front().toInt(), current.row());
}

// Rows of three heights, as messages of different lengths.
class VaryingDelegate : public PavListDelegate {
 public:
  VaryingDelegate() : PavListDelegate({}) {}
  // Heights go 30, 50, 70 and round again: row 4 gives 30 + 1 * 20 = 50.
  static int heightOf(int row) { return 30 + (row % 3) * 20; }

 protected:
  void paintRow(QPainter&, const Row&) const override {}
  int rowHeight(const AppTheme&, const QModelIndex& index, int) const override { return heightOf(index.row()); }
};

TEST(PavListViewTest, RowsOfTheirOwnHeightsAreLaidOutInBatches) {
  ThemeScope scope(lightTheme());
  auto* model = new RecordListModel<NamedPlayer>([](const NamedPlayer& p) { return p.id; },
                                                 [](const NamedPlayer& p) { return ListRow{.title = p.name}; });
  model->setRecords(players(1'000));
  auto* view = new PavListView(model, new VaryingDelegate, {.uniformRows = false});
  auto* layout = new QVBoxLayout(&scope);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  scope.resize(400, 600);
  scope.show();
  int total = 0;
  // 333 groups of 30 + 50 + 70 make 49,950, and row 999 adds 30: 49,980.
  for (int row = 0; row < 1'000; ++row) total += VaryingDelegate::heightOf(row);
  // Batches are laid out over several turns of the event loop, so the wait lasts until the scroll
  // range covers the full height.
  QTRY_COMPARE(view->verticalScrollBar()->maximum(), total - view->viewport()->height());
  // One row of each height, and the last row, which is laid out in the final batch.
  for (int row : {0, 1, 2, 999})
    EXPECT_EQ(view->visualRect(model->index(row)).height(), VaryingDelegate::heightOf(row));
}

TEST(PavListViewTest, AThemeChangeMeasuresRowsAgain) {
  ShownList list(100);
  AppTheme larger = lightTheme();
  larger.text.titleSmall.size = 40;
  list.scope.setTheme(larger, /*animate=*/false);
  // The view only schedules its new layout on the theme event, so the loop has to run before
  // heights are read.
  QApplication::processEvents();
  EXPECT_GT(list.view->visualRect(list.model->index(0)).height(), PavListRowDelegate::kMinHeight);
}

TEST(PavListViewTest, AssistiveTechnologyReadsEachRowsTitle) {
  ShownList list(5);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list.view);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->tableInterface(), nullptr);
  // Row 3, column 0: a list has a single column. The name is the row's title, though no widget
  // stands for the row.
  QAccessibleInterface* cell = accessible->tableInterface()->cellAt(3, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Player 3"));
}

}  // namespace
}  // namespace qv::core::ui

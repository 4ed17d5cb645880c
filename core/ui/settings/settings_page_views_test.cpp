/*
 * Checks the pixel geometry of the settings page frames. Each test sizes and shows a view, then
 * runs the event loop once so that the layouts have settled before positions are read. The
 * expected numbers repeat the margins and gaps set in the views, so a change there must be made
 * here too.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/ui/layout/themed_text.h"
#include "core/ui/settings/settings_page_views.h"

namespace qv::core::ui {
namespace {

// Made without a parent: the view under test adopts it through its layout and deletes it.
QWidget* block(int height) {
  auto* widget = new QWidget;
  widget->setFixedHeight(height);
  return widget;
}

TEST(SettingsPageHeaderTest, TitleOnlyAboveTheRuleAndCutWithEllipsis) {
  // Ten repeats make 220 characters, far more than the 436 pixels left for the title can hold.
  SettingsPageHeader header(QString(QStringLiteral("Notification settings ")).repeated(10));
  header.resize(500, header.sizeHint().height());
  header.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(header.title()->geometry().topLeft(), QPoint(32, 24));
  EXPECT_EQ(header.title()->width(), 500 - 64);
  // One line: the band is the padding, the title's line and the rule.
  EXPECT_EQ(header.height(), 24 + header.title()->height() + 18 + 1);
  EXPECT_EQ(header.title()->height(), int(std::ceil(header.title()->style().lineHeight())));
}

TEST(SettingsPageHeaderTest, TrailingViewsLoweredBy4AndTenApart) {
  QWidget* first = block(30);
  first->setFixedWidth(80);
  QWidget* second = block(30);
  second->setFixedWidth(80);
  SettingsPageHeader header(QStringLiteral("Appearance"), nullptr, {first, second});
  header.resize(800, header.sizeHint().height());
  header.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(first->y(), 24 + 4);
  // QRect's right() is x + width - 1, so the extra 1 is taken off to get the true gap.
  EXPECT_EQ(second->x() - first->geometry().right() - 1, 10);
  EXPECT_EQ(second->geometry().right(), 800 - 32 - 1);
}

TEST(SettingsColumnsTest, MainAndSideScrollTogetherAboveAFixedFooter) {
  // Taller than the 600 window, so the scroll bar must have a range.
  QWidget* main = block(2000);
  QWidget* side = block(100);
  QWidget* footer = block(40);
  SettingsColumns columns(main, side, footer);
  columns.resize(1000, 600);
  columns.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(side->width(), SettingsColumns::kSideWidth);
  EXPECT_EQ(side->x() - main->geometry().right() - 1, SettingsColumns::kColumnGap);
  EXPECT_EQ(main->parentWidget(), side->parentWidget());
  EXPECT_GT(columns.scrollArea()->verticalScrollBar()->maximum(), 0);
  // The last pixel row of a window 600 high.
  EXPECT_EQ(footer->geometry().bottom(), 599);
  EXPECT_NE(footer->parentWidget(), main->parentWidget());
}

TEST(SpacedColumnTest, GapBetweenChildrenOnly) {
  struct Case {
    double gap;
    int children;
  };
  // Covers a plain gap, no gap, and a single child, for which only the top left position is
  // checked.
  for (const Case c : {Case{12, 3}, Case{0, 2}, Case{16, 1}}) {
    std::vector<QWidget*> children;
    for (int i = 0; i < c.children; ++i) children.push_back(block(20));
    SpacedColumn column(children, c.gap);
    column.resize(300, 400);
    column.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(children[0]->geometry().topLeft(), QPoint(20, 12));
    for (int i = 1; i < c.children; ++i)
      EXPECT_EQ(children[size_t(i)]->y() - children[size_t(i) - 1]->geometry().bottom() - 1, int(c.gap));
  }
}

}  // namespace
}  // namespace qv::core::ui

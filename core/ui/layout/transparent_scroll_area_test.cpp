/*
 * Checks the scroll area by its pixels as well as its properties. Each test puts it over a page
 * painted plain red and grabs the page, so red at a point shows that nothing above painted there.
 */
#include "core/ui/layout/transparent_scroll_area.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include "core/ui/layout/themed_scroll_bar.h"

namespace qv::core::ui {
namespace {

// Fills itself with a colour that is easy to tell from a widget's background.
class RedPage : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(TransparentScrollAreaTest, PageShowsThroughAndViewsInsideKeepTheirOwnPainting) {
  RedPage page;
  page.resize(300, 200);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* field = new QLineEdit;
  column->addWidget(field);
  column->addStretch();
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = makeVerticalScrollArea(content);
  layout->addWidget(scroll);
  page.show();

  const QImage shown = page.grab().toImage();
  // The point is in the stretch below the field, where the scroll area, its viewport and the
  // content all lie over the page.
  EXPECT_EQ(QColor(shown.pixel(150, 180)), QColor(Qt::red));
  // A style sheet would hand every view inside to the style sheet style.
  EXPECT_TRUE(scroll->styleSheet().isEmpty());
  EXPECT_FALSE(field->style()->inherits("QStyleSheetStyle"));
  EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The content follows the viewport's width, so switching the horizontal bar off cuts nothing
  // here.
  EXPECT_EQ(content->width(), scroll->viewport()->width());
}

// The bar is the theme's thin thumb over the page, where the style has its
// slider: a click beside it pages as on any scroll bar.
TEST(TransparentScrollAreaTest, ItsScrollBarIsAThemedThumbOverThePage) {
  RedPage page;
  page.resize(300, 200);
  auto* content = new QWidget;
  // Far higher than the page's 200, so there is a range to scroll and the thumb is not empty.
  content->setMinimumHeight(1000);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = makeVerticalScrollArea(content);
  layout->addWidget(scroll);
  page.show();
  // Lets pending layout work finish before the bar's geometry is read.
  QCoreApplication::processEvents();

  auto* bar = qobject_cast<ThemedScrollBar*>(scroll->verticalScrollBar());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->width(), ThemedScrollBar::kExtent);
  const QRect thumb = bar->thumbRect();
  ASSERT_FALSE(thumb.isEmpty());
  const QImage shown = page.grab().toImage();
  const QPoint barAt = bar->mapTo(&page, QPoint(0, 0));
  QImage thumbOverPage(1, 1, QImage::Format_ARGB32);
  thumbOverPage.fill(Qt::red);
  // The thumb's colour is translucent, so the expected pixel is made by blending it over one red
  // pixel. The temporary painter ends with the statement, before the image is read.
  QPainter(&thumbOverPage).fillRect(thumbOverPage.rect(), bar->thumbColor());
  EXPECT_EQ(QColor(shown.pixel(barAt + thumb.center())), QColor(thumbOverPage.pixel(0, 0)));
  EXPECT_EQ(QColor(shown.pixel(barAt + QPoint(bar->width() / 2, bar->height() - 20))), QColor(Qt::red));

  // At value 0 the thumb is at the top, so a point 20 above the bar's end is beyond it and the
  // click moves the value on.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
  EXPECT_GT(bar->value(), 0);
}

}  // namespace
}  // namespace qv::core::ui

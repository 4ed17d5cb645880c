#include "core/ui/layout/transparent_scroll_area.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace qv::core::ui {
namespace {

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
  EXPECT_EQ(QColor(shown.pixel(150, 180)), QColor(Qt::red));
  // A style sheet would hand every view inside to the style sheet style.
  EXPECT_TRUE(scroll->styleSheet().isEmpty());
  EXPECT_FALSE(field->style()->inherits("QStyleSheetStyle"));
  EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(content->width(), scroll->viewport()->width());
}

}  // namespace
}  // namespace qv::core::ui

// The dashed outlines and lines of the lineup's and the leagues' boxes.
#include "core/ui/layout/dashed_painters.h"

#include <gtest/gtest.h>

namespace qv::core::ui {
namespace {

TEST(DashedPaintersTest, ABottomLineIsFourOnThreeOffAndEndsAtTheEdge) {
  // The second dash would run from 7 to 11 and is cut at 10.
  EXPECT_EQ(bottomLineDashes(10), (std::vector<std::pair<double, double>>{{0, 4}, {7, 10}}));
  EXPECT_TRUE(bottomLineDashes(0).empty());
}

TEST(DashedPaintersTest, DashesFollowTheRoundedCornersAndAShortContourIsOneDash) {
  QPainterPath box;
  box.addRoundedRect(QRectF(0, 0, 100, 40), 12, 12);
  const QPainterPath pieces = dashedPieces(box, 5, 4);
  // A dash starts every 5 + 4 = 9. The outline is about 259.4 long, which makes 28.8 periods and
  // so 29 pieces, the last one included.
  EXPECT_EQ(pieces.toSubpathPolygons().size(), static_cast<qsizetype>(std::ceil(box.length() / 9)));
  for (const QPolygonF& piece : pieces.toSubpathPolygons()) {
    // The box is widened by 0.01 on each side for rounding in the sampled points.
    for (const QPointF& point : piece) EXPECT_TRUE(QRectF(-0.01, -0.01, 100.02, 40.02).contains(point));
  }
  bool onTheCorner = false;
  for (const QPolygonF& piece : pieces.toSubpathPolygons()) {
    for (const QPointF& point : piece) {
      // A square corner would pass through the origin; with a radius of 12 the arc comes no nearer
      // than about 5.
      EXPECT_GT(std::hypot(point.x(), point.y()), 3) << "the corner is rounded, not square";
      onTheCorner = onTheCorner || (point.x() > 1 && point.x() < 11 && point.y() > 1 && point.y() < 11);
    }
  }
  EXPECT_TRUE(onTheCorner);

  QPainterPath tiny;
  tiny.moveTo(0, 0);
  tiny.lineTo(3, 0);
  const QList<QPolygonF> one = dashedPieces(tiny, 5, 4).toSubpathPolygons();
  ASSERT_EQ(one.size(), 1);
  // The dash of 5 stops at the line's end, 3.
  EXPECT_DOUBLE_EQ(one[0].last().x(), 3);
}

}  // namespace
}  // namespace qv::core::ui

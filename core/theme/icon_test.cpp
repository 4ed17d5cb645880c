#include "core/theme/icon.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "core/theme/app_fonts.h"

namespace qv::core {
namespace {

TEST(IconTest, NamesBecomeSingleGlyphs) {
  EXPECT_TRUE(registerAppFonts().contains(QString::fromLatin1(kIconFamily)));
  const QFontMetricsF metrics(iconFont(24));
  // The ligature draws "check_circle" as one square glyph, not twelve letters.
  EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("check_circle")), 24.0, 1.0);
  EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("add")), 24.0, 1.0);
}

TEST(IconTest, PaintsInTheGivenColour) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    paintIcon(painter, QRectF(0, 0, 32, 32), QStringLiteral("add"), QColor(255, 0, 0), 24);
  }
  // The plus crosses the centre.
  EXPECT_EQ(image.pixelColor(16, 16).red(), 255);
  EXPECT_GT(image.pixelColor(16, 16).alpha(), 200);
}

}  // namespace
}  // namespace qv::core

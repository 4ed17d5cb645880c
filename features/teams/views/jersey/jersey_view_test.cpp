// The jersey graphic, checked on its rendered pixels.
#include "features/teams/views/jersey/jersey_view.h"

#include <gtest/gtest.h>

#include <QImage>

#include "features/teams/views/jersey/jersey_style.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

// At this side a fraction of 0.01 is 2 px, which lets the samples below hit narrow details such as
// the neck band.
constexpr int kSide = 200;

// QWidget::render paints a widget that was never shown, so no window has to open, though a
// QApplication must exist.
QImage render(JerseyLook look) {
  JerseyView view(std::move(look), kSide);
  view.resize(kSide, kSide);
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  view.render(&image);
  return image;
}

// Takes fractions from 0 up to but not including 1; 1.0 would give index 200, past the last pixel.
QColor at(const QImage& image, double x, double y) { return image.pixelColor(int(x * kSide), int(y * kSide)); }

// Within a step of rounding, as blending gives.
bool near(const QColor& a, const QColor& b) {
  // Compares red, green and blue only, each within 3 of 255; alpha plays no part.
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

// Works out the blend of a translucent colour on an opaque one, which gives the expected value of
// a trim pixel without reading it from the drawing.
QColor over(const QColor& top, const QColor& below) {
  const double a = top.alphaF();
  return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                          top.blueF() * a + below.blueF() * (1 - a));
}

// Pixels of exactly this colour in the middle third, where the number sits.
int countInMiddle(const QImage& image, const QColor& color) {
  // The rows and columns run from 66 to 132. Matching goes through near(), so slightly rounded
  // pixels count as well.
  int count = 0;
  for (int y = kSide / 3; y < 2 * kSide / 3; ++y) {
    for (int x = kSide / 3; x < 2 * kSide / 3; ++x) count += near(image.pixelColor(x, y), color) ? 1 : 0;
  }
  return count;
}

JerseyLook solid(const char* shirt, JerseyNumberColor number, const QString& text = "88") {
  return JerseyLook{.shirt = QColor(shirt),
                    .accent = QColor("#E0233D"),
                    .pattern = JerseyPattern::solid,
                    .silhouette = JerseySilhouette::crew,
                    .numberColor = number,
                    .number = text};
}

TEST(JerseyViewTest, NumbersAndTrimContrastWithTheShirt) {
  struct Case {
    const char* shirt;
    JerseyNumberColor choice;
    QColor number;
    QColor trimBase;
  };
  // The last two cases choose a number colour against the automatic one, proving that the trim
  // follows the shirt and not the number.
  const std::vector<Case> cases{
      {"#FFFFFF", JerseyNumberColor::automatic, kJerseyCharcoal, kJerseyCharcoal},
      {"#1B2A4A", JerseyNumberColor::automatic, kJerseyCream, kJerseyCream},
      {"#FFFFFF", JerseyNumberColor::white, kJerseyCream, kJerseyCharcoal},
      {"#1B2A4A", JerseyNumberColor::black, kJerseyCharcoal, kJerseyCream},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shirt);
    const QImage image = render(solid(c.shirt, c.choice));
    EXPECT_GT(countInMiddle(image, c.number), 200);
    // The V-neck band between the two notches shows the translucent trim.
    QColor trim = c.trimBase;
    trim.setAlpha(0x8C);
    // Row 40 lies between the trim notch, which ends at 36 px, and the body notch, which ends at
    // 44 px.
    EXPECT_TRUE(near(at(image, 0.5, 0.2), over(trim, QColor(c.shirt)))) << at(image, 0.5, 0.2).name().toStdString();
    // Inside the shallower notch the tile's shirt colour shows.
    EXPECT_TRUE(near(at(image, 0.5, 0.05), QColor(c.shirt)));
  }
}

TEST(JerseyViewTest, OnlyTheFirstTwoCharactersOfTheNumberShow) {
  // The images must match pixel for pixel. As the number is centred, a third digit that was merely
  // hidden would shift the other two and fail this.
  EXPECT_EQ(render(solid("#1B2A4A", JerseyNumberColor::automatic, "123")),
            render(solid("#1B2A4A", JerseyNumberColor::automatic, "12")));
  // The trim is cream based too, but its neck band ends above row 66, so it cannot add to this
  // count.
  EXPECT_EQ(countInMiddle(render(solid("#1B2A4A", JerseyNumberColor::automatic, "")), kJerseyCream), 0);
  EXPECT_EQ(jerseyNumberText(QStringLiteral("7\u0301x")), QStringLiteral("7\u0301x"));
  EXPECT_EQ(jerseyNumberText(QStringLiteral("123")), QStringLiteral("12"));
}

TEST(JerseyViewTest, CutsAndPatternsDrawTheirExtras) {
  const QColor shirt("#1B2A4A");
  const QColor accent("#E0233D");
  // The empty number keeps digits away from the sampled points.
  JerseyLook look = solid("#1B2A4A", JerseyNumberColor::automatic, "");
  const QColor trim = over(jerseyTrimColor(shirt), shirt);

  // Crew: the shirt body below the neck, nothing on the shoulders.
  EXPECT_TRUE(near(at(render(look), 0.5, 0.24), shirt));
  EXPECT_TRUE(near(at(render(look), 0.3, 0.06), shirt));

  look.silhouette = JerseySilhouette::hockey;
  const QImage hockey = render(look);
  EXPECT_TRUE(near(at(hockey, 0.3, 0.06), accent));  // shoulder block
  // The upright lace ends at 0.26 and the lowest crossbar at 0.249, so this point has a single
  // layer of trim. Where the two cross, the translucent colour is laid twice and would not match.
  EXPECT_TRUE(near(at(hockey, 0.49, 0.255), trim));  // lace bar

  look.silhouette = JerseySilhouette::pads;
  EXPECT_TRUE(near(at(render(look), 0.3, 0.1), accent));

  // The tank's cut-away shoulder shows the tile's shirt where the crew's
  // body (here its accent half) is.
  look.silhouette = JerseySilhouette::tank;
  look.pattern = JerseyPattern::half;
  // At a height of 0.15 the tank body begins near x = 0.067 and its trim at 0.075, so 0.06 is just
  // outside both. The crew body reaches the edge, and there the left half is accent.
  EXPECT_TRUE(near(at(render(look), 0.06, 0.15), shirt));
  look.silhouette = JerseySilhouette::crew;
  EXPECT_TRUE(near(at(render(look), 0.06, 0.15), accent));

  // Framed: an accent frame 0.13 of the side wide around a shirt jersey.
  look.pattern = JerseyPattern::framed;
  const QImage framed = render(look);
  // With the frame 0.13 wide, x = 0.08 is on it and x = 0.2 is inside the inner jersey; y = 0.6
  // stays clear of the neck and the rounded corners.
  EXPECT_TRUE(near(at(framed, 0.08, 0.6), accent));
  EXPECT_TRUE(near(at(framed, 0.2, 0.6), shirt));
}

TEST(JerseyStyleTest, SportsChooseTheirCutAndPattern) {
  EXPECT_EQ(jerseySilhouetteForSport(TeamSport::basketball), JerseySilhouette::tank);
  EXPECT_EQ(jerseySilhouetteForSport(TeamSport::volleyball), JerseySilhouette::tank);
  EXPECT_EQ(jerseySilhouetteForSport(TeamSport::football), JerseySilhouette::pads);
  EXPECT_EQ(jerseySilhouetteForSport(TeamSport::hockey), JerseySilhouette::hockey);
  // Flag football shares football's hoops but not its pads, so the two tables must be kept
  // separately.
  EXPECT_EQ(jerseySilhouetteForSport(TeamSport::flagFootball), JerseySilhouette::crew);
  EXPECT_EQ(defaultJerseyPatternForSport(TeamSport::fieldHockey), JerseyPattern::diagonal);
  EXPECT_EQ(defaultJerseyPatternForSport(TeamSport::basketball), JerseyPattern::sleeve);
  EXPECT_EQ(defaultJerseyPatternForSport(TeamSport::cricket), JerseyPattern::vertical);
  EXPECT_EQ(defaultJerseyPatternForSport(TeamSport::rugby), JerseyPattern::hoops);
  EXPECT_EQ(defaultJerseyPatternForSport(TeamSport::ultimate), JerseyPattern::half);
  EXPECT_EQ(defaultJerseyPatternForSport(TeamSport::tennis), JerseyPattern::solid);
  EXPECT_FALSE(isLightShirt(QColor("#1B2A4A")));
  EXPECT_TRUE(isLightShirt(QColor("#FFFFFF")));
}

}  // namespace
}  // namespace qv::teams

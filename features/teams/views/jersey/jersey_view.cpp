/*
 * Paints a jersey from a JerseyLook, back to front: shirt tile, trim, patterned body, shoulders,
 * cuffs or inner frame, then the number. Later layers rely on covering earlier ones, so the order
 * matters. Measures are mostly fractions of the side, which lets one drawing serve different
 * sizes. setLook stores a new look and asks for a repaint; paintEvent reads the look and reuses
 * the outlines cached in the three PolygonClipper members.
 */
#include "features/teams/views/jersey/jersey_view.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "core/formatting/color_parse.h"
#include "core/theme/pav_theme.h"
#include "features/teams/views/jersey/jersey_style.h"

namespace qv::teams {

namespace {

// One entry of the list given to bands(). The list must not be empty, its ends must rise, and the
// last end is 1.
struct Band {
  double end;  // where the colour stops, as a fraction of the gradient
  QColor color;
};

// Hard stops: each colour runs from the previous band's end to its own.
QLinearGradient bands(QPointF start, QPointF end, const std::vector<Band>& list) {
  QLinearGradient gradient(start, end);
  gradient.setSpread(QGradient::PadSpread);
  double from = 0;
  for (const Band& band : list) {
    gradient.setColorAt(from, band.color);
    // This stop sits a hair below the band's end, so the next colour can begin exactly at the end
    // with no visible blend. For {0.5, accent}, {1, shirt}, accent holds from 0 to just under 0.5
    // and shirt starts at 0.5.
    gradient.setColorAt(std::nextafter(band.end, 0.0), band.color);
    from = band.end;
  }
  gradient.setColorAt(1, list.back().color);
  return gradient;
}

// Gives the brush for the body outline only. Cuffs start from a plain shirt body and framed from
// an accent one; paintEvent adds the rest of both afterwards.
QBrush patternFill(const JerseyLook& look, double s) {
  const QColor& shirt = look.shirt;
  const QColor& accent = look.accent;
  const std::vector<Band> five{{0.2, accent}, {0.4, shirt}, {0.6, accent}, {0.8, shirt}, {1, accent}};
  switch (look.pattern) {
    case JerseyPattern::solid:
    case JerseyPattern::cuffs: return shirt;
    case JerseyPattern::framed: return accent;
    case JerseyPattern::horizontal: return bands({0, 0}, {0, s}, five);
    case JerseyPattern::vertical: return bands({0, 0}, {s, 0}, five);
    // The gradient runs from bottom left to top right and its bands lie across it, so the accent
    // sash goes from top left to bottom right through the centre.
    case JerseyPattern::diagonal: return bands({0, s}, {s, 0}, {{0.38, shirt}, {0.62, accent}, {1, shirt}});
    case JerseyPattern::sleeve: return bands({0, 0}, {s, 0}, {{0.18, accent}, {0.82, shirt}, {1, accent}});
    case JerseyPattern::hoops: return bands({0, 0}, {0, s}, {{0.36, shirt}, {0.64, accent}, {1, shirt}});
    case JerseyPattern::half: return bands({0, 0}, {s, 0}, {{0.5, accent}, {1, shirt}});
    case JerseyPattern::slant: {
      // Along 125 degrees, the end point in the box's alignment coordinates
      // (-1 to 1 across), the start its negation.
      const double angle = 125.0 * M_PI / 180.0;
      // Stretches the gradient line until the box's corners fall on its ends. At 125 degrees k is
      // about 1.393 and the end about (1.141, 0.799), which toBox maps to (1.070 s, 0.899 s),
      // outside the box; the bottom right corner projects exactly onto position 1.
      const double k = std::abs(std::sin(angle)) + std::abs(std::cos(angle));
      const QPointF end(std::sin(angle) * k, -std::cos(angle) * k);
      const auto toBox = [s](QPointF p) { return QPointF((p.x() + 1) / 2 * s, (p.y() + 1) / 2 * s); };
      return bands(toBox(-end), toBox(end),
                   {{0.44, shirt}, {0.47, jerseyFullContrast(shirt)}, {0.5, jerseySoftContrast(shirt)}, {1, accent}});
    }
  }
  return shirt;
}

// A block filled with the brush, bordered on the given sides.
void shoulderBlock(QPainter& painter, const QRectF& block, const QBrush& fill, const QColor& trim, bool padded) {
  painter.fillRect(block, fill);
  QPen border(trim, 1.5);
  border.setCapStyle(Qt::FlatCap);
  painter.setPen(border);
  // Half the 1.5 px pen on each side keeps the whole border inside the block.
  const QRectF edge = block.adjusted(0.75, 0.75, -0.75, -0.75);
  painter.drawLine(edge.topLeft(), edge.topRight());
  painter.drawLine(edge.topLeft(), edge.bottomLeft());
  painter.drawLine(edge.topRight(), edge.bottomRight());
  if (padded) {
    // Padded blocks get a 3 px translucent shadow along the bottom in place of a border line.
    painter.fillRect(QRectF(block.left(), block.bottom() - 3, block.width(), 3), QColor(0, 0, 0, 0x2E));
  } else {
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
  }
  painter.setPen(Qt::NoPen);
}

void paintShoulders(QPainter& painter, const JerseyLook& look, double s) {
  const QColor trim = jerseyTrimColor(look.shirt);
  // Pads are two accent blocks 0.34 of the side wide, leaving 0.32 free between them. The early
  // return skips the laces, which belong to the hockey cut.
  if (look.silhouette == JerseySilhouette::pads) {
    const QSizeF block(0.34 * s, 0.24 * s);
    shoulderBlock(painter, QRectF(QPointF(0, 0), block), look.accent, trim, true);
    shoulderBlock(painter, QRectF(QPointF(s - block.width(), 0), block), look.accent, trim, true);
    return;
  }
  const QSizeF block(0.46 * s, 0.16 * s);
  // The gradient is in painter coordinates, not relative to a block. One brush fits both blocks
  // because both start at y = 0; the charcoal edge begins at 0.68 of their height.
  const QLinearGradient fill = bands({0, 0}, {0, block.height()}, {{0.68, look.accent}, {1, kJerseyCharcoal}});
  shoulderBlock(painter, QRectF(QPointF(0, 0), block), fill, trim, false);
  shoulderBlock(painter, QRectF(QPointF(s - block.width(), 0), block), fill, trim, false);
  painter.fillRect(QRectF(0.48 * s, 0.1 * s, 0.04 * s, 0.16 * s), trim);
  for (const double top : {0.125, 0.175, 0.225}) painter.fillRect(QRectF(0.41 * s, top * s, 0.18 * s, 0.024 * s), trim);
}

void paintCuffs(QPainter& painter, const JerseyLook& look, double s) {
  const QSizeF block(0.36 * s, 0.26 * s);
  // For a side of 100 the cuffs start at 100 - 6 - 26 = 68 down, with left edges at 6 and 58.
  // Their bands are listed from the bottom upwards.
  const double top = s - 0.06 * s - block.height();
  for (const double left : {0.06 * s, s - 0.06 * s - block.width()}) {
    const QRectF cuff(QPointF(left, top), block);
    const QLinearGradient fill = bands(cuff.bottomLeft(), cuff.topLeft(),
                                       {{0.22, look.accent}, {0.34, look.shirt}, {0.56, look.accent}, {1, look.shirt}});
    painter.fillRect(cuff, fill);
  }
}

void paintNumber(QPainter& painter, const JerseyLook& look, double s) {
  const QString number = jerseyNumberText(look.number);
  if (number.isEmpty()) return;
  QFont font(QString::fromLatin1(core::kDisplayFamily));
  const double size = 0.38 * s;
  // A font's pixel size must be above zero, hence the floor of 1 for tiny jerseys. A side of 56
  // gives 21.28, rounded to 21.
  font.setPixelSize(std::max(1, int(std::round(size))));
  font.setWeight(QFont::ExtraBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.02 * size);
  painter.setFont(font);
  painter.setPen(jerseyNumberColor(look.numberColor, look.shirt));
  painter.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, number);
}

}  // namespace

JerseyLook jerseyLookOf(const JerseyDesign& design, JerseySilhouette silhouette, const QString& number) {
  return JerseyLook{.shirt = core::parseHexColor(design.shirtHex),
                    .accent = core::parseHexColor(design.accentHex),
                    .pattern = design.pattern,
                    .silhouette = silhouette,
                    .numberColor = design.numberColor,
                    .number = number};
}

// The returned reference is to the cached path, which the next call with other points or another
// box replaces. That is why trim, body and frame each have their own clipper: a shared one would
// be rebuilt at every step of a paint.
const QPainterPath& PolygonClipper::path(const std::vector<QPointF>& points, const QRectF& box) {
  if (points == m_points && box == m_box && !m_path.isEmpty()) return m_path;
  m_points = points;
  m_box = box;
  QPolygonF polygon;
  for (const QPointF& point : points) {
    polygon << QPointF(box.left() + point.x() * box.width(), box.top() + point.y() * box.height());
  }
  m_path = QPainterPath();
  m_path.addPolygon(polygon);
  m_path.closeSubpath();
  return m_path;
}

JerseyView::JerseyView(JerseyLook look, double size, QWidget* parent)
    : QWidget(parent), m_look(std::move(look)), m_size(size) {
  setFixedSize(sizeHint());
}

void JerseyView::setLook(JerseyLook look) {
  if (look == m_look) return;
  m_look = std::move(look);
  update();
}

// Rounds up so that a fractional side is not cut off: 56.5 gives a 57 px widget, while painting
// still uses 56.5.
QSize JerseyView::sizeHint() const {
  const int side = int(std::ceil(m_size));
  return QSize(side, side);
}

void JerseyView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double s = m_size;
  const QRectF tile(0, 0, s, s);
  QPainterPath rounded;
  rounded.addRoundedRect(tile, 0.28 * s, 0.28 * s);
  // The clip stays on for the rest of the paint, so shoulder blocks and body corners follow the
  // rounded tile too.
  painter.setClipPath(rounded);
  painter.fillRect(tile, m_look.shirt);

  painter.fillPath(m_trim.path(jerseyTrimPolygon(m_look.silhouette), tile), jerseyTrimColor(m_look.shirt));
  painter.fillPath(m_body.path(jerseyBodyPolygon(m_look.silhouette), tile), patternFill(m_look, s));
  if (m_look.silhouette == JerseySilhouette::pads || m_look.silhouette == JerseySilhouette::hockey) {
    paintShoulders(painter, m_look, s);
  }
  if (m_look.pattern == JerseyPattern::cuffs) paintCuffs(painter, m_look, s);
  if (m_look.pattern == JerseyPattern::framed) {
    // Repeats the body outline in a box inset by 0.13 on each side, so at 200 px it spans 26 to
    // 174 and the accent body around it is left as the frame.
    const QRectF inner = tile.adjusted(0.13 * s, 0.13 * s, -0.13 * s, -0.13 * s);
    painter.fillPath(m_frame.path(jerseyBodyPolygon(m_look.silhouette), inner), m_look.shirt);
  }
  paintNumber(painter, m_look, s);
}

}  // namespace qv::teams

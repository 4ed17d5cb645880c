#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QWidget>
#include <vector>

#include "features/teams/models/jersey_design.h"
#include "features/teams/models/team_enums.h"

class QPainter;

namespace qv::teams {

// What the jersey graphic shows.
struct JerseyLook {
  QColor shirt;
  QColor accent;
  JerseyPattern pattern = JerseyPattern::solid;
  JerseySilhouette silhouette = JerseySilhouette::crew;
  JerseyNumberColor numberColor = JerseyNumberColor::automatic;
  QString number;

  bool operator==(const JerseyLook&) const = default;
};

// The look of a stored design: its colours read with parseHexColor (a
// damaged colour draws as black).
JerseyLook jerseyLookOf(const JerseyDesign& design, JerseySilhouette silhouette, const QString& number);

// A polygon of fractions turned into a path over a box, remade only when
// the points or the box change.
class PolygonClipper {
 public:
  const QPainterPath& path(const std::vector<QPointF>& points, const QRectF& box);

 private:
  std::vector<QPointF> m_points;
  QRectF m_box;
  QPainterPath m_path;
};

// The team's jersey as a square tile of side `size`: the rounded tile in the
// shirt colour, the trim and body cuts, the cut's shoulder blocks and laces,
// the pattern's extras and the number.
class JerseyView : public QWidget {
  Q_OBJECT

 public:
  JerseyView(JerseyLook look, double size, QWidget* parent = nullptr);

  const JerseyLook& look() const { return m_look; }
  void setLook(JerseyLook look);
  double side() const { return m_size; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  JerseyLook m_look;
  double m_size;
  PolygonClipper m_trim;
  PolygonClipper m_body;
  PolygonClipper m_frame;
};

}  // namespace qv::teams

#pragma once

#include <QGraphicsEffect>
#include <QPainterPath>
#include <optional>

namespace qv::app {

// The circle a circular transition shows the page through: centred on the
// page, its radius growing from kMinRadius to kMaxRadius with the progress.
struct RevealClipper {
  static constexpr double kMinRadius = 0;
  static constexpr double kMaxRadius = 800;

  double progress = 0;

  double radius() const { return kMinRadius + (kMaxRadius - kMinRadius) * progress; }
  QPainterPath clipPath(const QRectF& page) const;
};

// Paints a page during its transition: faded, scaled about its centre or
// seen through a reveal circle. A page carries it only while it moves.
class PageTransitionEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  explicit PageTransitionEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}

  double opacity() const { return m_opacity; }
  double scale() const { return m_scale; }
  const std::optional<RevealClipper>& reveal() const { return m_reveal; }

  void setOpacity(double opacity);
  void setScale(double scale);
  void setReveal(std::optional<RevealClipper> reveal);

 protected:
  void draw(QPainter* painter) override;

 private:
  double m_opacity = 1;
  double m_scale = 1;
  std::optional<RevealClipper> m_reveal;
};

}  // namespace qv::app

#pragma once

#include <QPainterPath>
#include <QRectF>
#include <optional>

class QPainter;

namespace qv::core::ui {

// A rectangle, with all corners rounded by the radius when one is given:
// the clip of the lineup's player tokens and a dashed outline.
class RoundedPathShape {
 public:
  explicit RoundedPathShape(std::optional<double> radius = std::nullopt) : m_radius(radius) {}

  std::optional<double> radius() const { return m_radius; }
  // The outer and the inner path are the same.
  QPainterPath path(const QRectF& rect) const;
  // The dashed outline: 2.5 wide, #15161A at alpha 4D, along the rectangle
  // shrunk by 1.25, 6 pixels drawn and 5 left from each contour's start.
  void paintBorder(QPainter& painter, const QRectF& rect) const;

  static constexpr double kStrokeWidth = 2.5;
  static constexpr double kDash = 6;
  static constexpr double kSpace = 5;

 private:
  std::optional<double> m_radius;
};

}  // namespace qv::core::ui

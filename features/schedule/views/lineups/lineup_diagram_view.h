#pragma once

#include <QWidget>
#include <vector>

#include "core/ui/layout/theme_aware.h"
#include "features/schedule/views/lineups/diagram_layout.h"
#include "features/schedule/views/lineups/lineup_unit_inputs.h"

namespace qv::schedule {

// One unit of a diagram group drawn on its field, a marker per slot at the
// slot's place. Each marker's column is a pressable of its own laid over the
// drawing ("LW Ada Park", a button when slots take taps): a click, Space or
// Enter on it taps its slot. A group without a field style draws nothing.
class LineupDiagramView : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT
 public:
  explicit LineupDiagramView(LineupUnitInputs inputs, QWidget* parent = nullptr);

  LineupDiagramLayout layoutFor(double width) const;
  // The slot whose marker column holds the point, none elsewhere.
  const LineupSlot* slotAt(const QPointF& point) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void themeChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double columnHeight(double markerSize) const;
  void addMarkers();
  void placeMarkers();
  void paintMarker(QPainter& painter, const LineupSlot& slot, const QRectF& column, double markerSize) const;

  LineupUnitInputs m_inputs;
  std::vector<QWidget*> m_markers;  // one per slot, in slot order
};

}  // namespace qv::schedule

#pragma once

#include <QWidget>
#include <vector>

#include "core/ui/layout/theme_aware.h"
#include "features/schedule/views/lineups/lineup_unit_inputs.h"

namespace qv::schedule {

// The trailing label of a list row: the player's position for a numbered
// slot ("Batter 3"), else the slot's own label; in capitals, empty for none.
QString lineupListTrailingLabel(const LineupSlot& slot, const std::optional<QString>& position);

// One unit of a list group: a row per slot (short label, avatar, name) with
// the group's section headings above their slots; a click taps the row.
class LineupListView : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT
 public:
  explicit LineupListView(LineupUnitInputs inputs, QWidget* parent = nullptr);

  // The row of each slot, in slot order.
  std::vector<QRectF> rowRects() const;
  // The trailing text of the slot's row ("" for none).
  QString trailingLabelOf(const LineupSlot& slot) const;
  // The main text of the slot's row.
  QString rowTextOf(const LineupSlot& slot) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double headingHeight(int index) const;
  void paintRow(QPainter& painter, const LineupSlot& slot, const QRectF& row) const;

  LineupUnitInputs m_inputs;
};

}  // namespace qv::schedule

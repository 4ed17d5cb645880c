#pragma once

#include <QWidget>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/schedule/views/lineups/lineup_unit_inputs.h"

namespace qv::core::ui {
class EasedLevel;
}

namespace qv::schedule {

class LineupListView;

// The trailing label of a list row: the player's position for a numbered
// slot ("Batter 3"), else the slot's own label; in capitals, empty for none.
QString lineupListTrailingLabel(const LineupSlot& slot, const std::optional<QString>& position);

// One slot of a list unit: short label, avatar, name and trailing label over
// a divider, tinted while selected (the tint eases in and out). With a tap
// action it is a button with hover, focus and a touch ripple.
class LineupListRow : public core::ui::InkPressable {
  Q_OBJECT
 public:
  LineupListRow(const LineupListView* view, const LineupSlot* slot, QWidget* parent = nullptr);

  const LineupSlot& slot() const { return *m_slot; }
  // Takes the view's current inputs: tap action, tint and texts.
  void follow();
  core::ui::EasedLevel& tint() const { return *m_tint; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const LineupListView* m_view;
  const LineupSlot* m_slot;
  core::ui::EasedLevel* m_tint;
};

// One unit of a list group: a row per slot with the group's section
// headings above their slots. New inputs for the same unit change the rows
// in place, so they keep focus and hover.
class LineupListView : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT
 public:
  explicit LineupListView(LineupUnitInputs inputs, QWidget* parent = nullptr);

  // The same unit's new lineup, names, selection or tap action.
  void setInputs(LineupUnitInputs inputs);
  const LineupUnitInputs& inputs() const { return m_inputs; }
  const std::vector<LineupListRow*>& rows() const { return m_rows; }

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  double headingHeight(int index) const;

  LineupUnitInputs m_inputs;
  std::vector<LineupListRow*> m_rows;
};

}  // namespace qv::schedule

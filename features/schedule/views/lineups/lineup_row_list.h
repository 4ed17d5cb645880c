#pragma once

#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "features/schedule/views/lineups/lineup_picker_rows.h"

namespace qv::schedule {

// A row with an icon and a label that runs an action ("Clear this spot").
class LineupActionRow : public core::ui::InkPressable {
  Q_OBJECT
 public:
  LineupActionRow(QString icon, QString label, std::function<void()> action, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_icon;
  QString m_label;
};

// Adds the picker rows to the column: headings and separators as muted
// capitals, players as the widgets `makeRow` builds.
void addPickerRows(QVBoxLayout* column, const std::vector<LineupPickerRow>& rows,
                   const std::function<QWidget*(const teams::RosterEntry&)>& makeRow);

}  // namespace qv::schedule

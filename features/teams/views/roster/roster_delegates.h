#pragma once

#include <QString>
#include <optional>

#include "core/ui/lists/pav_list_delegate.h"
#include "features/schedule/state/roster_rows.h"

namespace qv::teams {

// The widths of the wide table's columns; a column of width 0 is not shown.
struct RosterTableColumns {
  double number = 44;
  double position = 130;
  double availability = 110;
  double dues = 90;
  double gap = 16;
};

// The narrow roster's lines: a heading, or a member's row with the number
// badge (numbered sports), the name over position and role, and the answer
// (a bell for no reply) at the end.
class RosterListDelegate : public core::ui::PavListDelegate {
 public:
  explicit RosterListDelegate(bool numbered, QObject* parent = nullptr);

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override;

 private:
  bool m_numbered;
};

// The wide table's lines: a heading, or a member's cells by column.
class RosterTableDelegate : public core::ui::PavListDelegate {
 public:
  explicit RosterTableDelegate(RosterTableColumns columns, QObject* parent = nullptr);

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override;

 private:
  RosterTableColumns m_columns;
};

// The subtitle of a narrow row: the position and the role unless player,
// joined by " · " ("Midfielder · Captain"); empty when there is neither.
QString rosterRowSubtitle(const schedule::RosterRow& row);

}  // namespace qv::teams

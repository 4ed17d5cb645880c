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

// The roster's lines: a group's heading, painted alike in both layouts, or
// a member's row of `memberHeight`, painted by the layout.
class RosterDelegate : public core::ui::PavListDelegate {
 protected:
  RosterDelegate(int memberHeight, QObject* parent);

  void paintRow(QPainter& painter, const Row& row) const final;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const final;
  virtual void paintMember(QPainter& painter, const Row& row, const schedule::RosterRow& member) const = 0;

 private:
  int m_memberHeight;
};

// The narrow roster's member rows: the number badge (numbered sports), the
// name over position and role, and the answer (a bell for no reply) at the
// end.
class RosterListDelegate : public RosterDelegate {
 public:
  explicit RosterListDelegate(bool numbered, QObject* parent = nullptr);

 protected:
  void paintMember(QPainter& painter, const Row& row, const schedule::RosterRow& member) const override;

 private:
  bool m_numbered;
};

// The wide table's member rows: cells by column.
class RosterTableDelegate : public RosterDelegate {
 public:
  explicit RosterTableDelegate(RosterTableColumns columns, QObject* parent = nullptr);

 protected:
  void paintMember(QPainter& painter, const Row& row, const schedule::RosterRow& member) const override;

 private:
  RosterTableColumns m_columns;
};

// The subtitle of a narrow row: the position and the role unless player,
// joined by " · " ("Midfielder · Captain"); empty when there is neither.
QString rosterRowSubtitle(const schedule::RosterRow& row);

}  // namespace qv::teams
